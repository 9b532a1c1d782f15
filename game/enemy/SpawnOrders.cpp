/*
 * Turns the spawn text into kind and count pairs, holds them until a battle has its soldier, then
 * creates the enemies in the world. Parsing and placing are separate steps joined by one shared
 * pending list, so the text can be read before any battle exists. Placing pending orders empties
 * that list first and hands them to the routine that also serves direct calls.
 */
#include "game/enemy/SpawnOrders.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/XmlLookup.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyKinds.h"
#include "game/player/RoleNode.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace game {

namespace {
constexpr float kNearest = 250, kFarthest = 650;  // px to the soldier's right
constexpr float kBandFront = -30;
// Indexed by the running enemy number, so the lanes keep cycling across orders instead of
// restarting with each kind.
constexpr float kLaneOffsets[] = {0, 40, -40, 20, -20};  // spread across the band, px from the soldier

std::vector<SpawnOrder>& pending() {
    static std::vector<SpawnOrder> orders;
    return orders;
}

// Digits only: signs, spaces and empty text fail and leave `out` untouched. Nine digits at most
// keep the value within a 32-bit long.
bool wholeNumber(const std::string& text, long& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return true;
}
} // namespace

// `out` is written only on success. Empty text or a trailing comma yields an empty item, which
// fails as a kind.
bool parseSpawnOrders(const std::string& text, std::vector<SpawnOrder>& out, std::string& error) {
    std::vector<SpawnOrder> orders;
    long total = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t x = item.find('x');
        std::string kindText = item.substr(0, x);
        long kind = 0, count = 1;
        if (!wholeNumber(kindText, kind) || kind >= kEnemyKindCount) {
            error = "\"" + kindText + "\" is not an enemy kind (kinds are 0 to " +
                    std::to_string(kEnemyKindCount - 1) + ")";
            return false;
        }
        if (x != std::string::npos) {
            std::string countText = item.substr(x + 1);
            if (!wholeNumber(countText, count) || count < 1) {
                error = "\"" + countText + "\" in \"" + item + "\" is not a count of at least 1";
                return false;
            }
        }
        // Counted before anything is made: each enemy is a skeleton of its own.
        total += count;
        if (total > kMostSpawned) {
            // Parsing stops here with later items unread, hence "or more" when a comma follows.
            error = "\"" + text + "\" asks for " + std::to_string(total) + (comma == std::string::npos ? "" : " or more") +
                    " enemies; at most " + std::to_string(kMostSpawned) + " may be placed in all";
            return false;
        }
        orders.push_back({int(kind), int(count)});
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = std::move(orders);
    return true;
}

void setPendingSpawnOrders(std::vector<SpawnOrder> orders) { pending() = std::move(orders); }

int placePendingSpawnOrders() {
    if (pending().empty()) return 0;
    CGameLayer* game = CGameLayer::current();
    // Returning before the move keeps the orders pending for a later call.
    if (!game || !game->role(CONST_ROLE)) return 0;
    std::vector<SpawnOrder> orders = std::move(pending());
    pending().clear();
    return placeSpawnOrders(orders);
}

int placeSpawnOrders(const std::vector<SpawnOrder>& orders) {
    CGameLayer* game = CGameLayer::current();
    RoleNode* player = game ? game->role(CONST_ROLE) : nullptr;
    if (!player) return 0;
    int total = 0;
    for (const SpawnOrder& o : orders) total += o.count;
    eng::Vec2 from = player->skeletonPosition();
    float top = float(Map_UP) - 10, bottom = kBandFront + 10;
    int placed = 0, i = 0;
    for (const SpawnOrder& o : orders) {
        const EnemyKind* row = enemyKind(o.kind);
        for (int n = 0; n < o.count; ++n, ++i) {
            // Each enemy gets the middle of its own equal slice: with 4 in total, they stand 300,
            // 400, 500 and 600 px to the right. `i` also advances past an enemy that could not be
            // made, leaving its slot empty.
            float x = from.x + kNearest + (kFarthest - kNearest) * (float(i) + 0.5f) / float(total);
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            float y = std::clamp(from.y + kLaneOffsets[i % std::size(kLaneOffsets)], bottom, std::max(top, bottom));
            Enemy* e = row ? Enemy::createEnemy(o.kind, {x, y}, -1) : nullptr;
            if (!e) continue;
            game->worldNode()->addChild(e);
            game->enemies.push_back(e);
            e->uncounted = true;
            e->sight = 0;
            e->hp = getXml_float(names::kXmlEnemyStrength, row->strengthRecord, "hp");
            e->attack = int(getXml_float(names::kXmlEnemyStrength, row->strengthRecord, "attack"));
            ++placed;
        }
    }
    return placed;
}

} // namespace game
