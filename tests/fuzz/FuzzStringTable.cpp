// String tables: parsed, then every key looked up in every language and filled in.
#include "FuzzSupport.h"
#include "engine/text/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    eng::StringTable table;
    std::string error;
    if (table.parse(fuzz::text(data, size), "text/strings.json", error)) {
        for (const std::string& language : table.languages()) {
            table.setLanguage(language);
            for (const auto& entry : table.entries()) table.format(entry.first, {"1", "two"});
        }
        table.text("no.such.key");
    }
    eng::languageForLocales({fuzz::text(data, size < 64 ? size : 64)}, {"zh", "en"}, "en");
    fuzz::drain();
    return 0;
}
