// libGDX-style .atlas files of the skeletons.
#include "FuzzSupport.h"
#include "engine/spine/SpineAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    eng::SpineAtlas::createFromText(fuzz::text(data, size), "", "fuzz.atlas", false);
    fuzz::drain();
    return 0;
}
