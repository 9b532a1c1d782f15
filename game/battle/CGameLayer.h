#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/battle/BodyIndex.h"
#include "game/battle/ShotList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng { class Widget; }

namespace game {

class RoleNode;
class Enemy;
class Bullet;
class EnemyBullet;
class PropNode;
class DJNode;

// Everything that moves in a battle: the two roles, the five object lists, the scrolling world
// node and foreground node, and the camera effects (kill camera, camera pan, screen shake).
// Its per-frame update is driven by the battle scene, never by the engine's scheduler.
class CGameLayer : public eng::Layer {
public:
    static CGameLayer* create();
    bool init() override;
    CGameLayer();
    ~CGameLayer() override;

    // Roles, drops, player bullets, enemies, enemy projectiles, props, in that order.
    void update(float dt) override;

    // Kill camera: slow motion and a zoom on `point` (screen space) by `scale`, then back.
    void setCamear(float scale, eng::Vec2 point);
    // Camera pan to `target` (a world-node position) and back, with cinematic bars; 7 s, paused.
    void moveCamear(eng::Vec2 target);
    // Shakes the battlefield unless a shake is alive anywhere or the kill camera runs.
    void setShake(float duration, float strength);

    // Rolls drop group `group` and, if something drops, lays the item at `point` (world space)
    // into the world node and the drop list.
    void setDJ(int group, eng::Vec2 point);

    // The battle's world layer (null outside a battle), and its player's soldier (null without one).
    static CGameLayer* current();
    static RoleNode* currentPlayer();

    RoleNode* role(int index) const;
    void setRole(int index, RoleNode* role);

    // The lists hold counted references; a slot may be empty, and every walk skips empty slots.
    template <class T>
    using List = std::vector<eng::RefPtr<T>>;
    List<Enemy> enemies;
    ShotList<Bullet> bullets;
    List<EnemyBullet> enemyBullets;
    List<PropNode> props;
    List<DJNode> drops;

    // Removes `object` from `list` (its slot is erased), releasing the list's reference.
    template <class Slots, class T>
    static void eraseFrom(Slots& list, const T* object) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == object) {
                list.erase(list.begin() + long(i));
                return;
            }
    }

    // Updates every object of `list` once, in order, skipping empty slots. An object may erase
    // itself or one other from the list while it is updated: the walk reads the size at every step
    // and, when the slot it just updated no longer holds that object, updates that slot again,
    // so the object that moved up into it is not passed over for the frame.
    template <class Slots>
    static void updateAll(Slots& list, float dt) {
        for (std::size_t i = 0; i < list.size();) {
            typename Slots::value_type object = list[i];
            if (object) object->update(dt);
            if (i < list.size() && list[i].get() == object.get()) ++i;
        }
    }

    // The enemies and props whose skeleton box reaches into [minX, maxX] along x (world-node
    // space), as slots of their list in list order: where a shot spanning that can strike.
    const std::vector<std::uint32_t>& enemiesAlong(float minX, float maxX);
    const std::vector<std::uint32_t>& propsAlong(float minX, float maxX);

    eng::Node* worldNode() const { return world_; }
    eng::Node* foregroundNode() const { return foreground_; }

    bool killCameraRunning = false;
    bool cameraPanning = false;
    int leftScrollLimit = 0;    // the world node's x never goes above it
    bool goalReached = false;   // the finish flag was reached: the soldier takes no damage
    int bloodDrips = 0;         // running blood drips on screen
    int coinsCollected = 0;
    int diamondsCollected = 0;
    int propsDestroyed = 0;     // props broken and gone from the world
    int itemsDropped = 0;       // items the drop rolls laid down
    int itemsPicked = 0;        // items the soldier picked up
    // Enemies made in this battle, and those killed, by kind (rats that run off are not killed).
    int enemiesSpawned = 0;
    int enemiesKilledByKind[11] = {};  // by enemy kind 0-10
    // How the battle ended: empty while it runs, else "won", "dead", "surrendered" or "starved".
    std::string outcome;

private:
    void pauseWorld();
    // Holds still everything in the world while the battle is paused, but for the patrols
    // that walk on through a camera pan while it is the only pause; lets it all go otherwise.
    void holdWorld();

    eng::RefPtr<RoleNode> roles_[2];
    BodyIndex<Enemy> enemyIndex_;
    BodyIndex<PropNode> propIndex_;
    std::uint64_t hitPass_ = 0;  // counts the passes the indexes are built for
    bool inBulletPass_ = false;
    eng::Node* world_ = nullptr;       // z 0: scrolls with the battle
    eng::Node* foreground_ = nullptr;  // z 1: scrolls 1.6 times as far
    eng::Widget* bars_ = nullptr;      // "cam.csb", shown during a pan
    eng::Node* upperBar_ = nullptr;
    eng::Node* lowerBar_ = nullptr;
    bool panTookPause_ = false;         // the pan paused a running battle (not one already paused)
    List<Enemy> panWalkers_;            // patrols on their own engine update during the pan
};

// The kill camera's current shot.
extern float mSx;
extern eng::Vec2 mPoint;

} // namespace game
