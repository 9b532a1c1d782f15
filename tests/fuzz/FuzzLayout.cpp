// UI layout documents, built into widget trees.
#include "FuzzSupport.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    eng::LayoutReader::get().loadFromString(fuzz::text(data, size), "Zom/fuzz.csb");
    fuzz::drain();
    return 0;
}
