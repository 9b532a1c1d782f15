// The texts' checker run as the content engineers run it, `zombie-content texts DIR`, on a copy of
// the shipped content with one thing spoilt: a language missing, a text too long for its button, a
// map's line changed without the table, a layout text without a key, a title over its button's
// icon, a caption wider than its card or running into the one beside it. Each is said, naming the key
// and the language (and the overflow in pixels), and fails the check.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Said {
    int status = -1;
    std::string text;
};

Said runTexts(const fs::path& dir) {
    std::string command = std::string(ZOMBIE_CONTENT_TOOL) + " texts '" + dir.string() + "' 2>/dev/null";
    Said said;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return said;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.text.append(buffer, n);
    int status = pclose(pipe);
    said.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return said;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TextsCopy : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("texts-check-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::copy(fs::path(ZOMBIE_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the first `from` in the copy's `file`; the test is wrong if the file does not hold it.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = readText(dir_ / file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(TextsCopy, TheShippedTextsAreWholeAndFit) {
    Said said = runTexts(dir_);
    if (said.status == 2 && said.text.find("cannot be laid out") != std::string::npos) GTEST_SKIP() << said.text;
    EXPECT_EQ(said.status, 0) << said.text;
    EXPECT_NE(said.text.find("texts are in the table and fit"), std::string::npos) << said.text;
}

TEST_F(TextsCopy, EachSpoiltTextIsSaidWithItsKeyAndLanguage) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* said;
    };
    const Case cases[] = {
        {"a key without its English", "text/strings.json", R"("set.Label_title": {"zh": "设置", "en": "Settings"})",
         R"("set.Label_title": {"zh": "设置"})", "text \"set.Label_title\" has no en"},
        {"a title too long for its button", "text/strings.json", R"("en": "Cancel"})",
         R"("en": "Cancel this purchase at once"})", "text \"buylei.Button_11\" in en does not fit Zom/buylei.csb's Button_11 ("},
        {"a talk changed in its map and not in the table", "tile/talk.tmx", "医院？那得穿过大半个城市。",
         "医院？那可远了。", "text \"tile/talk.tmx#4.str\" in zh is \"医院？那得穿过大半个城市。\" but tile/talk.tmx says"},
        {"a layout text with words and no key", "Zom/set.csb", R"("key": "set.Label_title")", R"("text": "Setup")",
         "Zom/set.csb: text \"Label_title\" shows \"Setup\" without a key"},
        {"a title running into its button's icon", "text/strings.json", R"("en": "Revive"})",
         R"("en": "Revive by video"})", "text \"fuhuo.Button_16\" in en does not fit Zom/fuhuo.csb's Button_16 ("},
        {"a caption wider than its card", "text/strings.json", R"("en": "Meat Can"})", R"("en": "Canned Meat"})",
         "text \"beibao.Label_name0\" in en does not fit Zom/beibao.csb's Label_name0 in Button_0 ("},
        {"two captions side by side running into each other", "text/strings.json", R"("en": "Free Stick"})",
         R"("en": "Floating Joystick"})", "runs into Label_touch in Zom/set.csb ("},
        {"a key the table lacks", "Zom/set.csb", R"("key": "set.Label_title")", R"("key": "set.no_such_title")",
         "Label_title shows \"set.no_such_title\", a key the table lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::copy(fs::path(ZOMBIE_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
        replace(c.file, c.from, c.to);
        Said said = runTexts(dir_);
        if (said.status == 2 && said.text.find("cannot be laid out") != std::string::npos) GTEST_SKIP() << said.text;
        EXPECT_EQ(said.status, 1) << said.text;
        EXPECT_NE(said.text.find(c.said), std::string::npos) << said.text;
    }
    // The overflow is said in pixels.
    fs::remove_all(dir_);
    fs::copy(fs::path(ZOMBIE_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
    replace("text/strings.json", R"("en": "Cancel"})", R"("en": "Cancel this purchase at once"})");
    EXPECT_NE(runTexts(dir_).text.find(" px too wide)"), std::string::npos);
}

} // namespace
