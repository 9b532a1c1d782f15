#include "game/data/IntBase.h"

#include "engine/formats/Codec.h"
#include "game/data/GameProgress.h"
#include "game/data/ProgressStore.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace game {

INT_BASE GameMoney;
INT_BASE GameGod;

namespace {
constexpr std::size_t kDigitsBuffer = 32;
constexpr std::size_t kMinDigits = 3;  // shorter texts are padded with '_'
} // namespace

int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return int(sum);
}

void setBase(INT_BASE& a) {
    char digits[kDigitsBuffer] = {};
    std::snprintf(digits, sizeof digits, "%d", a.value);
    std::string text = digits;
    // The count is that of this encode: counting on from an earlier one would cut real digits
    // off the next decode.
    a.padCount = 0;
    while (text.size() < kMinDigits) {
        text.push_back('_');
        ++a.padCount;
    }
    a.encoded = eng::base64Encode(text);
    a.encodedLength = int(a.encoded.size());
}

int getBase(INT_BASE& a) {
    std::string text;
    if (!eng::base64Decode(a.encoded, text)) text.clear();  // never set by anything but setBase
    // The decoded digits as a C string: whatever follows a NUL is not part of the number.
    text = text.c_str();
    std::size_t pad = std::size_t(a.padCount > 0 ? a.padCount : 0);
    text.resize(pad < text.size() ? text.size() - pad : 0);
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    a.value = int(value);
    a.padCount = 0;
    return a.value;
}

void readDataBaseValue(INT_BASE& a, const std::string& key) {
    getBase(a);
    a.value = progressStore().getInt(key, 0);
    setBase(a);
}

void saveDataBaseValue(INT_BASE& a, const std::string& key) { progressStore().setInt(key, getBase(a)); }

void mountBase(INT_BASE& a, int delta) {
    a.value = saturatingAdd(getBase(a), delta);
    setBase(a);
    saveGame();
}

} // namespace game
