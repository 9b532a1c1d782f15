/*
 * Checks the two ways input enters: live touches sent through the director to listeners on nodes,
 * and InputScript, which turns text into timed events and back. The touch tests register handlers
 * that write to one shared log, post touches, run a tick and compare the log's order, which shows
 * who was asked first and who owned the touch. The script tests need no director; they feed
 * parse() or load() good and bad input and look for the telling words in the error.
 */
#include "EngineTestSupport.h"

#include "engine/input/InputScript.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace eng;

namespace {
// Makes listeners that all write to one log, so the order between them can be compared. The
// handlers keep a pointer to the recorder, which must therefore stay in place as long as they can
// be called; the name is copied into each.
struct Recorder {
    std::vector<std::string> log;
    TouchHandlers handlers(const std::string& who, bool claim) {
        TouchHandlers h;
        // The returned claim decides ownership: true takes the touch and its later phases, false
        // passes it on to the next listener.
        h.began = [this, who, claim](const Touch& t) { log.push_back(who + ":began" + std::to_string(t.id)); return claim; };
        h.moved = [this, who](const Touch& t) { log.push_back(who + ":moved" + std::to_string(t.id)); };
        h.ended = [this, who](const Touch& t) { log.push_back(who + ":ended" + std::to_string(t.id)); };
        h.cancelled = [this, who](const Touch& t) { log.push_back(who + ":cancelled" + std::to_string(t.id)); };
        return h;
    }
};
} // namespace

TEST_F(EngineTest, TouchesAreOfferedFrontToBackAndOwnedByTheClaimer) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* hidden = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 5);
    scene->addChild(hidden, 10);
    hidden->setVisible(false);
    Recorder r;
    auto& events = Director::get().eventDispatcher();
    events.addTouchListener(back, r.handlers("back", true));
    // The front node is asked first and declines, so the back one gets the touch and its later
    // phases. The hidden node has the highest z and would claim, but is not asked.
    events.addTouchListener(front, r.handlers("front", false));
    events.addTouchListener(hidden, r.handlers("hidden", true));

    Director::get().postTouch(TouchPhase::Began, 0, {10, 10});
    Director::get().postTouch(TouchPhase::Moved, 0, {12, 10});
    Director::get().postTouch(TouchPhase::Ended, 0, {12, 10});
    Director::get().postTouch(TouchPhase::Moved, 0, {14, 10});  // over: nobody hears it
    tick();
    EXPECT_EQ(r.log, (std::vector<std::string>{"front:began0", "back:began0", "back:moved0", "back:ended0"}));
}

// Nested nodes of negative, zero and positive z, ties of z, a node reordered after the others
// and one with two listeners: a touch is offered to them in the reverse of the order they draw
// in (as the scene draws them), and never to a node outside the scene.
TEST_F(EngineTest, TouchesFollowTheDrawingOrderThroughNestedZOrders) {
    // The scene is index 0, so a node's index is also the name it logs under.
    std::vector<Node*> nodes{scene};
    const int zs[] = {0, -2, 3, 0, -1, 1, 0, -3, 2, 0, 0, -1};
    for (int i = 0; i < 36; ++i) {
        Node* n = Node::create();
        // Each under one of the nodes made before it: trees of several depths and fan-outs.
        nodes[std::size_t(i * 7 % int(nodes.size()))]->addChild(n, zs[i % 12]);
        nodes.push_back(n);
    }
    nodes[5]->setLocalZOrder(0);  // moves behind its equal-z siblings' later arrivals
    nodes[9]->setLocalZOrder(-5);
    RefPtr<Node> outside = Node::create();
    outside->addChild(Node::create());
    Recorder r;
    auto& events = Director::get().eventDispatcher();
    // Every listener declines, so a single touch travels through all of them and the log holds the
    // full order.
    for (std::size_t i = 1; i < nodes.size(); ++i) events.addTouchListener(nodes[i], r.handlers(std::to_string(i), false));
    events.addTouchListener(nodes[12], r.handlers("12-later", false));
    events.addTouchListener(outside.get(), r.handlers("outside", false));
    Director::get().postTouch(TouchPhase::Began, 0, {10, 10});
    tick();

    std::vector<Node*> drawn;
    // The expected order comes from the scene's own drawing list read backwards, so the test holds
    // no second copy of the sorting rule.
    scene->collectInDrawOrder(drawn);
    std::vector<std::string> expected;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        std::size_t i = std::size_t(std::find(nodes.begin(), nodes.end(), *it) - nodes.begin());
        if (i == 0) continue;
        // The listener added later to the same node is asked before the earlier one, in keeping
        // with the reversed order.
        if (i == 12) expected.push_back("12-later:began0");
        expected.push_back(std::to_string(i) + ":began0");
    }
    EXPECT_EQ(r.log, expected);
}

TEST_F(EngineTest, TwoTouchesAtOnceGoToTheirOwnListeners) {
    Node* stick = Node::create();
    Node* fire = Node::create();
    scene->addChild(stick);
    scene->addChild(fire);
    Recorder r;
    auto& events = Director::get().eventDispatcher();
    // Each claims only touches on its half of the screen.
    TouchHandlers left = r.handlers("stick", true), right = r.handlers("fire", true);
    // Only began is replaced; the other handlers from the recorder stay. A refusal is not logged,
    // so each touch shows up once, under its claimer: x 100 goes to the stick, x 700 to fire.
    left.began = [&](const Touch& t) { if (t.location.x > 427) return false; r.log.push_back("stick:began" + std::to_string(t.id)); return true; };
    right.began = [&](const Touch& t) { if (t.location.x <= 427) return false; r.log.push_back("fire:began" + std::to_string(t.id)); return true; };
    events.addTouchListener(stick, left);
    events.addTouchListener(fire, right);
    Director::get().postTouch(TouchPhase::Began, 0, {100, 100});
    Director::get().postTouch(TouchPhase::Began, 1, {700, 100});
    Director::get().postTouch(TouchPhase::Moved, 0, {120, 100});
    Director::get().postTouch(TouchPhase::Cancelled, 1, {700, 100});
    tick();
    EXPECT_EQ(r.log, (std::vector<std::string>{"stick:began0", "fire:began1", "stick:moved0", "fire:cancelled1"}));
}

