// Tiled maps (.tmx): map values, tilesets, layers and every object group with its objects.
#include "Inspectors.h"
#include "ValueJson.h"

#include "engine/tmx/TMXMapInfo.h"

namespace {

// The extension is enough here, so the text is ignored.
bool acceptsTmx(const std::string& path, const std::string&) { return content::hasExtension(path, ".tmx"); }

bool inspectTmx(const std::string& path, nlohmann::json& out, std::string& error) {
    eng::TMXMapInfo map;
    // Everything below reads from the loaded map; if loading fails, `error` is filled by the
    // loader and `out` stays as it was.
    if (!map.loadFile(path, &error)) return false;
    out["orientation"] = map.orientation();
    out["mapSize"] = content::toJson(map.mapSize());
    out["tileSize"] = content::toJson(map.tileSize());
    out["pixelSize"] = content::toJson(map.pixelSize());
    out["properties"] = content::toJson(map.properties());

    nlohmann::json tilesets = nlohmann::json::array();
    for (const eng::TMXTileset& t : map.tilesets()) {
        nlohmann::json ts = {{"name", t.name},         {"firstGid", t.firstGid},
                             {"tileSize", content::toJson(t.tileSize)},
                             {"tileCount", t.tileCount}, {"columns", t.columns},
                             {"image", t.image},       {"imageSize", content::toJson(t.imageSize)}};
        // Written only when set: a tileset defined inside the map has no source file to name.
        if (!t.source.empty()) ts["source"] = t.source;
        if (!t.properties.empty()) ts["properties"] = content::toJson(t.properties);
        tilesets.push_back(std::move(ts));
    }
    out["tilesets"] = std::move(tilesets);

    nlohmann::json layers = nlohmann::json::array();
    for (const eng::TMXLayerInfo& l : map.layers()) {
        std::size_t used = 0;
        // A gid's high bits hold flip flags, so they are masked off before the test for 0, the
        // empty cell. Each filled cell adds one, which counts cells and not distinct tiles: gids
        // 1, 1, 0 and a flipped 5 give 3.
        for (std::uint32_t gid : l.gids) used += (gid & ~eng::TMXLayerInfo::kFlagsMask) != 0;
        layers.push_back({{"name", l.name},
                          {"size", {l.width, l.height}},
                          {"visible", l.visible},
                          {"opacity", l.opacity},
                          {"offset", content::toJson(l.offset)},
                          {"tilesUsed", used},
                          {"properties", content::toJson(l.properties)}});
    }
    out["layers"] = std::move(layers);

    nlohmann::json groups = nlohmann::json::array();
    for (const eng::TMXObjectGroup& g : map.objectGroups()) {
        nlohmann::json objects = nlohmann::json::array();
        // Objects arrive as generic values, so toJson passes on whatever keys each one has, custom
        // ones included, without a list of them here.
        for (const eng::Value& o : g.objects()) objects.push_back(content::toJson(o));
        // Properties are written even when empty, as for layers; only tilesets leave the key out.
        groups.push_back({{"name", g.name()},
                          {"visible", g.visible()},
                          {"opacity", g.opacity()},
                          {"properties", content::toJson(g.properties())},
                          {"objects", std::move(objects)}});
    }
    out["objectGroups"] = std::move(groups);

    nlohmann::json images = nlohmann::json::array();
    for (const eng::TMXImageLayer& l : map.imageLayers())
        images.push_back({{"name", l.name},
                          {"image", l.image},
                          {"imageSize", content::toJson(l.imageSize)},
                          {"offset", content::toJson(l.offset)},
                          {"parallax", content::toJson(l.parallax)},
                          {"visible", l.visible},
                          {"opacity", l.opacity},
                          {"properties", content::toJson(l.properties)}});
    // Left out when the map has no image layers, whereas "tilesets", "layers" and "objectGroups"
    // are present even if empty.
    if (!images.empty()) out["imageLayers"] = std::move(images);
    return true;
}

// The default priority is enough, as no other reader here accepts .tmx.
const content::InspectorRegistrar registrar({"tmx", acceptsTmx, inspectTmx});

} // namespace
