/*
 * Loads the layouts in content/Zom and checks them against what the game's screens expect of them.
 * One table lists, per layout, the widget names and animations a screen looks up; two tests scan
 * the folder instead, so a new file is covered without being listed, and a count ties the folder
 * to the table. Checks on a tree walk it recursively from the root the LayoutReader returns. No
 * layout is added to a scene: the loaded tree is inspected as it stands.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace eng;

namespace {

// The widgets each screen looks up by name, and the animations it plays.
struct Expected {
    // File name inside the Zom folder, with its extension; the tests put "Zom/" in front of it.
    const char* file;
    // Names are matched exactly, and their prefix also fixes the kind of widget required, as
    // hasPromisedKind() tells.
    std::vector<std::string> widgets;
    // When this is empty, the layout is not asked for an animation object at all, so it may have
    // none.
    std::vector<std::string> animations;
};

// Both ends are included: numbered("Button_%d", 0, 5) gives six names, Button_0 to Button_5. The
// format must hold exactly one %d, and a result longer than 31 characters would be cut to fit the
// buffer. If from is above to, the list is empty.
std::vector<std::string> numbered(const char* format, int from, int to) {
    std::vector<std::string> out;
    char name[32];
    for (int i = from; i <= to; ++i) {
        std::snprintf(name, sizeof name, format, i);
        out.push_back(name);
    }
    return out;
}

// Takes the first list by value, so it can be extended and returned while the caller's own stays
// as it was. That lets calls be nested to build one list from several runs of names.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid and the tests share one copy.
const std::vector<Expected>& expectations() {
    static const std::vector<Expected> table = {
        {"menu.csb", {"menuStar"}, {}},
        {"loading.csb", {"ProgressBar_3", "Button_5", "Label_ts"}, {}},
        {"tost.csb", {"Button_27", "Label_28"}, {}},
        {"quit.csb", {"Button_stay", "Button_quit"}, {}},
        {"confirm.csb", {"Button_yes", "Button_no", "Label_ask"}, {}},
        {"cam.csb", {"img_up", "img_down"}, {}},
        {"talklayer.csb", {"Label_RName", "Label_talk", "Button_Talk", "Button_R_icon", "Button_R_icon_0"}, {}},
        {"helplayer.csb", {"Label_RName", "Label_talk", "Button_Talk", "Button_R_icon", "Button_R_icon_0", "Button_pen"}, {}},
        {"loding_cg.csb", {"Label_ts"}, {}},
        {"gameui.csb",
         {"But_Ju", "But_Fire", "But_Lei", "but_pause", "Button_7", "Button_Equl", "Image_24", "Label_lei", "Label_zidan_0",
          "Label_hp", "Label_hug", "ProgressBar_10", "ProgressBar_11"},
         {}},
        {"eq_gun.json", numbered("Button_%d", 0, 5), {"Animation0", "Animation1"}},
        {"buylei.csb", {"Button_15", "Button_11", "Label_28_0_0"}, {}},
        {"pause.csb", {"Button_leave", "Button_hand", "Button_continue"}, {}},
        {"fuhuo.csb", {"Button_11", "Button_15", "Button_16"}, {}},
        {"result.csb", {"Button_close", "Button_12", "Label_money", "Label_god"}, {}},
        {"failure.csb", {"Button_31", "Button_30", "Button_close"}, {}},
        {"xinjiesuan.csb", {"Button_2", "Label_1", "Label_2", "Label_3", "Label_4"}, {}},
        {"beibao.csb", join(join({"Button_11_0_0"}, numbered("Button_%d", 0, 3)), numbered("Label_%d", 0, 3)), {}},
        {"moriheishi.csb", join({"Button_11_0_0"}, numbered("Button_%d", 0, 3)), {}},
        {"bujiLB.csb", {"Button_16_0", "Button_11_0"}, {}},
        {"outtopui.csb",
         {"Button_18", "Button_23_0_0", "Button_23_0_0_1", "Label_coins_n", "Label_diamond_n", "Label_hp5_n", "Label_hp3_n",
          "ProgressBar_11_0_1", "ProgressBar_11_0"},
         {}},
        {"newhouse.csb", {"Button_1", "Button_2", "Button_ditu", "Button_Ever", "Button_Equl", "Button_14", "Image_13", "Button_18"}, {}},
        {"set.csb", {"Button_music", "Button_music_0", "Button_touch", "Button_touch_0", "Button_exit"}, {}},
        {"level.csb",
         join(join(join({"ScrollView_74", "ScrollView_74_0", "Label_lv"}, numbered("Button_sign%d", 0, 20)), numbered("Image_cc_%d", 0, 20)),
              numbered("Label_%d", 0, 4)),
         {}},
        {"gunshop.csb", join({"ScrollView_217"}, numbered("Button_%d", 0, 9)), {}},
        {"gun_detail.csb",
         join(join({"Button_38", "Button_38_0", "Button_13", "Image_15", "Label_39_0", "Image_40_0", "Label_39_1"},
                   numbered("ProgressBar_%d", 0, 4)),
              numbered("Label_SX_%d", 0, 4)),
         {}},
        {"reward.csb",
         join(join(join({"Button_lingqu", "Button_close"}, numbered("Button_day%d", 0, 6)), numbered("Label_day_%d", 0, 6)),
              numbered("Image_T_%d", 0, 6)),
         {}},
    };
    return table;
}

// The kind of widget a name promises the screen that looks it up.
bool hasPromisedKind(const std::string& name, Widget* w) {
    // rfind with position 0 can match only at the very start, so this is a prefix test that
    // doesn't search the rest of the name.
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    // Three spellings count as buttons, and menuStar is a button without any such prefix. The
    // dynamic_cast also accepts classes derived from the one named.
    if (starts("Button_") || starts("But_") || starts("but_") || name == "menuStar") return dynamic_cast<Button*>(w) != nullptr;
    if (starts("Label_")) return dynamic_cast<Text*>(w) != nullptr;
    if (starts("ProgressBar_")) return dynamic_cast<LoadingBar*>(w) != nullptr;
    if (starts("ScrollView_")) return dynamic_cast<ScrollView*>(w) != nullptr;
    // Names with no promised kind, such as Image_24 or img_up, pass with any widget.
    return true;
}

// Image files a tree names (sheet frames are checked by the content checker with the sheets).
void collectFiles(Node* node, std::vector<std::string>& out) {
    // A picture that isn't a file of its own is skipped here, because its name would not be found
    // as a file.
    auto add = [&](const PictureSource& p) {
        if (p.kind == PictureSource::Kind::File) out.push_back(p.name);
    };
    // These are separate ifs and not a chain, so a node that is of more than one of these kinds
    // gives a picture for each.
    if (auto* b = dynamic_cast<Button*>(node)) add(b->normalPicture());
    if (auto* i = dynamic_cast<ImageView*>(node)) add(i->picture());
    if (auto* l = dynamic_cast<LoadingBar*>(node)) add(l->picture());
    if (auto* p = dynamic_cast<Layout*>(node)) add(p->backgroundImage());
    for (const auto& child : node->children()) collectFiles(child.get(), out);
}

// Counts the root as well as everything below it. A plain node with the same name doesn't count,
// since the lookup returns widgets, but its children are still searched.
int countNamed(Node* node, const std::string& name) {
    int n = node->name() == name && dynamic_cast<Widget*>(node) ? 1 : 0;
    for (const auto& child : node->children()) n += countNamed(child.get(), name);
    return n;
}

// The folder is taken from the source tree, so the scan sees the layouts as they are committed
// there.
std::filesystem::path layoutFolder() { return std::filesystem::path(ZOMBIE_SOURCE_DIR) / "content" / "Zom"; }

} // namespace

TEST_F(UiTest, EveryShippedLayoutLoadsAndItsPicturesExist) {
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(layoutFolder())) {
        std::string ext = entry.path().extension().string();
        if (ext != ".csb" && ext != ".json") continue;
        ++layouts;
        std::string name = "Zom/" + entry.path().filename().string();
        Widget* root = LayoutReader::get().load(name);
        // A layout that fails to load ends the test, because nothing below can run without a root.
        // Missing pictures are only expected, so one run lists them all.
        ASSERT_NE(root, nullptr) << name << ": " << LayoutReader::get().lastError();
        std::vector<std::string> files;
        collectFiles(root, files);
        for (const std::string& f : files) EXPECT_TRUE(Director::get().resources().exists(f)) << name << " names " << f;
    }
    // Compares numbers, not names: with 27 rows in the table, a 28th layout file fails here until
    // it gets a row. A row whose file is gone is named by the next test, which loads each row.
    EXPECT_EQ(layouts, int(expectations().size())) << "a layout without expectations, or one missing";
}

TEST_F(UiTest, EveryScreenFindsTheWidgetsItLooksUp) {
    for (const Expected& e : expectations()) {
        SCOPED_TRACE(e.file);
        std::string path = std::string("Zom/") + e.file;
        // 31 characters plus the closing zero fill the 32 bytes. "Zom/" takes four of them, which
        // leaves 27 for the file name with its extension.
        EXPECT_LE(path.size(), 31u) << "the game formats the path into a 32-byte buffer";
        Widget* root = LayoutReader::get().load(path);
        ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
        for (const std::string& name : e.widgets) {
            Widget* w = root->seekWidgetByName(name);
            EXPECT_NE(w, nullptr) << "no widget " << name;
            // A missing widget has already been reported above; the guard keeps the loop going to
            // the remaining names without touching null.
            if (w) {
                EXPECT_TRUE(hasPromisedKind(name, w)) << name << " is a " << w->widgetType();
            }
            // Zero passes here, so an absent widget is reported once and not twice.
            EXPECT_LE(countNamed(root, name), 1) << name << " twice: the screen would find only the first";
        }
        for (const std::string& a : e.animations) {
            // Must come before the lookup, which goes through this pointer.
            ASSERT_NE(root->layoutAnimation(), nullptr);
            EXPECT_TRUE(root->layoutAnimation()->hasAnimation(a)) << "no animation " << a;
        }
    }
}

// A player on the keyboard or the gamepad starts every popup on its main action, and every popup
// that can be closed closes with the back key.
TEST_F(UiTest, EveryPopupNamesWhereTheFocusStartsAndTheClosableOnesTheirWayBack) {
    // Those a player must answer: a defeat, a result, the end of a run, a talk, the tutorial, the
    // loading screen's start.
    const std::set<std::string> noWayBack = {"fuhuo.csb",     "result.csb",    "failure.csb", "xinjiesuan.csb",
                                             "talklayer.csb", "helplayer.csb", "loading.csb"};
    int popups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(layoutFolder())) {
        std::string file = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        if (ext != ".csb" && ext != ".json") continue;
        Widget* root = LayoutReader::get().load("Zom/" + file);
        ASSERT_NE(root, nullptr) << file;
        Size s = root->contentSize();
        // A popup is told by its root: it takes touches and covers the whole 854 by 480 screen. A
        // root that fails any of these is a plain screen or a small overlay and is left out.
        if (!root->isTouchEnabled() || s.width < 854 || s.height < 480) continue;  // not a popup
        int buttons = 0, starts = 0, backs = 0;
        // Held in a std::function captured by reference, because the lambda has to call itself.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* w = dynamic_cast<Widget*>(n)) {
                // Comparisons and flags add as 0 or 1. Focus roles are counted on any widget, not
                // just on buttons, so a role on a panel counts too.
                buttons += w->widgetType() == "Button";
                starts += w->isFocusStart();
                backs += w->isFocusBack();
            }
            for (const auto& child : n->children()) walk(child.get());
        };
        walk(root);
        if (buttons == 0) continue;  // shown for a while, nothing to press
        ++popups;
        EXPECT_EQ(starts, 1) << file << ": one widget marked \"focus\": \"start\"";
        // For the files in the set nothing is asked about a way back, so having one there is not
        // an error either.
        if (!noWayBack.count(file)) {
            EXPECT_EQ(backs, 1) << file << ": one widget marked \"focus\": \"back\"";
        }
    }
    // Guards the filters above. If the roots lost their touch flag or changed size, the loop would
    // skip them all and pass without having checked anything.
    EXPECT_GE(popups, 15);
}

// Positions the screens read or set are in screen coordinates, so those widgets sit right under
// the root (which the screens place at the origin).
TEST_F(UiTest, WidgetsWhosePositionsTheScreensUseSitUnderTheRoot) {
    // One row for each widget whose position a screen uses; a layout with several such widgets has
    // several rows.
    struct Case { const char* file; const char* widget; } cases[] = {
        {"fuhuo.csb", "Button_15"}, {"result.csb", "Button_close"}, {"talklayer.csb", "Button_Talk"},
        {"helplayer.csb", "Button_Talk"}, {"helplayer.csb", "Button_pen"}, {"gun_detail.csb", "Image_15"},
        {"newhouse.csb", "Button_18"}, {"newhouse.csb", "Button_1"}, {"newhouse.csb", "Button_2"},
    };
    for (const Case& c : cases) {
        Widget* root = LayoutReader::get().load(std::string("Zom/") + c.file);
        ASSERT_NE(root, nullptr);
        Widget* w = root->seekWidgetByName(c.widget);
        ASSERT_NE(w, nullptr) << c.file << " " << c.widget;
        // It must be a direct child, since a position is relative to the parent. In a panel whose
        // corner is at (100, 50), a button at (20, 10) would show at (120, 60), and a screen using
        // its position as screen coordinates would be off by the panel's offset.
        EXPECT_EQ(w->parent(), root) << c.file << " " << c.widget;
    }
}
