// The world layer's drop roll: what a dying enemy or a broken prop leaves on the ground.
#include "game/battle/CGameLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/GameTables.h"
#include "game/world/DJNode.h"

namespace game {

// A group reads as a cumulative distribution over 10000: rows (3000, 5000, 10000) drop the first
// item 30 % of the time, the second 20 %, the third 50 %; a last threshold below 10000 leaves the
// rest without a drop.
void CGameLayer::setDJ(int group, eng::Vec2 point) {
    const DropGroup* rows = x_DJ.find(group);
    if (!rows) {
        eng::logErrorOnce("drop-group:" + std::to_string(group),
                          "drop group " + std::to_string(group) + " is not one of the " +
                              std::to_string(kDropGroupCount) + " groups; nothing drops");
        return;
    }
    int roll = int(eng::gameRandom().nextUnit() * 10000 + 1);  // 1 .. 10000
    int row = dropRowFor(*rows, roll);
    if (row < 0) return;
    const DjData& r = (*rows)[row];
    DJNode* item = DJNode::creatPropSprite(r.atype, r.icon, r.num, point);
    if (!item) return;
    worldNode()->addChild(item);
    drops.push_back(item);
    ++itemsDropped;
}

int dropRowFor(const DropGroup& rows, int roll) {
    int count = 0;
    while (count < kDropEntriesCounted && rows[count].icon >= 0) ++count;
    for (int i = 0; i < count; ++i)
        if (rows[i].edat >= roll) return i;
    return -1;
}

} // namespace game
