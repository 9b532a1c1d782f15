#include "skeletons/AnimationTable.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace artgen {

namespace {

struct Row {
    const char* group;
    const char* animation;
    double duration;   // seconds
    const char* events;  // "name@seconds name@seconds ..."
};

// Group = the skeleton file, except "soldier" (zhujiao1 and zhujiao2) and "walker" (jiangshi_01,
// jiangshi_03, nanguai, nvguai share one body plan and one rhythm).
//
// Events the game reacts to:
//   shoot     soldier: one trigger pull (never on shoot_2: the automatic gun fires by frames)
//   end       soldier: the arms' loop or throw is over / death finished
//   sm_reload soldier: magazine click sound
//   shoulei   soldier: grenade leaves the hand
//   chuai     soldier: the kick lands on a grabber
//   attack    enemies: the blow, spit, knife or breath lands
//   zhen      brute: footfall (walk) and slam impact (shoot)
//   push      grabber: landing of the leap; youjiao / zuojiao its footfalls
//   blood_0   boss: the body bursts
const Row kRows[] = {
    // --- soldier -------------------------------------------------------------------------
    {"soldier", "idle_0", 1.2, ""},
    {"soldier", "idle_1", 1.2, ""},
    {"soldier", "idle_2", 1.2, ""},
    {"soldier", "idle_3", 1.4, ""},
    {"soldier", "run_0", 0.6, ""},
    {"soldier", "run_1", 0.6, ""},
    {"soldier", "run_2", 0.6, ""},
    {"soldier", "run_3", 0.66, ""},
    {"soldier", "shoot_0", 0.3, "shoot@0.02 end@0.28"},
    {"soldier", "shoot_1", 0.4, "shoot@0.02 end@0.38"},  // pump between shots
    {"soldier", "shoot_2", 0.24, "end@0.22"},
    {"soldier", "shoot_3", 0.4, "shoot@0.02 end@0.38"},  // heavy recoil
    {"soldier", "reload_0", 0.8, "sm_reload@0.55"},
    {"soldier", "reload_1", 1.4, "sm_reload@1.1"},
    {"soldier", "reload_2", 1.1, "sm_reload@0.8"},
    {"soldier", "reload_3", 1.3, "sm_reload@1.0"},
    {"soldier", "grenade", 0.6, "shoulei@0.3 end@0.58"},
    {"soldier", "death", 1.0, "end@0.98"},
    {"soldier", "death_1", 1.0, "end@0.98"},
    {"soldier", "repel_0", 0.5, ""},   // thrown on his back; lies in the last pose
    {"soldier", "up", 0.5, ""},        // from lying back to standing
    {"soldier", "chuai", 0.5, "chuai@0.25"},  // kick from the ground
    {"soldier", "shouji", 0.25, ""},   // hit flinch, standing
    {"soldier", "shouji_01", 0.25, ""},  // hit flinch, running

    // --- common walkers: claw 0.4 s in, bite a little later --------------------------------
    {"walker", "idle", 1.6, ""},
    {"walker", "walk", 1.3, ""},
    {"walker", "run", 0.7, ""},
    {"walker", "run_1", 0.6, ""},
    {"walker", "shoot", 0.8, "attack@0.4"},
    {"walker", "shoot_01", 1.0, "attack@0.5"},
    {"walker", "hit", 0.3, ""},
    {"walker", "up", 0.8, ""},
    {"walker", "death_01", 1.1, ""},  // thrown on the back
    {"walker", "death_02", 1.2, ""},  // falls on the face
    {"walker", "death_03", 1.3, ""},  // knees give, slumps

    // --- brute: every footfall shakes, slam lands at 0.7 s --------------------------------
    {"monster_02", "idle", 1.6, ""},
    {"monster_02", "walk", 1.4, "zhen@0.02 zhen@0.72"},  // each foot lands
    {"monster_02", "run", 0.8, "zhen@0.02 zhen@0.42"},
    {"monster_02", "shoot", 1.3, "zhen@0.7"},
    {"monster_02", "death", 1.4, ""},
    {"monster_02", "death_01", 1.4, ""},

    // --- spitter ---------------------------------------------------------------------------
    {"jiangshi_02", "idle", 1.6, ""},
    {"jiangshi_02", "walk", 1.3, ""},
    {"jiangshi_02", "run", 0.7, ""},
    {"jiangshi_02", "shoot", 0.9, "attack@0.5"},     // spit
    {"jiangshi_02", "shoot_01", 1.2, "attack@0.3"},  // breathes the cloud for a second
    {"jiangshi_02", "hit", 0.3, ""},
    {"jiangshi_02", "death_01", 1.1, ""},
    {"jiangshi_02", "death_02", 1.2, ""},

    // --- rats ------------------------------------------------------------------------------
    {"mouse", "idle", 0.8, ""},
    {"mouse", "walk", 0.5, ""},
    {"mouse", "run", 0.3, ""},
    {"mouse", "shoot", 0.5, ""},

    // --- knife-thrower: throw, stab, and the swelling death that bursts at 0.6 s -----------
    {"xiaopang", "idle", 1.6, ""},
    {"xiaopang", "walk", 1.3, ""},
    {"xiaopang", "run", 0.8, ""},
    {"xiaopang", "shoot", 0.8, "attack@0.45"},
    {"xiaopang", "shoot_01", 0.7, "attack@0.35"},
    {"xiaopang", "death_01", 0.9, "attack@0.6"},
    {"xiaopang", "death_02", 1.2, ""},

    // --- grabber: lies weeping, runs on all fours, leaps 0.8 s and pins --------------------
    {"kunv", "idle", 1.4, ""},
    {"kunv", "idle_1", 2.0, ""},
    {"kunv", "walk", 1.2, "zuojiao@0.3 youjiao@0.9"},
    {"kunv", "run", 0.5, "zuojiao@0.12 youjiao@0.37"},
    {"kunv", "pu", 0.8, "push@0.76"},
    {"kunv", "shoot", 0.8, "attack@0.4"},     // holding a grab: bites
    {"kunv", "shoot_01", 0.7, "attack@0.35"},  // stance: claws
    {"kunv", "tifei", 1.0, ""},                // kicked off, tumbles
    {"kunv", "hit", 0.3, ""},
    {"kunv", "hit1", 0.3, ""},
    {"kunv", "death_01", 1.2, ""},

    // --- boss ------------------------------------------------------------------------------
    {"boss01", "idle", 1.6, ""},
    {"boss01", "walk", 1.4, ""},
    {"boss01", "run", 0.6, ""},
    {"boss01", "run_Start", 0.4, ""},
    {"boss01", "run_end", 0.4, ""},
    {"boss01", "shoot", 1.1, "attack@0.6"},      // close smash
    {"boss01", "shoot_01", 1.4, "attack@0.85"},  // overhead slam that raises dust
    {"boss01", "shoot_02", 1.0, "attack@0.5"},
    {"boss01", "shoot_yujing", 0.6, ""},         // wind-up warning
    {"boss01", "death", 1.4, "blood_0@0.9"},

    // --- props: "idle_0%d" / "hit_0%d" by damage stage --------------------------------------
    {"prop", "idle_01", 1.0, ""},
    {"prop", "idle_02", 1.0, ""},
    {"prop", "idle_03", 1.0, ""},
    {"prop", "hit_01", 0.3, ""},
    {"prop", "hit_02", 0.3, ""},
    {"prop", "hit_03", 0.3, ""},
    {"flag", "idle_01", 1.2, ""},  // waiting, red lamp
    {"flag", "idle_02", 1.0, ""},  // reached: the lamp turns green; the result follows its first loop
    {"flag", "idle_03", 1.2, ""},  // safe zone
    {"flag", "hit_01", 0.3, ""},
    {"flag", "hit_02", 0.3, ""},
    {"flag", "hit_03", 0.3, ""},

    // --- interface ---------------------------------------------------------------------------
    {"louding", "louding", 1.2, ""},
    {"louding", "idle", 1.2, ""},
    {"UIact", "act_1", 1.2, ""},
    {"UIact", "act_2", 1.2, ""},
    {"UIact", "act_3", 1.6, ""},
    {"mission_act", "act_1", 1.5, ""},
    {"mission_act", "act_2", 1.5, ""},
    {"mission_act", "act_3", 1.5, ""},
    {"bosscoming", "bosscoming", 1.5, ""},
};

std::vector<TimedEvent> parseEvents(const char* text) {
    std::vector<TimedEvent> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        size_t at = word.find('@');
        if (at == std::string::npos) {
            std::fprintf(stderr, "artgen: animation table: bad event \"%s\"\n", word.c_str());
            std::exit(1);
        }
        out.push_back({word.substr(0, at), std::atof(word.c_str() + at + 1)});
    }
    return out;
}

}  // namespace

double AnimTiming::at(const std::string& event) const {
    for (const TimedEvent& e : events)
        if (e.name == event) return e.time;
    return -1;
}

const AnimTiming& timing(const std::string& group, const std::string& animation) {
    static std::map<std::string, AnimTiming> cache;  // map: references stay valid as it grows
    std::string key = group + "/" + animation;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    for (const Row& r : kRows) {
        if (group == r.group && animation == r.animation) {
            AnimTiming t{r.duration, parseEvents(r.events)};
            for (const TimedEvent& e : t.events)
                if (e.time < 0 || e.time > t.duration) {
                    std::fprintf(stderr, "artgen: animation table: %s event %s at %.2f s lies outside %.2f s\n", key.c_str(),
                                 e.name.c_str(), e.time, t.duration);
                    std::exit(1);
                }
            return cache.emplace(key, t).first->second;
        }
    }
    std::fprintf(stderr, "artgen: animation table has no row for %s\n", key.c_str());
    std::exit(1);
}

std::vector<std::string> animationsOf(const std::string& group) {
    std::vector<std::string> out;
    for (const Row& r : kRows)
        if (group == r.group) out.push_back(r.animation);
    return out;
}

}  // namespace artgen
