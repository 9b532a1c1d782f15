#pragma once

#include "engine/math/Geometry.h"
#include "engine/ui/TouchableWidgets.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Director;
class Scene;
struct TouchableWidget;
}

// A player that plays by itself, for proving levels winnable, measuring balance and finding crashes
// in long runs. It touches the screen as a thumb would (the stick, the fire button, the HUD's
// buttons, the popups' buttons by name) and reads only what a player sees: the soldier, the enemies,
// props and drops on screen, and the HUD's health, hunger and ammunition. It never reads the level
// file or what an enemy is about to do.
//
// One battle (`--autoplay`): it plays the battle that is running until its outcome is set.
// A campaign (`--campaign N`): from the title through the hub, N battles in a row on one save,
// buying guns and claiming rewards on the way.
class AutoPlayer {
public:
    // `battles` = 0: play the running battle only; > 0: a campaign of that many battles.
    explicit AutoPlayer(int battles);

    // Posts this frame's touches. Called before each tick.
    void step(eng::Director& director, std::uint64_t frame);
    // The single battle has an outcome, or the campaign has played its battles.
    bool finished() const { return finished_; }
    // Why a campaign stopped before playing its battles (empty when it did not).
    const std::string& stopReason() const { return stopReason_; }
    // One entry per battle played: level, outcome, frames, coins won, shots, health lost.
    const nlohmann::json& battles() const { return log_; }

private:
    // What the soldier sees of the field this frame, in world coordinates.
    struct Sight {
        eng::Vec2 soldier;
        float worldX = 0;        // the world node's x: screen x = world x + worldX
        float facing = 1;
        int hp = 0, hpMax = 1;
        int clip = 0;            // the magazine in hand; -1 ran dry
        int reserve = 0;
        int gun = 0;
        int grenades = 0;
        bool busy = false;       // knocked down, reloading, throwing: no use pressing anything
        bool downed = false;     // lying under a blow or held by a grabber
        bool shooting = false;   // a burst is under way (the pack refuses a switch then)
        int slot = 0;            // the pack slot in hand
        std::vector<eng::Vec2> enemies;  // alive, on screen
        std::vector<eng::Vec2> drops;    // on screen
        std::vector<eng::Rect> props;    // standing, on screen (their boxes)
        bool flag = false;               // the finish flag is in view
    };

    void playBattle(eng::Director& d, std::uint64_t frame);
    void playHub(eng::Director& d, std::uint64_t frame);
    std::vector<std::string> popupsFrontFirst(eng::Director& d) const;
    // The widgets on the screen, looked for once a frame: the bot's taps and posts this frame
    // reach the game with the next tick, so the screen stands still while the bot decides.
    const std::vector<eng::TouchableWidget>& onScreen(eng::Director& d) const;
    bool findOnScreen(eng::Director& d, const std::string& name, eng::TouchableWidget& found) const;
    bool answerPopup(eng::Director& d, const std::string& popup, std::uint64_t frame);
    bool look(Sight& s) const;

    void steer(eng::Director& d, eng::Vec2 direction);  // zero: lift the thumb
    void holdFire(eng::Director& d, bool down);
    // Taps the front-most widget of that name (in a layer of class `layer`, if given); false if
    // none is on the screen.
    bool tap(eng::Director& d, const std::string& widget, const char* layer = nullptr);
    void drag(eng::Director& d, eng::Vec2 from, eng::Vec2 to);
    void releaseAll(eng::Director& d);

    void beginBattle();
    void endBattle(const std::string& outcome, std::uint64_t frame);

    mutable std::vector<eng::TouchableWidget> onScreen_;
    mutable std::uint64_t onScreenFrame_ = ~std::uint64_t(0);
    mutable const eng::Scene* onScreenScene_ = nullptr;

    int battlesWanted_ = 0;
    bool finished_ = false;
    std::string stopReason_;
    nlohmann::json log_ = nlohmann::json::array();

    // The battle in progress.
    bool inBattle_ = false;
    bool battleOver_ = false;         // its outcome is in: on the way out through its end screen
    std::uint64_t battleStart_ = 0;
    int level_ = 0;
    long coinsAtStart_ = 0;
    long shotsAtStart_ = 0;
    int hpLost_ = 0;
    int lastHp_ = 0;
    int lastHurtHp_ = 0;              // health when last looked, for hits from out of sight
    std::uint64_t lastHurtFrame_ = 0;
    std::uint64_t blindStart_ = 0;
    int supplies_ = 0;                // calls for the supply pack
    std::uint64_t nextSupply_ = 0;

    // Thumbs.
    bool stickDown_ = false;
    eng::Vec2 stickCentre_;
    bool fireDown_ = false;
    eng::Vec2 fireAt_;
    std::uint64_t nextTap_ = 0;       // taps are spaced like a person's
    std::uint64_t nextGrenade_ = 0;
    std::uint64_t nextGunSwitch_ = 0;
    std::uint64_t nextMeal_ = 0;
    std::uint64_t lastEnemySeen_ = 0;
    std::uint64_t lastKillFrame_ = 0;
    int lastEnemyCount_ = 0;
    int lastShots_ = 0;
    std::uint64_t lastShotFrame_ = 0;

    // Getting unstuck: where the soldier was when he last made progress.
    eng::Vec2 progressAt_;
    std::vector<eng::Vec2> unreachable_;  // drops he could not get to
    std::uint64_t progressFrame_ = 0;
    int dodge_ = 0;                   // frames left of a step up or down the band
    float dodgeDir_ = 1;

    // The hub: what has been done on this visit.
    int gunToBuy() const;
    int bestSlot() const;
    int wantSlot_ = -1;               // the pack slot to take from the gun pack

    int hubStep_ = 0;                 // 0 on arrival: decide what to buy
    int wantGun_ = -1;
    bool advertWatched_ = false;
    int shopDrags_ = 0;                // the gun being bought and equipped
    std::set<int> branchesWon_;
    std::map<int, int> branchTries_;
    std::uint64_t hubFrames_ = 0;
};
