#pragma once

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/tmx/TMXMapInfo.h"
#include "game/battle/LevelRecords.h"

#include <string>
#include <vector>

namespace eng {
class SkeletonData;
class Sprite;
}

namespace game {

extern int Map_UP;        // top of the walkable ground band in this level (the soldier's y limit)
extern int x_LeiAttack;   // grenade damage in this level

// One level's stage: reads the level's TMX map, lays out the scrolling scenery and the props,
// plays the stage script screen by screen (spawning enemies continuously or in waves), and keeps
// the level events the soldier walks into. Updated by the battle scene while it is not paused.
class BgLayer : public eng::Layer {
public:
    static BgLayer* create();
    bool init() override;
    BgLayer();
    ~BgLayer() override;

    // Ambient sound, then spawning.
    void update(float dt) override;

    // Spawns one enemy from current spawn point `i`.
    void m_creatEnemy(int i);
    // Recycles the background and foreground tiles after the world moved.
    void setBgMove();
    // Builds the foreground decorations (once, at level start).
    void drawTop();
    // Ends the current screen if its quota is done (always when `force`) and loads the next one.
    void nextWalk(bool force);
    // Reads the level script ("mashTop") once.
    void getSceneKarData();
    // Makes screen `n` current and reads its spawn points ("mash<n>").
    void getEnemyKarData(int n);
    // Releases ambush group "evesh<n>" all at once.
    void getMashEvent(int n);

    // An enemy spawned from point `spawnIndex` - 1 has died (the enemy reports it).
    void reportEnemyDeath(float spawnIndex);

    bool hasScreens() const { return !scenes_.empty(); }
    m_Scene* currentScene() { return scenes_.empty() ? nullptr : &scenes_[currentIndex_]; }
    int currentSceneIndex() const { return currentIndex_; }
    int currentSceneX() const { return currentSceneX_; }
    const std::vector<m_Scene>& scenes() const { return scenes_; }
    std::vector<m_Event>& events() { return events_; }
    const std::vector<m_EnemyPoint>& spawnPoints() const { return points_; }
    const std::vector<m_Prop>& propPlacements() const { return propPlacements_; }
    float levelWidth() const { return levelWidth_; }
    // The two background tiles (null before they are made), and their width.
    const eng::Sprite* backgroundTile(int i) const { return i == 0 || i == 1 ? bgTiles_[i] : nullptr; }
    int backgroundWidth() const { return bgWidth_; }

    // The story talk waiting for the player's next arrival at a screen (0 = none).
    int pendingTalkId = 0;
    int pendingTalkX = 0;

    // Enemies asked for so far (including those whose kind could not be made), for tests and reports.
    int spawnRequests() const { return spawnRequests_; }

private:
    bool openMap();
    void readSpawnPoint(const eng::ValueMap& object, bool continuous, m_EnemyPoint& point) const;
    void spawnFrom(m_EnemyPoint& point, int i, bool fromEvent);
    const eng::Value& value(const eng::ValueMap& object, const char* group, const char* key) const;
    // A speech bubble's line, in the language shown.
    std::string shownLine(const eng::ValueMap& o, const char* group) const;
    std::string bgField(const char* field) const;

    std::vector<m_EnemyPoint> eventPoints_;
    std::vector<m_EnemyPoint> points_;
    std::vector<m_Scene> scenes_;
    std::vector<m_Event> events_;
    std::vector<m_Prop> propPlacements_;
    eng::TMXMapInfo map_;
    bool mapRead_ = false, mapOk_ = false;
    int bgKey_ = 0;
    float levelWidth_ = 0;
    int currentSceneX_ = 0;
    int ambientCountdown_ = 0;  // frames to the next ambient sound
    int currentIndex_ = 0;
    eng::RefPtr<eng::SkeletonData> bgSkeleton_;
    int topSpacing_ = 0;
    int bgWidth_ = 0;
    eng::Sprite* bgTiles_[2] = {nullptr, nullptr};
    eng::Sprite* topTiles_[2] = {nullptr, nullptr};
    int spawnRequests_ = 0;
};

} // namespace game
