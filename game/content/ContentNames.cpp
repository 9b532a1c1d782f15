/*
 * Lists the content names the game relies on: files, sheet frames, parts of skeletons, widgets,
 * sounds, data fields and level-map values, each with a short text saying what needs it. The row
 * builders fill in the records, buildTable() lists the names the code spells out, and
 * buildDataNamed() lists names that are themselves read from data, written as patterns with
 * {field} holes. requiredNames() and dataNamedNames() build their table on the first call and
 * return the same one afterwards. The rows hold bare character pointers, so a text must be a
 * literal or be kept in one of the static deques. No content is opened here; the rows describe
 * what has to be there.
 */
#include "game/content/ContentNames.h"

#include <deque>
#include <string>
#include <iterator>

namespace game {
namespace content {

using namespace names;

namespace {

// Row builders: each reads as "kind, where, what, who asks" and keeps the table one line a name.
Required file(const char* path, const char* who, int first = 0, int last = -1, const char* count = nullptr) {
    // first and last are the numbers that stand in for %d, both included. The default 0 to -1 is
    // an empty range and marks a name without a number. When count is given, the end comes from
    // that field of the global constants: 1, 0, "LevNum" means 1 up to LevNum.
    return {Kind::File, path, "", who, first, last, count};
}
Required frame(const char* sheet, const char* name, const char* who, int first = 0, int last = -1) {
    return {Kind::SheetFrame, sheet, name, who, first, last};
}
Required skeleton(const char* json, const char* who) { return {Kind::Skeleton, json, "", who}; }
Required anim(const char* json, const char* name, const char* who, int first = 0, int last = -1) {
    return {Kind::Animation, json, name, who, first, last};
}
Required event(const char* json, const char* name, const char* who) { return {Kind::Event, json, name, who}; }
// When an animation fires an event decides when a shot leaves, a blow lands or a screen opens.
Required keyed(const char* json, const char* animationEvent, const char* who, int first = 0, int last = -1) {
    // The name joins an animation and an event with a colon, as in "grenade:end". An event() row
    // asks for the event in the skeleton; this one also says which animation has to fire it.
    return {Kind::AnimationEvent, json, animationEvent, who, first, last};
}
// Where a blow placed at a bone comes down, at the event that lands it: inside the attack box of
// the narrowest reach the behaviour strikes from, so it lands on a soldier that reach stopped at.
Required blowInReach(const char* json, const char* animationEvent, const char* bone, int reach, const char* who) {
    static std::deque<std::string> boxes;  // the rows keep pointers into it; a deque never moves them
    // Writes the box as "<half width>,<lane reach>" in whole numbers. The casts cut the fraction
    // off: if a scaled reach came to 301, half of it is 150.5 and 150 is written, so a positive
    // limit is never wider than the computed one.
    boxes.push_back(std::to_string(int(float(reach) * kReachBoxScale / 2)) + "," + std::to_string(int(kBlowLaneReach)));
    Required r{Kind::BlowInReach, json, animationEvent, who};
    // The bone travels in record and the box in target, the fields that XML rows use for the
    // record and for the allowed values.
    r.record = bone;
    // The pointer is taken from the string inside the deque, not from a temporary. In a vector,
    // growth would move the strings, and a short one keeps its characters inside itself, so
    // earlier rows would point at freed memory.
    r.target = boxes.back().c_str();
    return r;
}
Required bone(const char* json, const char* name, const char* who, int first = 0, int last = -1) {
    return {Kind::Bone, json, name, who, first, last};
}
Required skin(const char* json, const char* name, const char* who) { return {Kind::Skin, json, name, who}; }
// The layouts name a widget for its kind, and the code asks for that kind: labels are texts,
// progress bars loading bars, scroll views scroll views, buttons buttons.
const char* widgetTypeOf(const char* name) {
    // Both "But_" and "but_" are listed because the comparison minds upper and lower case. No
    // prefix here is the beginning of another, so the order of the entries does not matter.
    static const char* const kPrefixes[][2] = {{"Label_", "Text"},         {"ProgressBar_", "LoadingBar"},
                                               {"ScrollView_", "ScrollView"}, {"Button_", "Button"},
                                               {"But_", "Button"},         {"but_", "Button"}};
    // rfind() with position 0 can match only at the start, which makes it a prefix test.
    // "Label_money" gives "Text" and "Button_11" gives "Button".
    for (const auto& p : kPrefixes)
        if (std::string(name).rfind(p[0], 0) == 0) return p[1];
    // A name such as "Image_13" matches no prefix; its row then carries a null type and asks for
    // no particular kind.
    return nullptr;
}
Required widget(const char* layout, const char* name, const char* who, int first = 0, int last = -1) {
    // The two nulls skip count and record, so the type lands in target, the field that holds the
    // allowed values in a value() row.
    return {Kind::Widget, layout, name, who, first, last, nullptr, nullptr, widgetTypeOf(name)};
}
Required layoutAnim(const char* layout, const char* name, const char* who) {
    return {Kind::LayoutAnimation, layout, name, who};
}
// A sound as gSoundCreat names it; the file is sod/<name>.mp3.
Required sound(const char* name, const char* who, int first = 0, int last = -1) {
    // %s takes the sound's name and %d, where the name has one, takes the number from the range.
    return {Kind::Sound, "sod/%s.mp3", name, who, first, last};
}
Required particle(const char* path, const char* who) { return {Kind::Particle, path, "", who}; }
Required field(const char* xml, const char* record, const char* name, const char* who, int first = 0,
               int last = -1, const char* count = nullptr) {
    // record says which records must have the field: "0" is that one record, "*" stands for all of
    // them, and "%d" is filled from the range.
    return {Kind::XmlField, xml, name, who, first, last, count, record};
}
// A record field whose value must lie in `allowed` ("range:<a>..<b>" or "in:<a>,<b>,...").
Required value(const char* xml, const char* record, const char* name, const char* allowed, const char* who) {
    // The range is fixed to the empty one, so a check on a numbered file has to set first and
    // countField on the row afterwards, as the drop groups' atype row does.
    return {Kind::XmlValue, xml, name, who, 0, -1, nullptr, record, allowed};
}
// Level maps: every main level 1 .. LevNum, every branch level 1001 .. 1000 + zhiNum.
Required mainMaps(Kind kind, const char* objects, const char* name, const char* who, const char* target = nullptr) {
    // objects is a path into the map such as "mashTop/event[type=cx]": the group, the object and,
    // in brackets, a condition the object has to meet. It is null where the row is about the map
    // file or a whole group.
    return {kind, "tile/map%d.tmx", name, who, 1, 0, "LevNum", objects, target};
}
Required branchMaps(Kind kind, const char* objects, const char* name, const char* who, const char* target = nullptr) {
    // The count is a number of maps, not the last map's number: with zhiNum 5 the row covers 1001
    // to 1005.
    return {kind, "tile/map%d.tmx", name, who, 1001, 0, "zhiNum", objects, target};
}

const char* const kSheet = kSheetMain;
const char* const kEffects = kSheetEffects;

// Paths built from the start-up lists live as long as the table.
const char* keep(std::string path) {
    static std::deque<std::string> paths;  // a deque never moves what it holds
    // Each call stores another copy, even of a path already kept. That stays small because the
    // table is built once and the sections below hold a path in a local where they use it often.
    paths.push_back(std::move(path));
    return paths.back().c_str();
}
const char* skeletonJson(const char* folder, const char* name) { return keep(std::string(folder) + "/" + name + ".json"); }
// kind is used as an index without a check, so it must be a position in kEnemySkeletonNames. The
// calls below use 0 to 10.
const char* enemyJson(int kind) { return skeletonJson("enemy", kEnemySkeletonNames[kind]); }
// The same rule holds for props: kind must be a position in kPropSkeletonNames.
const char* propJson(int kind) { return skeletonJson("prop", kPropSkeletonNames[kind]); }
const char* const kRole = "role/zhujiao1.json";
const char* const kCompanion = "role/zhujiao2.json";

// Runs once for the soldier and once for the companion, so a name added here is asked of both
// skeletons. who goes only into the first row; in the others the skeleton's path tells the two
// apart.
void addSoldier(std::vector<Required>& t, const char* json, const char* who) {
    t.push_back(skeleton(json, who));
    // The range 0 to 3 is the same span that the guntype check on xml/gunData.xml allows. A fifth
    // firing style would need both widened, along with the other numbered rows here.
    t.push_back(anim(json, kRoleIdle, "the soldier standing, gun type %d", 0, 3));
    t.push_back(anim(json, kRoleRun, "the soldier running, gun type %d", 0, 3));
    t.push_back(anim(json, kRoleShoot, "the soldier's shot loop, gun type %d", 0, 3));
    t.push_back(anim(json, kRoleReload, "the soldier's reload, gun type %d", 0, 3));
    t.push_back(anim(json, kRoleDeath, "the soldier dying on his feet"));
    t.push_back(anim(json, kRoleDeathDown, "the soldier dying knocked down or grabbed"));
    t.push_back(anim(json, kRoleRepel, "the soldier knocked down or grabbed"));
    t.push_back(anim(json, kRoleUp, "the soldier getting up"));
    t.push_back(anim(json, kRoleGrenade, "the soldier's grenade throw"));
    t.push_back(anim(json, kRoleKick, "the soldier kicking a grabber off"));
    t.push_back(anim(json, kRoleHit, "the soldier's hit reaction standing"));
    t.push_back(anim(json, kRoleHitRunning, "the soldier's hit reaction running"));
    // These rows ask that the skeleton has the events at all; the keyed() rows further down tie
    // them to the animations that must fire them.
    t.push_back(event(json, kRoleEventShoot, "a shot leaving the gun (setFire)"));
    t.push_back(event(json, kRoleEventGrenade, "the grenade leaving the hand"));
    t.push_back(event(json, kRoleEventMagazine, "the magazine click of a reload"));
    t.push_back(event(json, kRoleEventKick, "the kick's contact"));
    t.push_back(event(json, kRoleEventEnd, "the end of a shot, throw or death"));
    // Gun type 2 fires from the frame clock, the others from their shot animation.
    for (const char* a : {"shoot_0:shoot", "shoot_1:shoot", "shoot_3:shoot"})
        t.push_back(keyed(json, a, "a shot of the single-shot, shotgun and piercing guns"));
    // The end of a cycle is asked of all four gun types, so one numbered row will do. The shots
    // above are spelled out because a range cannot leave out type 2.
    t.push_back(keyed(json, "shoot_%d:end", "the end of a shot cycle, gun type %d", 0, 3));
    t.push_back(keyed(json, "reload_%d:sm_reload", "the magazine click of a reload, gun type %d", 0, 3));
    t.push_back(keyed(json, "grenade:shoulei", "the grenade leaving the hand"));
    t.push_back(keyed(json, "grenade:end", "the end of a grenade throw"));
    t.push_back(keyed(json, "death:end", "the defeat screen after the soldier's death"));
    t.push_back(keyed(json, "death_1:end", "the defeat screen after the soldier's death on the ground"));
    t.push_back(keyed(json, "chuai:chuai", "the kick throwing a grabber off"));
    t.push_back(bone(json, kBoneGunTip, "the muzzle: bullet height, fire and flashes"));
    t.push_back(bone(json, kBoneEject, "the ejection port and the grenade hand"));
    t.push_back(bone(json, kBoneMagazine, "the dropped magazine of a reload"));
}

// The zombies of behaviour 1 share one set of names.
void addWalker(std::vector<Required>& t, const char* json, const char* who) {
    // Kinds 0, 9, 5 and 7 all come through here, so a name added to this list becomes a demand on
    // four skeletons.
    static const char* const kAnims[] = {kEnemyIdle,   kEnemyWalk,   kEnemyRun,    kEnemyAttack,
                                         kEnemyAttack2, kEnemyDeath1, kEnemyDeath2, "hit"};
    t.push_back(skeleton(json, who));
    for (const char* a : kAnims) t.push_back(anim(json, a, who));
    t.push_back(event(json, kEnemyEventAttack, "a walker's claw or bite landing"));
    // Claw and bite share one event name, so the animation in front of the colon tells the two
    // blows apart and each needs its own row.
    t.push_back(keyed(json, "shoot:attack", "a walker's claw landing"));
    t.push_back(keyed(json, "shoot_01:attack", "a walker's bite landing"));
    t.push_back(bone(json, kBoneBite, "the blood of a walker's bite"));
    t.push_back(bone(json, kBoneWound, "the blood burst of a dying enemy"));
}

// The rows are grouped by the part of the game that needs them, and no row depends on an earlier
// one. A name that two screens use has a row for each, so that who can say which of them would
// miss it.
std::vector<Required> buildTable() {
    std::vector<Required> t;

    // Start-up, title and loading.
    t.push_back(file(kSheet, "the preload's sprite sheet"));
    t.push_back(file(kEffects, "the preload's effect sheet"));
    t.push_back(widget("Zom/menu.csb", kWidgetStart, "the title's start button"));
    t.push_back(widget("Zom/menu.csb", kWidgetTitleSettings, "the title's way to the settings"));
    // Written out in place of sound() so that the row names its file in full and not through the
    // "sod/%s.mp3" pattern.
    t.push_back({Kind::Sound, "sod/loop_bgm.mp3", kMusicTitle, "the title's background music"});
    t.push_back(widget("Zom/loading.csb", kWidgetLoadingBar, "the loading layer's bar"));
    t.push_back(widget("Zom/loading.csb", kWidgetLoadingStart, "the loading layer's tap-to-start button"));
    t.push_back(widget("Zom/loading.csb", kWidgetLoadingTip, "the loading layer's tip text"));
    for (const char* name : kInterfaceSkeletonNames)
        t.push_back(skeleton(skeletonJson("cosui", name), "the interface animations, read at start-up"));

    // Data tables.
    static const char* const kPub[] = {"LevNum", "zhiNum", "InitP_1", "InitP_2", "starLeiNum", "djXNum", "LeiMoney"};
    // The file has its constants in the single record "0". LevNum, zhiNum and djXNum are also the
    // count fields that end the numbered rows below.
    for (const char* f : kPub) t.push_back(field("xml/pubManager.xml", "0", f, "the global constants"));
    // Counts and indexes that size or index the game's fixed tables.
    t.push_back(value("xml/pubManager.xml", "0", "LevNum", "range:1..50", "the main-level table (50 records)"));
    t.push_back(value("xml/pubManager.xml", "0", "zhiNum", "range:1..50", "the branch-level table (50 records)"));
    // A count of 0 is accepted: the rows for "xml/dj_%d.xml" start at 1 and then cover no file.
    t.push_back(value("xml/pubManager.xml", "0", "djXNum", "range:0..19", "the drop table (groups 1 to 19)"));
    // The range takes in -1 besides 0 to 9, the numbers of the ten guns in the gun table.
    t.push_back(value("xml/pubManager.xml", "0", "InitP_1", "range:-1..9", "a new player's first pack gun"));
    t.push_back(value("xml/pubManager.xml", "0", "InitP_2", "range:-1..9", "a new player's second pack gun"));
    static const char* const kLevel[] = {"iconId", "mustr", "tkmoney", "tkgod", "leiatt"};
    for (const char* f : kLevel) {
        t.push_back(field("xml/loading.xml", "%d", f, "main level %d's record", 1, 0, "LevNum"));
        // Branch records 1 to 5 need all five fields whatever zhiNum says.
        t.push_back(field("xml/loading_ZhiXian.xml", "%d", f, "branch level %d's record", 1, 5));
    }
    // iconId alone follows the count of branch levels. With zhiNum 7, records 6 and 7 need an
    // iconId but none of the loop's other fields.
    t.push_back(field("xml/loading_ZhiXian.xml", "%d", "iconId", "the level map's branch level %d", 1, 0, "zhiNum"));
    static const char* const kGun[] = {"name",  "skin",   "firesod", "clipsod", "smsod", "guntype",
                                       "money", "money1", "attack",  "clip",    "clip1", "clipup",
                                       "range", "weig",   "crit",    "dps",     "wid"};
    // Guns 0 to 9 must all be there with every field in the list. The numbered magazines, shop
    // buttons and gun pictures below use the same ten numbers.
    for (const char* f : kGun) t.push_back(field("xml/gunData.xml", "%d", f, "the gun table, gun %d", 0, 9));
    // "*" checks every record, so a gun added after number 9 is held to the limit as well. The
    // numbers match the soldier's idle, run, shot and reload animations.
    t.push_back(value("xml/gunData.xml", "*", "guntype", "range:0..3", "the soldier's four firing styles"));
    // Numbers the game keeps as whole numbers: prices, damage, rounds and sizes are never negative,
    // and a gun holds at least one round.
    static const char* const kGunCounts[] = {"attack", "clip1", "clipup", "crit", "dps", "money", "money1", "range", "weig", "wid"};
    // The upper limit fits in a signed 32-bit number, whose largest value is 2147483647, and so
    // does the sum of two such values.
    for (const char* f : kGunCounts) t.push_back(value("xml/gunData.xml", "*", f, "range:0..1000000000", "the gun table"));
    t.push_back(value("xml/gunData.xml", "*", "clip", "range:1..1000000000", "the gun table (a magazine of one round or more)"));
    for (const char* f : {"tkmoney", "tkgod", "leiatt"}) {
        // The field() rows above ask that a value is there; these ask that it is a sensible
        // number, so a field can have both.
        t.push_back(value("xml/loading.xml", "*", f, "range:0..1000000000", "the main levels' rewards and grenades"));
        t.push_back(value("xml/loading_ZhiXian.xml", "*", f, "range:0..1000000000", "the branch levels' rewards and grenades"));
    }
    t.push_back(value("xml/pubManager.xml", "0", "starLeiNum", "range:0..1000000000", "a new player's grenades"));
    t.push_back(value("xml/pubManager.xml", "0", "LeiMoney", "range:0..1000000000", "a grenade's price"));
    static const char* const kDrop[] = {"id", "atype", "icon", "edat", "num"};
    for (const char* f : kDrop)
        t.push_back(field("xml/dj_%d.xml", "*", f, "drop group %d", 1, 0, "djXNum"));
    // Item types 1-4 and 6 have pictures; type 5 has none and can never drop.
    {
        // value() makes a row without a range, so the numbering over the drop groups is added by
        // hand in the lines that follow.
        Required type = value("xml/dj_%d.xml", "*", "atype", "in:1,2,3,4,6", "the items of drop group %d");
        type.first = 1;
        type.countField = "djXNum";
        // Leaves out the row that closes a group: its picture number is negative, so its type is
        // never used and need not be one of the five.
        type.onlyIf = "icon>=0";
        t.push_back(type);
    }
    // A group's rows end at the first negative picture number, or after twenty rows.
    t.push_back({Kind::EndMarker, "xml/dj_%d.xml", "icon", "the end of drop group %d", 1, 0, "djXNum"});
    static const char* const kScenery[] = {"bg_image", "map_y", "na_spin", "bg_at", "bg_pt",
                                           "pt_x",     "pt_y",  "top_at",  "top_image"};
    // Records of this file are reached from the level maps through the map's own "bg" value, so
    // the whole file is held to the full set of fields.
    for (const char* f : kScenery) t.push_back(field("xml/bg.xml", "*", f, "a level's scenery"));
    // A spawn point's aid leads to a record of this file, as the "xml:xml/map.xml" rows below
    // demand, so a record without health or attack would fail any level that uses it.
    t.push_back(field("xml/map.xml", "*", "hp", "a spawned enemy's health"));
    t.push_back(field("xml/map.xml", "*", "attack", "a spawned enemy's blow"));
    static const char* const kDay[] = {"atype", "num", "icon", "name"};
    // Seven records, 0 to 6, in step with the seven day buttons, captions and ticks of
    // "Zom/reward.csb" below.
    for (const char* f : kDay) t.push_back(field("xml/day7.xml", "%d", f, "daily reward %d", 0, 6));

    // Helpers and toasts.
    t.push_back(frame(kSheet, kFrameSpeechBubble, "speech bubbles of the soldier and the enemies"));
    t.push_back(widget("Zom/tost.csb", kWidgetToastClose, "the toast's close button"));
    t.push_back(widget("Zom/tost.csb", kWidgetToastText, "the toast's message"));
    t.push_back(widget("Zom/confirm.csb", kWidgetConfirmYes, "a purchase's confirm button"));
    t.push_back(widget("Zom/confirm.csb", kWidgetConfirmNo, "a purchase's cancel button"));
    t.push_back(widget("Zom/confirm.csb", kWidgetConfirmQuestion, "a purchase's question"));

    // Battle scene, world layer, level.
    t.push_back(widget("Zom/quit.csb", kWidgetQuitStay, "the quit question's way to stay"));
    t.push_back(widget("Zom/quit.csb", kWidgetQuitConfirm, "the quit question's way out"));
    t.push_back(widget("Zom/cam.csb", kWidgetUpperBar, "the camera pan's upper bar"));
    t.push_back(widget("Zom/cam.csb", kWidgetLowerBar, "the camera pan's lower bar"));
    t.push_back(sound(kSoundAmbient, "the level's ambient sound %d", 1, 18));
    t.push_back(frame(kEffects, "next_tx_%d.png", "the go-on arrow, frame %d", 0, 6));
    // Asks only that the map file exists, which is why it has neither an object path nor a name.
    // What the map must contain follows in the loop.
    t.push_back(mainMaps(Kind::File, nullptr, "", "main level %d"));
    t.push_back(branchMaps(Kind::File, nullptr, "", "branch level %d"));
    // Runs the same demands over both families of maps. The builders are called through function
    // pointers here, and default arguments do not work through a pointer, so the last argument has
    // to be written even when it is null.
    for (auto maps : {mainMaps, branchMaps}) {
        t.push_back(maps(Kind::TmxValue, "@map", "bg", "level %d's scenery", nullptr));
        // A reference goes a step further than the value row before it: what the value names must
        // exist. The prefix of the last argument says where to look: "xml:" for a record of that
        // file, "file:" for a file, "group:" for an object group, "talk:" for a conversation and
        // "range:" for a span of numbers.
        t.push_back(maps(Kind::TmxReference, "@map", "bg", "level %d's scenery", "xml:xml/bg.xml"));
        t.push_back(maps(Kind::TmxGroup, nullptr, "mashTop", "level %d's script", nullptr));
        static const char* const kScreen[] = {"x", "y", "sum", "max", "type"};
        for (const char* v : kScreen)
            t.push_back(maps(Kind::TmxValue, "mashTop/screen", v, "level %d's screens", nullptr));
        static const char* const kEvent[] = {"type", "x", "y", "width", "height"};
        for (const char* v : kEvent)
            t.push_back(maps(Kind::TmxValue, "mashTop/event", v, "level %d's events", nullptr));
        // An event carries the value its type names.
        static const char* const kEventTyped[][2] = {{"mashTop/event[type=cx]", "cx"},
                                                     {"mashTop/event[type=sk]", "sk"},
                                                     {"mashTop/event[type=talk]", "talk"},
                                                     {"mashTop/event[type=evesh]", "evesh"}};
        // The condition in brackets limits a row to events of that type, so an event of type sk
        // needs an "sk" value but no "cx".
        for (const auto& ev : kEventTyped)
            t.push_back(maps(Kind::TmxValue, ev[0], ev[1], "level %d's events", nullptr));
        static const char* const kProp[] = {"aid", "x", "y", "hp"};
        for (const char* v : kProp) {
            // Plain props and props with a drop are named separately here, while the reference to
            // aid below takes in both with "prop*".
            t.push_back(maps(Kind::TmxValue, "mashTop/prop", v, "level %d's props", nullptr));
            t.push_back(maps(Kind::TmxValue, "mashTop/prop_dj", v, "level %d's props", nullptr));
        }
        t.push_back(maps(Kind::TmxValue, "mashTop/prop_dj", "dj", "level %d's props with a drop", nullptr));
        t.push_back(maps(Kind::TmxReference, "mashTop/prop*", "aid", "level %d's props", "range:0..6"));
        // The number is put into the pattern: a prop with dj 3 needs "xml/dj_3.xml".
        t.push_back(maps(Kind::TmxReference, "mashTop/prop_dj", "dj", "level %d's prop drops", "file:xml/dj_%d.xml"));
        // The condition passes over screens whose sum is 0, so a screen without a wave needs no
        // mash group.
        t.push_back(maps(Kind::TmxReference, "mashTop/screen[sum>0]", "#", "level %d's wave screens", "group:mash%d"));
        t.push_back(maps(Kind::TmxReference, "mashTop/event[type=evesh]", "evesh", "level %d's ambushes", "group:evesh%d"));
        t.push_back(maps(Kind::TmxReference, "mashTop/event[type=talk]", "talk", "level %d's talks", "talk:tk_%d"));
        // Spawn points of the screens and of the ambushes.
        for (const char* groups : {"mash*/npc*", "evesh*/npc*"}) {
            // "npc*" also takes in the longer names such as npc_dj, so a spawn point with a drop
            // needs these five values besides its dj.
            for (const char* v : {"type", "x", "y", "aid", "index"})
                t.push_back(maps(Kind::TmxValue, groups, v, "level %d's spawn points", nullptr));
            t.push_back(maps(Kind::TmxReference, groups, "aid", "level %d's spawn points", "xml:xml/map.xml"));
            // The span 0 to 10 is the same as that of the enemy kinds listed further down. An
            // eleventh kind would need this limit raised as well as its own skeleton rows.
            t.push_back(maps(Kind::TmxReference, groups, "index", "level %d's spawn points", "range:0..10"));
        }
        // Only spawn points marked continuous need num and showtime; for the others both may be
        // left out.
        t.push_back(maps(Kind::TmxValue, "mash*/npc*[continuous]", "num", "level %d's continuous spawn points", nullptr));
        t.push_back(maps(Kind::TmxValue, "mash*/npc*[continuous]", "showtime", "level %d's continuous spawn points", nullptr));
        // A spawn point's type names the optional values it carries.
        static const char* const kTyped[][2] = {
            {"*/npc*[type=talk]", "talk"},   {"*/npc*[type=sk]", "sk"},     {"*/npc*[type=ai]", "ai"},
            {"*/npc*[type=aitalk]", "ai"},   {"*/npc*[type=aitalk]", "talk"}, {"*/npc*[type=talkai]", "ai"},
            {"*/npc*[type=talkai]", "talk"}, {"*/npc*[type=aisk]", "sk"},   {"*/npc*[type=aisk]", "ai"},
            {"*/npc*[type=skai]", "sk"},     {"*/npc*[type=skai]", "ai"}};
        // An entry asks for one value, so a combined type takes two: a spawn point of type aitalk
        // must carry both ai and talk. talkai and skai stand beside aitalk and aisk because each
        // spelling is a type of its own.
        for (const auto& tv : kTyped)
            t.push_back(maps(Kind::TmxValue, tv[0], tv[1], "level %d's spawn points", nullptr));
        t.push_back(maps(Kind::TmxValue, "*/npc_dj", "dj", "level %d's spawn points with a drop", nullptr));
        // Enemy drops and prop drops use the same numbered files, so one drop group can serve
        // both.
        t.push_back(maps(Kind::TmxReference, "*/npc_dj", "dj", "level %d's enemy drops", "file:xml/dj_%d.xml"));
        t.push_back(maps(Kind::TmxValue, "mash*/role", "x", "level %d's companion", nullptr));
        t.push_back(maps(Kind::TmxValue, "mash*/role", "y", "level %d's companion", nullptr));
        t.push_back(maps(Kind::TmxValue, "mash*/talk", "type", "level %d's story talk", nullptr));
        // aid and cx are asked only of a talk whose type is star; other types need no more than
        // the type itself.
        t.push_back(maps(Kind::TmxValue, "mash*/talk[type=star]", "aid", "level %d's story talk", nullptr));
        t.push_back(maps(Kind::TmxValue, "mash*/talk[type=star]", "cx", "level %d's story talk", nullptr));
        t.push_back(maps(Kind::TmxReference, "mash*/talk[type=star]", "aid", "level %d's story talk", "talk:tk_%d"));
        // Has no condition on the type, unlike the rows that ask for the value's presence:
        // wherever a spawn point names a talk, that conversation must exist.
        t.push_back(maps(Kind::TmxReference, "*/npc*", "talk", "level %d's talking enemies", "talk:tk_%d"));
    }

    // Story dialogue, intro and tutorial.
    static const char* const kTalkWidgets[] = {kWidgetTalkName, kWidgetTalkText, kWidgetTalkBox, kWidgetTalkHolder,
                                               kWidgetTalkHolder2};
    // The dialogue and the tutorial share TalkBox, and its bind() returns false when one of these
    // five widgets is absent, so both layouts need the full set.
    for (const char* w : kTalkWidgets) {
        t.push_back(widget("Zom/talklayer.csb", w, "the story dialogue"));
        t.push_back(widget("Zom/helplayer.csb", w, "the tutorial"));
    }
    t.push_back(widget("Zom/helplayer.csb", kWidgetHelpPointer, "the tutorial's pointer"));
    t.push_back(widget("Zom/loding_cg.csb", kWidgetIntroCaption, "the story intro's captions"));
    // The tutorial's group is named outright, while the conversations of the levels are reached
    // through the "talk:" references in their maps.
    t.push_back({Kind::TmxGroup, kTalkMap, "tk_20001", "the tutorial's conversation"});
    // These are the five keys TalkFile::readConversation() checks. A single line lacking one makes
    // it refuse the whole conversation, so a new key there belongs in this list too.
    for (const char* v : {"x", "y", "str", "t_name", "iconId"})
        t.push_back({Kind::TmxValue, kTalkMap, v, "the lines of the conversations", 0, -1, nullptr, "tk_*/*"});
    // The end line is the one with a negative iconId: TalkLayer::showLine() finishes the dialogue
    // there and gives back the pause. Drop groups close with a negative icon in the same way.
    t.push_back({Kind::EndMarker, kTalkMap, "iconId", "the end line that closes a conversation", 0, -1, nullptr, "tk_*"});

    // The soldier and the companion.
    addSoldier(t, kRole, "the soldier");
    addSoldier(t, kCompanion, "the companion");
    t.push_back(sound(kSoundMagazine, "the magazine click of a reload"));
    t.push_back(sound(kSoundReload, "the reload of gun type %d", 0, 3));

    // Weapons and bullets.
    t.push_back(frame(kSheet, "danke_%d.png", "the spent shell of gun type %d", 0, 3));
    // The 0 in front of %d is part of the name, so the three looks are zidan_01.png to
    // zidan_03.png.
    t.push_back(frame(kEffects, "zidan_0%d.png", "the muzzle fire, look %d", 1, 3));
    t.push_back(frame(kEffects, "qiang_guang_8.png", "the muzzle light and the blast flashes"));
    // Magazine pictures carry the gun's own number, 0 to 9, unlike the icons two rows down.
    t.push_back(frame(kSheet, "danjia_%d.png", "the dropped magazine of gun %d", 0, 9));
    t.push_back(frame(kSheet, "dj_lei_2.png", "the thrown grenade"));
    // Icons are numbered one above the gun: gun 0 has icon 1 and gun 9 has icon 10, hence the
    // range 1 to 10.
    t.push_back(frame(kSheet, kFrameGunIcon, "the gun icon of gun %d - 1 (fire button, gun pack, drops)", 1, 10));
    t.push_back(frame(kSheet, kFrameBullet, "the player's bullet"));
    t.push_back(frame(kSheet, "zd_0%d.png", "the player's bullet, flight frame %d", 1, 3));
    t.push_back(frame(kEffects, "tx_xue_0.png", "blood spurts"));
    t.push_back(frame(kEffects, "eff_xue_%d.png", "blood splash %d", 1, 11));

    // Joystick and HUD.
    t.push_back(frame(kSheet, kFrameStickDisc, "the joystick's disc"));
    t.push_back(frame(kSheet, kFrameStickKnob, "the joystick's knob"));
    const char* hud = "Zom/gameui.csb";
    t.push_back(widget(hud, kWidgetGunPack, "the HUD's gun-pack button"));
    t.push_back(widget(hud, kWidgetFire, "the HUD's fire button"));
    t.push_back(widget(hud, kWidgetGrenade, "the HUD's grenade button"));
    t.push_back(widget(hud, kWidgetPause, "the HUD's pause button"));
    t.push_back(widget(hud, kWidgetSupplyPack, "the HUD's supply-pack button"));
    t.push_back(widget(hud, kWidgetBackpack, "the HUD's backpack button"));
    t.push_back(widget(hud, kWidgetHudSpinner, "the HUD's spinning ring"));
    t.push_back(widget(hud, kWidgetGrenadeCount, "the HUD's grenade count"));
    t.push_back(widget(hud, kWidgetAmmo, "the HUD's ammunition read-out"));
    t.push_back(widget(hud, kWidgetHealth, "the HUD's health read-out"));
    t.push_back(widget(hud, kWidgetHunger, "the HUD's hunger read-out"));
    t.push_back(widget(hud, kWidgetHealthBar, "the HUD's health bar"));
    t.push_back(widget(hud, kWidgetHungerBar, "the HUD's hunger bar"));
    t.push_back(file("ui/panel_inner.png", "the plate under the battle's keyboard hint"));

    // Battle gun pack and grenade purchase.
    t.push_back(widget("Zom/eq_gun.json", "Button_%d", "the gun pack's slot %d", 0, 5));
    // The gun pack opens and closes through animations stored in the layout itself, so these are
    // asked of the layout and not of a skeleton.
    t.push_back(layoutAnim("Zom/eq_gun.json", "Animation0", "the gun pack opening"));
    t.push_back(layoutAnim("Zom/eq_gun.json", "Animation1", "the gun pack closing"));
    t.push_back(frame(kSheet, "kong.png", "the gun pack's empty slot"));
    t.push_back(frame(kSheet, "ts_gunui.png", "the gun pack's highlight"));
    t.push_back(widget("Zom/buylei.csb", "Button_15", "the grenade purchase's buy button"));
    t.push_back(widget("Zom/buylei.csb", "Button_11", "the grenade purchase's close button"));
    t.push_back(widget("Zom/buylei.csb", "Label_28_0_0", "the grenade purchase's offer"));

    // Pause, defeat and result screens.
    for (const char* w : {"Button_leave", "Button_hand", "Button_continue"})
        t.push_back(widget("Zom/pause.csb", w, "the pause screen"));
    for (const char* w : {"Button_11", "Button_15", "Button_16"})
        t.push_back(widget("Zom/fuhuo.csb", w, "the defeat screen"));
    for (const char* w : {"Button_close", "Button_12", "Label_money", "Label_god"})
        t.push_back(widget("Zom/result.csb", w, "the victory screen"));
    for (const char* w : {"Button_31", "Button_30", "Button_close"})
        t.push_back(widget("Zom/failure.csb", w, "the surrender screen"));
    for (const char* w : {"Button_2", "Label_1", "Label_2", "Label_3", "Label_4"})
        t.push_back(widget("Zom/xinjiesuan.csb", w, "the survival-over screen"));

    // Survival supplies.
    t.push_back(widget("Zom/beibao.csb", "Button_11_0_0", "the backpack's close button"));
    // Foods count from 0 to 3 in the buttons and labels here, and in the supply shop's offers.
    t.push_back(widget("Zom/beibao.csb", "Button_%d", "the backpack's food %d", 0, 3));
    t.push_back(widget("Zom/beibao.csb", "Label_%d", "the backpack's count of food %d", 0, 3));
    t.push_back(widget("Zom/moriheishi.csb", "Button_11_0_0", "the supply shop's close button"));
    t.push_back(widget("Zom/moriheishi.csb", "Button_%d", "the supply shop's offer %d", 0, 3));
    // The pictures are numbered one above the food, so food 0 shows hug_1.png and food 3 shows
    // hug_4.png.
    t.push_back(frame(kSheet, "hug_%d.png", "the food drop of food %d - 1", 1, 4));

    // Enemies: the kind table and what the behaviours play, fire and read.
    addWalker(t, enemyJson(0), "the walker (kind 0)");
    addWalker(t, enemyJson(9), "the walker's second look (kind 9)");
    // Both skeletons must first have all that a walker has; the loop then adds what the fast
    // zombies use on top of it.
    for (const char* json : {enemyJson(5), enemyJson(7)}) {
        addWalker(t, json, "the fast zombies (kinds 5, 7, 10)");
        for (const char* a : {kEnemyDeath3, "run_1", "up"}) t.push_back(anim(json, a, "the fast zombies' cross-fades and deaths"));
        t.push_back(skin(json, kEnemySkinFast, "the fast zombies' look of kinds 5 and 7"));
    }
    // Kind 10 is asked for a different skin from kinds 5 and 7, so its row stands outside their
    // loop.
    t.push_back(skin(enemyJson(10), kEnemySkinFast2, "the fast zombie's look of kind 10"));
    // The path is held in a local because each call to enemyJson() stores a new copy of it.
    const char* brute = enemyJson(1);
    t.push_back(skeleton(brute, "the brute (kind 1)"));
    for (const char* a : {kEnemyIdle, kEnemyWalk, kEnemyRun, kEnemyAttack, kEnemyDeath, kEnemyDeath1})
        t.push_back(anim(brute, a, "the brute (kind 1)"));
    t.push_back(event(brute, kEnemyEventStomp, "the brute's footsteps and slam"));
    // The event "zhen" is needed in two animations, and the walk and the slam give it different
    // effects, so each has its own row.
    t.push_back(keyed(brute, "walk:zhen", "the brute's footsteps shaking the screen"));
    t.push_back(keyed(brute, "shoot:zhen", "the brute's slam landing"));
    t.push_back(bone(brute, kBoneCrack, "the brute's floor crack"));
    const char* spitter = enemyJson(2);
    t.push_back(skeleton(spitter, "the spitter (kind 2)"));
    for (const char* a : {kEnemyIdle, kEnemyWalk, kEnemyRun, kEnemyAttack, kEnemyAttack2, kEnemyDeath1, kEnemyDeath2, "hit"})
        t.push_back(anim(spitter, a, "the spitter (kind 2)"));
    t.push_back(event(spitter, kEnemyEventAttack, "the spitter's spit and poison breath"));
    // Spit and breath share the event "attack" as well; the animation decides which of the two
    // leaves the mouth.
    t.push_back(keyed(spitter, "shoot:attack", "the spitter's spit leaving its mouth"));
    t.push_back(keyed(spitter, "shoot_01:attack", "the spitter's poison breath"));
    t.push_back(bone(spitter, kBoneMouth, "the spitter's mouth"));
    t.push_back(bone(spitter, kBoneWound, "the blood burst of a dying enemy"));
    t.push_back(particle("duyan_1.plist", "the spitter's poison cloud"));
    const char* rat = enemyJson(3);
    t.push_back(skeleton(rat, "the rats (kind 3)"));
    // For the rats four animations are enough; unlike the other enemies they have no event, bone
    // or skin rows.
    for (const char* a : {kEnemyIdle, kEnemyRun, kEnemyAttack, kEnemyWalk}) t.push_back(anim(rat, a, "the rats (kind 3)"));
    const char* thrower = enemyJson(4);
    t.push_back(skeleton(thrower, "the knife-thrower (kind 4)"));
    for (const char* a : {kEnemyIdle, kEnemyWalk, kEnemyAttack, kEnemyAttack2, kEnemyDeath1, kEnemyDeath2})
        t.push_back(anim(thrower, a, "the knife-thrower (kind 4)"));
    t.push_back(event(thrower, kEnemyEventAttack, "the knife-thrower's throw, stab and burst"));
    t.push_back(keyed(thrower, "shoot:attack", "the knife leaving the thrower's hand"));
    t.push_back(keyed(thrower, "shoot_01:attack", "the thrower's stab landing"));
    // The third use of the same event: in the death animation it makes the thrower burst, where in
    // "shoot" it throws the knife and in "shoot_01" it lands the stab.
    t.push_back(keyed(thrower, "death_01:attack", "the thrower bursting as it dies"));
    t.push_back(bone(thrower, kBoneThrowingHand, "the knife-thrower's throwing hand"));
    t.push_back(bone(thrower, kBoneWound, "the blood burst of a dying enemy"));
    const char* grabber = enemyJson(6);
    t.push_back(skeleton(grabber, "the grabber (kind 6)"));
    for (const char* a : {kEnemyIdle, kEnemyLying, kEnemyRun, kEnemyAttack, kEnemyAttack2, kEnemyLeap, kEnemyKicked,
                          kEnemyDeath1, "hit", "hit1"})
        t.push_back(anim(grabber, a, "the grabber (kind 6)"));
    for (const char* e : {kEnemyEventAttack, kEnemyEventRightFoot, kEnemyEventLeftFoot, kEnemyEventGrab})
        t.push_back(event(grabber, e, "the grabber (kind 6)"));
    // The leap has an event of its own, "push", so the grab is not mistaken for the blows, which
    // use "attack".
    t.push_back(keyed(grabber, "pu:push", "the grabber's leap landing on its victim"));
    t.push_back(keyed(grabber, "shoot:attack", "the grabber's blows while it pins"));
    t.push_back(keyed(grabber, "shoot_01:attack", "the grabber's blows in its attack stance"));
    // Each foot has its own event in the run animation, and each its own footprint picture among
    // the visual effects below.
    t.push_back(keyed(grabber, "run:youjiao", "the grabber's right footprints"));
    t.push_back(keyed(grabber, "run:zuojiao", "the grabber's left footprints"));
    t.push_back(bone(grabber, kBoneWound, "the blood burst of a dying enemy"));
    // Names its file in full, like the title music, and not through the pattern in sound().
    t.push_back({Kind::Sound, "sod/kunv_stop.mp3", "kunv_stop", "the grabber's weeping loop"});
    const char* boss = enemyJson(8);
    t.push_back(skeleton(boss, "the boss (kind 8)"));
    for (const char* a : {kEnemyIdle, kEnemyWalk, kEnemyRun, kEnemyAttack, kEnemyAttack2, kEnemyDeath, "run_Start",
                          "run_end", "shoot_02", "shoot_yujing"})
        t.push_back(anim(boss, a, "the boss (kind 8)"));
    t.push_back(event(boss, kEnemyEventAttack, "the boss's blows"));
    t.push_back(event(boss, kEnemyEventBurst, "the boss bursting as it dies"));
    t.push_back(keyed(boss, "shoot:attack", "the boss's close blow"));
    t.push_back(keyed(boss, "shoot_01:attack", "the boss's long blow"));
    // The burst hangs on an event of its own in the death animation, apart from the "attack" of
    // the boss's two blows.
    t.push_back(keyed(boss, "death:blood_0", "the boss bursting as it dies"));
    t.push_back(bone(boss, kBoneBossFist, "the boss's fist"));
    // The two blows are measured against different reaches, the close one against kBossCloseReach
    // and the long one against kBossLongReach. The box is worked out from the constant, so
    // changing a reach changes what is asked of the fist's position.
    t.push_back(blowInReach(boss, "shoot:attack", kBoneBossFist, kBossCloseReach, "the boss's close blow"));
    t.push_back(blowInReach(boss, "shoot_01:attack", kBoneBossFist, kBossLongReach, "the boss's long blow"));
    t.push_back(bone(boss, kBoneWound, "the blood burst of a dying enemy"));
    t.push_back(anim("cosui/bosscoming.json", "bosscoming", "the boss-arrival banner"));
    t.push_back(sound(kSoundEnemyDeath, "every enemy's death"));
    t.push_back(sound(kSoundSlam, "the brute's slam"));
    t.push_back(frame(kEffects, "enemy_xue_%d.png", "an enemy's hit blood, frame %d", 0, 9));
    t.push_back(frame(kEffects, "zoom_r_%d.png", "gore piece %d", 0, 10));
    t.push_back(frame(kSheet, "im_null.png", "the boss banner's holder and the house's gun pictures"));

    // Enemy projectiles.
    t.push_back(frame(kSheet, "npc_du_%d.png", "the poison blob, frame %d", 0, 4));
    t.push_back(frame(kSheet, "dushui_%d.png", "the poison puddle, frame %d", 0, 4));
    t.push_back(frame(kSheet, "npc_dao.png", "the thrown knife"));
    t.push_back(frame(kEffects, "eff_dao.png", "the knife's mark"));
    t.push_back(frame(kEffects, "mingzhongd%d.png", "the poison splash, frame %d", 0, 6));

    // Props.
    for (int kind = 0; kind < int(std::size(kPropSkeletonNames)); ++kind) {
        // The loop follows the size of the name list, so a prop added there gets its skeleton and
        // its stage 1 rows without a change here.
        const char* json = propJson(kind);
        t.push_back(skeleton(json, "a prop's skeleton data, read at start-up"));
        // A range of 1 to 1 fills the number in the name with 1 alone. The later stages differ
        // from prop to prop and are listed after the loop.
        t.push_back(anim(json, kPropIdle, "a prop standing intact (stage %d)", 1, 1));
        t.push_back(anim(json, kPropHit, "a prop hit while intact (stage %d)", 1, 1));
    }
    // Prop 0 has a second stage, both standing and being hit, and so has prop 3 below.
    t.push_back(anim(propJson(0), kPropIdle, "the burning car (stage %d)", 2, 2));
    t.push_back(anim(propJson(0), kPropHit, "the burning car hit (stage %d)", 2, 2));
    t.push_back(bone(propJson(0), kBoneCarFire, "the car's smoke column %d", 1, 3));
    t.push_back(anim(propJson(3), kPropIdle, "the damaged stone barrier (stage %d)", 2, 2));
    t.push_back(anim(propJson(3), kPropHit, "the damaged stone barrier hit (stage %d)", 2, 2));
    // The finish flag goes on to stages 2 and 3 but is asked only for its standing animation in
    // them.
    t.push_back(anim(propJson(6), kPropIdle, "the finish flag reached and done (stage %d)", 2, 3));
    t.push_back(particle("heiyan.plist", "the burning car's smoke"));
    t.push_back(frame(kSheet, "suipian_%d.png", "the car's glass, piece %d", 1, 3));
    t.push_back(frame(kSheet, "lajitong_%d.png", "the trash can's half %d", 0, 1));
    t.push_back(frame(kSheet, "wood%d.png", "the wooden barrier's plank %d", 1, 3));
    t.push_back(frame(kSheet, "stone%d.png", "the stone barrier's chip %d", 1, 3));
    t.push_back(frame(kSheet, "npc_tong_%d.png", "the oil drum's piece %d", 0, 4));

    // Item drops.
    t.push_back(frame(kEffects, "eff_djtx.png", "the item twinkle"));

    // Visual effects.
    t.push_back(frame(kEffects, "FXzha___000%d.png", "the grenade blast, frame %d", 0, 17));
    // The ranges include both ends, so 0 to 24 stands for 25 frames. A blast made longer or
    // shorter needs its last number changed here.
    t.push_back(frame(kEffects, "b_baotx_%d.png", "the large blast, frame %d", 0, 24));
    t.push_back(frame(kEffects, "a_baotx_%d.png", "the fire explosion, frame %d", 0, 12));
    t.push_back(frame(kEffects, "boou_%d.png", "the spray burst and trail, frame %d", 0, 12));
    t.push_back(frame(kEffects, "yanwu_%d.png", "the smoke puff, frame %d", 0, 6));
    t.push_back(frame(kEffects, "tx_dilie.png", "the ground crack"));
    t.push_back(frame(kEffects, "youjiao.png", "the grabber's right footprint"));
    t.push_back(frame(kEffects, "zuojiao.png", "the grabber's left footprint"));
    t.push_back(frame(kEffects, "rou_%d.png", "the gore stain %d", 1, 3));
    t.push_back(sound(kSoundBlast, "every blast"));
    t.push_back(sound(kSoundShell, "a shell landing"));

    // Hub, house and settings.
    for (const char* w : {"Button_18", "Button_23_0_0", "Button_23_0_0_1", "Label_coins_n", "Label_diamond_n",
                          "Label_hp5_n", "Label_hp3_n", "ProgressBar_11_0_1", "ProgressBar_11_0"})
        t.push_back(widget("Zom/outtopui.csb", w, "the hub's top bar"));
    for (const char* w : {"Button_1", "Button_2", "Button_ditu", "Button_Ever", "Button_Equl", "Button_14",
                          "Image_13", "Button_18"})
        t.push_back(widget("Zom/newhouse.csb", w, "the house"));
    // The same constant is asked of "Zom/menu.csb" above, so renaming this widget means changing
    // both layouts.
    t.push_back(widget("Zom/newhouse.csb", kWidgetTitleSettings, "the house's way to the settings"));
    for (const char* w : {"Button_music", "Button_music_0", "Button_sound", "Button_sound_0", "Button_touch",
                          "Button_touch_0", "Label_touch", "Button_full", "Button_full_0", "Label_full", "Button_exit",
                          "Button_lang"})
        t.push_back(widget("Zom/set.csb", w, "the settings"));
    // Here the pictures are separate files and not frames of a sheet, so the number goes into the
    // path.
    t.push_back(file("Zom/gun_%d.png", "the picture of gun %d (house and gun shop)", 0, 9));

    // Level select.
    t.push_back(widget("Zom/level.csb", "ScrollView_74", "the level map's scroll view"));
    t.push_back(widget("Zom/level.csb", "ScrollView_74_0", "the level map's hidden second view"));
    // Buttons and markers go by the same numbers, 0 to 20, which makes 21 of each.
    t.push_back(widget("Zom/level.csb", "Button_sign%d", "the level map's button %d", 0, 20));
    t.push_back(widget("Zom/level.csb", "Image_cc_%d", "the level map's marker %d", 0, 20));
    t.push_back(widget("Zom/level.csb", "Label_%d", "the level map's title %d", 0, 4));
    t.push_back(widget("Zom/level.csb", "Label_lv", "the level map's level number"));
    t.push_back(widget("Zom/level.csb", kWidgetLevelKind, "the level map's main card caption (cleared or not)"));
    t.push_back(anim("cosui/mission_act.json", "act_3", "the level map's animation"));

    // Gun shop.
    t.push_back(widget("Zom/gunshop.csb", "ScrollView_217", "the gun shop's scroll view"));
    // Button, price, coin and diamond are all numbered by gun, so a gun added to the shop needs
    // four widgets here besides its record in the gun table.
    t.push_back(widget("Zom/gunshop.csb", "Button_%d", "the gun shop's button of gun %d", 0, 9));
    t.push_back(widget("Zom/gunshop.csb", kWidgetGunShopPrice, "the gun shop's price of gun %d", 0, 9));
    t.push_back(widget("Zom/gunshop.csb", kWidgetGunShopCoin, "the gun shop's coin on gun %d's price", 0, 9));
    t.push_back(widget("Zom/gunshop.csb", kWidgetGunShopDiamond, "the gun shop's diamond on gun %d's price", 0, 9));
    t.push_back(frame(kSheet, "gun_zb.png", "the gun shop's equipped mark"));
    for (const char* w : {"Button_38", "Button_38_0", "Button_13", "Image_15", "Label_39_0", "Image_40_0", "Label_39_1"})
        t.push_back(widget("Zom/gun_detail.csb", w, "the gun popup"));
    // Bars and figures go in pairs: stat 0 to 4 has both a ProgressBar_ and a Label_SX_ with its
    // number.
    t.push_back(widget("Zom/gun_detail.csb", "ProgressBar_%d", "the gun popup's stat bar %d", 0, 4));
    t.push_back(widget("Zom/gun_detail.csb", "Label_SX_%d", "the gun popup's stat %d", 0, 4));

    // Daily rewards.
    t.push_back(widget("Zom/reward.csb", "Button_lingqu", "the daily reward's claim button"));
    t.push_back(widget("Zom/reward.csb", "Button_close", "the daily reward's close button"));
    // Day 0 is the first of seven. The button, the caption and the tick of a day share its number,
    // which is also the number of its record in "xml/day7.xml".
    t.push_back(widget("Zom/reward.csb", "Button_day%d", "the daily reward's day %d", 0, 6));
    t.push_back(widget("Zom/reward.csb", "Label_day_%d", "the daily reward's caption of day %d", 0, 6));
    t.push_back(widget("Zom/reward.csb", "Image_T_%d", "the daily reward's tick of day %d", 0, 6));
    t.push_back(widget("Zom/reward.csb", kWidgetDailyToday, "the daily reward's mark on today's tile"));
    // Diamonds and coins have fixed pictures, while a reward of atype 4 takes its picture from its
    // icon number, through the day7 row in buildDataNamed().
    t.push_back(frame(kSheet, "ever_god.png", "the daily reward's diamonds"));
    t.push_back(frame(kSheet, "ever_money.png", "the daily reward's coins"));

    // Supply pack.
    t.push_back(widget("Zom/bujiLB.csb", "Button_16_0", "the supply pack's watch button"));
    t.push_back(widget("Zom/bujiLB.csb", "Button_11_0", "the supply pack's close button"));
    return t;
}

// A row names a source file and a field, then says where the value must be found. The holes are
// filled from the record at hand: a gun whose skin field reads "a" asks the soldier's skeleton for
// a skin "a". {id} is the record's own id and serves the description.
std::vector<DataNamed> buildDataNamed() {
    std::vector<DataNamed> t;
    t.push_back({Kind::Skin, "xml/gunData.xml", "skin", kRole, "{skin}", "the soldier holding gun {id}"});
    // The closing "0" limits the row to record 0, so the companion's skeleton needs the skin of
    // gun 0 alone, while the soldier's needs those of all guns.
    t.push_back({Kind::Skin, "xml/gunData.xml", "skin", kCompanion, "{skin}", "the companion's sidearm", "0"});
    // One field fills both the path and the sound's name, so the two cannot drift apart.
    t.push_back({Kind::Sound, "xml/gunData.xml", "firesod", "sod/{firesod}.mp3", "{firesod}", "the shot of gun {id}"});
    t.push_back({Kind::File, "xml/bg.xml", "bg_image", "bg/{bg_image}", "", "scenery {id}'s background"});
    t.push_back({Kind::File, "xml/bg.xml", "top_image", "bg/{top_image}", "", "scenery {id}'s foreground"});
    t.push_back({Kind::Skeleton, "xml/bg.xml", "na_spin", "bg/{na_spin}.json", "", "scenery {id}'s skeleton"});
    // Joins two fields of one record: na_spin picks the skeleton and bg_at the animation in it.
    // With na_spin "a" and bg_at "b", "bg/a.json" must have an animation "b".
    t.push_back({Kind::Animation, "xml/bg.xml", "bg_at", "bg/{na_spin}.json", "{bg_at}", "scenery {id}'s background animation"});
    t.push_back({Kind::Animation, "xml/bg.xml", "top_at", "bg/{na_spin}.json", "{top_at}", "scenery {id}'s foreground animation"});
    t.push_back({Kind::Particle, "xml/bg.xml", "bg_pt", "{bg_pt}", "", "scenery {id}'s particles"});
    // atype picks the family of pictures and icon the number: a row with atype 3 and icon 2 needs
    // dj_hp_2.png. Type 5 has no entry, in step with the allowed types "in:1,2,3,4,6". A new type
    // needs a line here and a place in that list.
    static const char* const kDropFrames[][2] = {{"atype=1", "dj_zd_{icon}.png"},  {"atype=2", "dj_money_{icon}.png"},
                                                 {"atype=3", "dj_hp_{icon}.png"},  {"atype=4", "dj_gun_{icon}.png"},
                                                 {"atype=6", "hug_{icon}.png"}};
    for (const auto& d : kDropFrames)
        t.push_back({Kind::SheetFrame, "xml/dj_%d.xml", "icon", kSheet, d[1], "drop group %d, row {id}", "*", d[0], 1,
                     0, "djXNum"});
    // The "*" is written out only to reach the condition after it. That condition leaves out the
    // other rewards, whose icon does not choose a gun picture.
    t.push_back({Kind::SheetFrame, "xml/day7.xml", "icon", kSheet, "dj_gun_{icon}.png", "daily reward {id}", "*",
                 "atype=4"});
    // The condition leaves out the end line, whose iconId is negative: TalkBox::showLine() loads
    // no portrait for it. For the others a portrait that cannot be read is logged there, and the
    // line shows without it.
    t.push_back({Kind::File, kTalkMap, "iconId", "Zom/talk_icon_{iconId}.png", "", "the portrait of a line of {group}",
                 "tk_*", "iconId>=0"});
    return t;
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a Kind is added. XmlField reads "field" and XmlValue "value", which keeps a check for
// presence apart from a check of the contents.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::File: return "file";
    case Kind::SheetFrame: return "sheet frame";
    case Kind::Skeleton: return "skeleton";
    case Kind::Animation: return "animation";
    case Kind::Event: return "event";
    case Kind::AnimationEvent: return "animation event";
    case Kind::BlowInReach: return "blow";
    case Kind::Bone: return "bone";
    case Kind::Skin: return "skin";
    case Kind::Widget: return "widget";
    case Kind::LayoutAnimation: return "layout animation";
    case Kind::Sound: return "sound";
    case Kind::Particle: return "particle file";
    case Kind::XmlField: return "field";
    case Kind::TmxGroup: return "object group";
    case Kind::TmxValue: return "object value";
    case Kind::TmxReference: return "reference";
    case Kind::EndMarker: return "end marker";
    case Kind::XmlValue: return "value";
    }
    // Reached only by a number that is none of the listed kinds, so the caller still gets a usable
    // word and not a null.
    return "name";
}

const std::vector<Required>& requiredNames() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference and the pointers in its rows. Building it for each call would also make the
    // deques behind keep() and blowInReach() grow every time.
    static const std::vector<Required> table = buildTable();
    return table;
}

const std::vector<DataNamed>& dataNamedNames() {
    // Independent of requiredNames(): either function may be called first, and neither builds the
    // other's table.
    static const std::vector<DataNamed> table = buildDataNamed();
    return table;
}

} // namespace content
} // namespace game
