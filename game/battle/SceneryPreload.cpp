/*
 * Reads the level's map for its scenery number, looks that record up in the scenery table, and
 * keeps counted references to the textures and spine atlas it names until the next load or clear.
 */
#include "game/battle/SceneryPreload.h"

#include "engine/scene/Director.h"
#include "engine/tmx/TMXMapInfo.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/XmlLookup.h"

namespace game {

void SceneryPreload::load(int level) {
    // Dropping the old level first means a map that fails to load leaves nothing held.
    clear();
    ShortText text;
    eng::TMXMapInfo map;
    if (!map.loadFile(text(names::kLevelMap, level))) return;
    const int bg = map.property("bg").asInt();
    eng::TextureCache& cache = eng::Director::get().textureCache();
    for (const char* field : {"bg_image", "top_image"}) {
        std::string image = getXml_char(names::kXmlScenery, bg, field);
        if (image.empty() || image == "null") continue;
        if (eng::Texture* t = cache.get("bg/" + image)) pictures_.push_back(t);
    }
    std::string spin = getXml_char(names::kXmlScenery, bg, "na_spin");
    if (!spin.empty() && spin != "null") atlas_ = eng::SpineAtlas::createFromFile("bg/" + spin + ".atlas");
}

void SceneryPreload::clear() {
    pictures_.clear();
    atlas_.reset();
}

} // namespace game
