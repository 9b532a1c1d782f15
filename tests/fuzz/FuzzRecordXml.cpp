// The record-XML reader of the data tables.
#include "FuzzSupport.h"
#include "game/data/SXmlTools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::XmlDict dict;
    std::string error;
    game::SXmlTools::parse(fuzz::text(data, size), dict, error);
    return 0;
}