TEST(InputScript, ParsesEventsAndNamesTheBadLine) {
    InputScript script;
    std::string error;
    // The comment and the blank line give no events, which leaves three, and the key's name is
    // stored in lower case.
    ASSERT_TRUE(script.parse("# walk and shoot\n0 touch-begin 0 100 120\n5 key-down Right\n\n9 touch-end 0 100 120\n", error)) << error;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].key, "right");
    EXPECT_EQ(script.events()[2].frame, 9u);

    struct Case { const char* text; const char* mentions; } bad[] = {
        {"0 touch-begin 0 100\n", "line 1"},
        {"0 key-down right\nx key-up right\n", "line 2"},
        {"3 touch-wiggle 0 1 2\n", "touch-wiggle"},
        {"-1 key-down right\n", "line 1"},
        {"1 key-down right left\n", "unexpected"},
        {"1 tap\n", "widget name"},
        {"1 tap Button_5 Button_6\n", "unexpected"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(InputScript, KeysOutsideTheKnownOnesAreRefusedByName) {
    InputScript script;
    script.setKnownKeys({"right", "j"});
    std::string error;
    // "Right" passes although only "right" is listed, so the comparison ignores the capital.
    EXPECT_TRUE(script.parse("0 key-down Right\n1 key-up j\n", error)) << error;
    EXPECT_FALSE(script.parse("0 key-down right\n4 key-down rigth\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("\"rigth\""), std::string::npos) << error;
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsAScript) {
    InputScript script;
    std::string error;
    // The source directory stands in for any folder: it exists, so the refusal must come from its
    // type and not from a missing path.
    EXPECT_FALSE(script.load(ZOMBIE_SOURCE_DIR, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    // A device never ends: it is refused before a byte is read.
    EXPECT_FALSE(script.load("/dev/zero", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    // A script that starts well but goes on past 64 MiB (a sparse file: blank bytes that cost no disk).
    // Named for this process: suites of several checkouts may run side by side.
    const std::string big = ::testing::TempDir() + "zombie-huge-script-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(big, std::ios::binary | std::ios::trunc) << "0 key-down right\n";
    // 64 << 20 is 67108864 bytes, the largest size accepted; the extra byte puts the file just
    // over it.
    std::filesystem::resize_file(big, (std::uintmax_t(64) << 20) + 1);
    EXPECT_FALSE(script.load(big, error));
    EXPECT_NE(error.find("more than the 67108864 bytes"), std::string::npos) << error;
    // Exactly at the limit the size check must pass, so load() still fails, but for another reason
    // than the size.
    std::filesystem::resize_file(big, std::uintmax_t(64) << 20);
    EXPECT_FALSE(script.load(big, error));  // NUL bytes are not a script either, but the size passes
    EXPECT_EQ(error.find("bytes a script may have"), std::string::npos) << error;
    // The checks on this file are EXPECTs, which let the test go on after a failure, so the file
    // is removed either way.
    std::filesystem::remove(big);
}

TEST(InputScript, ControlBytesInAnErrorAreShownEscaped) {
    InputScript script;
    std::string error;
    // ESC [2J clears a terminal and BEL sounds it, so an error that echoed the raw bytes would act
    // on the screen of whoever prints it. They must appear as \x1B and \x07 in plain characters.
    EXPECT_FALSE(script.parse("1 wiggle\x1b[2J\x07\n", error));
    EXPECT_NE(error.find("wiggle\\x1B[2J\\x07"), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}

TEST(InputScript, WrittenEventsReadBackExactly) {
    // Two events share frame 3, so their order must survive as well as their contents. The
    // coordinates, such as 1/3 and 479.99997, are floats that a short decimal form would round to
    // a neighbouring value.
    std::vector<InputScript::Event> events(4);
    events[0].frame = 3;
    events[0].touchId = 0;
    events[0].location = {123.456789f, 0.1f};
    events[1].frame = 3;
    events[1].phase = TouchPhase::Cancelled;
    events[1].location = {1.0f / 3.0f, 479.99997f};
    events[2].frame = 90;
    events[2].kind = InputScript::Event::Key;
    events[2].key = "space";
    events[2].down = true;
    events[3].frame = 91;
    events[3].kind = InputScript::Event::Tap;
    events[3].key = "Button_27";
    std::string text;
    // format() gives the line without its end, so the newline is added here for parse() to tell
    // the events apart.
    for (const auto& e : events) text += InputScript::format(e) + "\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error << "\n" << text;
    // An ASSERT, because the loop below indexes both lists by the same number.
    ASSERT_EQ(script.events().size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& a = events[i];
        const auto& b = script.events()[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.down, b.down);
        EXPECT_EQ(int(a.phase), int(b.phase));
        EXPECT_EQ(a.location.x, b.location.x) << "bit for bit, or a replay drifts";
        EXPECT_EQ(a.location.y, b.location.y);
    }
}
