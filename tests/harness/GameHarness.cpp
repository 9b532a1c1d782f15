#include "tests/harness/GameHarness.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/text/StringTable.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameLanguage.h"
#include "game/app/GameOpenInit.h"
#include "game/app/GameOpenInit.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/data/GameProgress.h"
#include "game/data/InitGame.h"
#include "game/data/ProgressStore.h"
#include "game/data/XmlCache.h"
#include "game/player/GameUILayer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace harness {
namespace {

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zombie-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer, and it returns a
    // pointer into that buffer; the name is copied out before the buffer goes. Failure gives an
    // empty string.
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

eng::Vec2 centreOf(const eng::Widget* widget) {
    eng::Size size = widget->contentSize();
    return widget->convertToWorldSpace({size.width / 2, size.height / 2});
}

} // namespace

GameHarness::GameHarness(const std::string& contentDir, long seed)
    : contentDir_(contentDir.empty() ? std::string(ZOMBIE_CONTENT_DIR) : contentDir), saveDir_(makeTempDir()), seed_(seed),
      clock_(game::LocalDate{12, 20}) {
    resetProcessState();
    game::setGameClock(&clock_);
    eng::Director::get().resources().setRoot(contentDir_);
}

GameHarness::~GameHarness() {
    resetProcessState();
    // The game holds only the address of clock_, which dies with this object.
    game::setGameClock(nullptr);
    game::closeProgressStore();  // let go of the temporary file before removing it
    eng::Director::get().resources().setRoot(ZOMBIE_CONTENT_DIR);
    std::error_code ignored;
    // An empty name means no folder was made. The error_code overload reports a failed removal
    // without throwing out of the destructor.
    if (!saveDir_.empty()) std::filesystem::remove_all(saveDir_, ignored);
}

void GameHarness::resetProcessState() {
    game::resetProgress();  // a new process: only what was saved comes back
    eng::Director::get().reset();
    game::forgetPreload();  // the director just dropped the sprite frames the preload added
    *game::Singleton<game::Global>::instance() = game::Global();
    game::GAME_PAUSE = 1;
    game::n_pausum_Idx = 0;
    game::temp = 0;  // the HUD's clocks carry over from battle to battle, not from test to test
    game::temp_hp = 0;
    game::clearQuitRequest();
    game::MOUNT_MUSIC = 1;
    game::MOUNT_SOUND = 1;
    game::MOUNT_Touch = 1;
    game::MOUNT_FullScreen = 0;
    game::Game_LEVEL = 1;
    game::b_EveryAuto = true;  // a launch opens the daily reward by itself once
    game::b_EveryDay_Open = false;  // the day bookkeeping at start-up decides it
    game::n_OnlyData = 0;  // the director's reset dropped the preloaded sheets: preload again
    game::PlayName.clear();
}

namespace {
// Content made for a test seldom carries a string table; its screens then read the game's own.
void borrowGameTexts(const std::string& language) {
    eng::StringTable& table = eng::StringTable::shared();
    if (!table.languages().empty()) return;
    std::ifstream in(std::string(ZOMBIE_CONTENT_DIR) + "/" + game::kStringTableFile, std::ios::binary);
    std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error;
    if (table.parse(document, game::kStringTableFile, error)) table.setLanguage(language);
}
} // namespace

bool GameHarness::boot(game::LaunchOptions options) {
    if (options.contentDir.empty()) options.contentDir = contentDir_;
    if (options.saveDir.empty()) options.saveDir = saveDir_;
    if (options.seed == 0) options.seed = seed_;
    options.headless = true;
    // The tests were written against the game's Chinese texts; a test of another language, or of
    // the system's, says so.
    if (options.language.empty() && options.systemLocales.empty()) options.language = "zh";
    game::AppDelegate app(options);
    bool started = app.applicationDidFinishLaunching();
    borrowGameTexts(options.language);
    return started;
}

bool GameHarness::bootData() {
    game::resetProgress();  // a new start remembers only what was saved
    eng::gameRandom().seed48(seed_);
    if (!game::openProgressStore(saveDir_)) return false;
    game::startLanguage("zh", {});
    borrowGameTexts("zh");
    game::InitGame();
    return true;
}

bool GameHarness::restart(game::LaunchOptions options) {
    // saveDir_, seed_ and clock_ are left alone, so a date set before the restart is the one the
    // new launch sees.
    resetProcessState();
    return boot(options);
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::get().tick(eng::Director::kFrameInterval);
}

eng::Scene* GameHarness::scene() const { return eng::Director::get().runningScene(); }

std::string GameHarness::sceneName() const { return scene() ? scene()->className() : std::string(); }

eng::Widget* GameHarness::findWidget(const std::string& name) const {
    return scene() ? eng::Widget::seekWidgetByName(scene(), name) : nullptr;
}

// True means only that the widget was found. The touch goes to its centre, and a layer lying over
// it may take it.
bool GameHarness::tap(const std::string& name) {
    eng::Widget* widget = findWidget(name);
    if (!widget) return false;
    tapAt(centreOf(widget));
    return true;
}

void GameHarness::tapAt(eng::Vec2 point) {
    // Each gesture takes a new id, and its Began and Ended share it.
    int id = nextTouchId_++;
    eng::Director::get().postTouch(eng::TouchPhase::Began, id, point);
    step();
    eng::Director::get().postTouch(eng::TouchPhase::Ended, id, point);
    step();
}

void GameHarness::pressKey(const std::string& key) {
    eng::Director::get().postKey(key, true);
    // Press and release are both posted before the one frame runs.
    eng::Director::get().postKey(key, false);
    step();
}

bool GameHarness::tapAndDragOff(const std::string& name) {
    eng::Widget* widget = findWidget(name);
    if (!widget) return false;
    eng::Vec2 at = centreOf(widget);
    eng::Vec2 away{-1000, -1000};
    int id = nextTouchId_++;
    eng::Director& director = eng::Director::get();
    director.postTouch(eng::TouchPhase::Began, id, at);
    step();
    director.postTouch(eng::TouchPhase::Moved, id, away);
    director.postTouch(eng::TouchPhase::Ended, id, away);
    step();
    return true;
}

void GameHarness::seed(long seed) {
    // Kept as well as applied, so a later boot or bootData starts from the same seed.
    seed_ = seed;
    eng::gameRandom().seed48(seed);
}

} // namespace harness
