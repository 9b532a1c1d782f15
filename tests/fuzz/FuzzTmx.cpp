// The TMX map reader with an external TSX tileset: the input is the map, then, after a line
// "--tsx--", the tileset file the map may name as "t.tsx" (the same text is also the object
// template "t.tx").
#include "FuzzSupport.h"
#include "engine/tmx/TMXMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    std::string input = fuzz::text(data, size), tsx;
    const std::string marker = "\n--tsx--\n";
    auto at = input.find(marker);
    if (at != std::string::npos) {
        tsx = input.substr(at + marker.size());
        input.resize(at);
    }
    fuzz::writeScratch("t.tsx", tsx);
    fuzz::writeScratch("t.tx", tsx);
    eng::TMXMapInfo map;
    std::string error;
    if (map.parse(input, "m.tmx", &error)) {
        // What the game asks of a map it has read.
        for (const eng::TMXLayerInfo& layer : map.layers())
            for (int row = 0; row < layer.height && row < 64; ++row)
                for (int column = 0; column < layer.width && column < 64; ++column) map.tilesetForGid(layer.tileAt(column, row));
        for (const eng::TMXObjectGroup& group : map.objectGroups())
            for (const eng::Value& object : group.objects()) (void)object["x"].asInt();
    }
    return 0;
}
