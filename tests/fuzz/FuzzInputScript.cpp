// Input scripts as --input reads them.
#include "FuzzSupport.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::InputScript script;
    std::string error;
    script.parse(fuzz::text(data, size), error);
    return 0;
}
