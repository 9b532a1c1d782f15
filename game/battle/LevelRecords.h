#pragma once

#include <string>

namespace game {

// One screen of a level: where it triggers, what it must spawn, and how far it has got.
struct m_Scene {
    bool arrived = false;       // the player's first arrival has happened
    bool reached = false;       // spawning runs only once this is set
    float x = 0;                // trigger, and the right-hand scroll bound while current
    float remaining = 0;        // enemies still to spawn ("sum", plus continuous points' "num")
    float max = 0;              // wave mode: most enemies alive at once
    float alive = 0;            // spawned and not yet reported dead
    bool spawningAllowed = true;  // wave mode: cleared while a full wave lives
    bool lock = false;          // once passed, the view may not scroll back left of x
    float mode = 0;             // 1 wave mode ("sum" > 0), 0 continuous mode

    bool isWave() const { return mode == 1.0f; }
};

// A spawn point of the current screen (or of a level event's ambush group).
struct m_EnemyPoint {
    int aid = 0;            // map.xml record: the enemy's "hp" and "attack"
    float x = 0, y = 0;
    float index = 0;        // enemy kind, truncated when used
    float num = 0;          // continuous mode: enemies this point still spawns
    float showtime = 0;     // continuous mode: seconds between the point freeing and its next spawn
    float timer = 0;        // frames since the point became free
    float occupied = 0;     // spawn-point number + 1 while its enemy lives, 0 when free
    int ai = -1;            // the enemy's alert distance; negative = dormant
    int dj = 0;             // drop group of the enemy's death
    std::string type;       // "next" marks the enemy whose death ends the screen
    int talk = 0;           // conversation started when the player comes near the enemy
    std::string sk = "null";  // the enemy's speech-bubble text; "null" = none
};

// A level event: fired once when the player stands inside its rectangle.
struct m_Event {
    std::string type;       // "cx", "sk", "talk", "evesh", "next" or other
    float x = 0, y = 0, width = 0, height = 0;
    int cx = 0;             // camera pan target
    std::string sk;         // speech-bubble text
    int talk = 0;           // conversation id
    int evesh = 0;          // ambush group number
};

// Where a scenery prop stands at level start.
struct m_Prop {
    int aid = 0;            // prop kind
    float x = 0, y = 0;
    float hp = 0;
    int dj = 0;             // drop group, 0 when none
};

// One line of a conversation (tile/talk.tmx, group "tk_<id>").
struct m_Talk {
    int x = 0, y = 0;       // x orders the lines (ascending); y is kept but unused
    std::string t_name;     // the speaker's name
    int iconId = 0;         // portrait "Zom/talk_icon_<iconId>.png"; negative: the end line
    std::string str;        // the line
};

// The tutorial's lines are the same records.
using m_Lk = m_Talk;

} // namespace game
