#pragma once

#include <string>

namespace game {

// A balance kept as an integer and also as Base64 text of its decimal digits, padded with '_' to
// at least three characters (7 -> "7__" -> "N19f"). Only the decoded value is ever saved.
struct INT_BASE {
    int value = 0;          // the plain value: set by every read, the source of every encode
    int encodedLength = 0;  // characters of `encoded`
    std::string encoded;    // Base64 of the padded digits
    int padCount = 0;       // '_' added by the last encode; 0 after a read
};

extern INT_BASE GameMoney;  // coins, 金币
extern INT_BASE GameGod;    // diamonds, 钻石

// Encodes a.value into a.encoded.
void setBase(INT_BASE& a);
// Decodes a.encoded, stores the result in a.value, clears the pad count and returns the value.
int getBase(INT_BASE& a);
// a ← the integer saved under `key` (0 if absent), encoded again.
void readDataBaseValue(INT_BASE& a, const std::string& key);
// Saves getBase(a) under `key`.
void saveDataBaseValue(INT_BASE& a, const std::string& key);
// a ← getBase(a) + delta (saturating at the 32-bit limits, never wrapping), then saveGame().
void mountBase(INT_BASE& a, int delta);

// a + b clamped to the 32-bit range: balances and counters never wrap.
int saturatingAdd(int a, int b);

} // namespace game
