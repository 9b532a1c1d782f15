// The zombie-content tool, run as a user runs it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#ifdef ZOMBIE_CONTENT_TOOL

namespace {

// What one run of the tool left behind. The exit code stays -1 when the tool could not be started
// or did not exit normally, which matches none of the codes expected below.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

// Runs the tool through the shell and waits for it to end. Pass withStderr as false when the
// output will be parsed as JSON, since a warning mixed into it would break the parse; leave it on
// to check messages. The shell splits args at spaces, so a path inside it must not contain one.
ToolRun runTool(const std::string& args, bool withStderr = true) {
    std::string command = std::string(ZOMBIE_CONTENT_TOOL) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // Closed only after reading to the end: closing earlier could kill a tool that is still
    // writing, and its real exit code would be lost.
    int status = pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, so a run ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string kData = ZOMBIE_TEST_DATA;

} // namespace

TEST(ContentTool, InspectPrintsWhatTheEngineReadAsJson) {
    ToolRun map = runTool("inspect " + kData + "/level.tmx", false);
    // Stops here on failure, because parse throws on text that is not JSON and would hide what the
    // tool said.
    ASSERT_EQ(map.exitCode, 0) << map.out;
    auto doc = nlohmann::json::parse(map.out);
    EXPECT_EQ(doc["kind"], "tmx");
    EXPECT_EQ(doc["properties"]["bg"], 3);
    const auto& top = doc["objectGroups"][0];
    EXPECT_EQ(top["name"], "mashTop");
    EXPECT_EQ(top["objects"][0]["name"], "screen");
    EXPECT_EQ(top["objects"][0]["y"], 28.0);  // 128 - 60 - 40
    EXPECT_EQ(top["objects"][0]["type"], "lock");

    ToolRun sheet = runTool("inspect " + kData + "/sheet_v2.plist", false);
    ASSERT_EQ(sheet.exitCode, 0) << sheet.out;
    doc = nlohmann::json::parse(sheet.out);
    EXPECT_EQ(doc["kind"], "sprite-sheet");
    EXPECT_EQ(doc["frameCount"], 5);
    EXPECT_EQ(doc["texture"]["width"], 128);
    EXPECT_EQ(doc["texture"]["premultipliedAlpha"], false);

    ToolRun fx = runTool("inspect " + kData + "/fx/smoke.plist", false);
    ASSERT_EQ(fx.exitCode, 0) << fx.out;
    doc = nlohmann::json::parse(fx.out);
    EXPECT_EQ(doc["kind"], "particles");
    EXPECT_EQ(doc["emissionRate"], 20.0);
    EXPECT_EQ(doc["blend"]["additive"], true);
}

TEST(ContentTool, InspectReadsASkeletonWithTheAtlasGivenWithAtlas) {
    // The skeleton alone in a folder, its atlas elsewhere under another name.
    const std::string dir = ::testing::TempDir() + "inspect_atlas";
    // Borrows the spine tests' data by climbing two folders up from this suite's own.
    const std::string spine = kData + "/../../spine/data";
    // Renaming man.json to hero.json breaks the name match with man.atlas, so the tool cannot find
    // the atlas without being told. With -p and an overwriting cp the test can run again in the
    // same temp folder.
    ASSERT_EQ(std::system(("mkdir -p " + dir + " && cp " + spine + "/man.json " + dir + "/hero.json").c_str()), 0);

    ToolRun alone = runTool("inspect " + dir + "/hero.json");
    EXPECT_EQ(alone.exitCode, 1) << alone.out;
    // Without the option the tool looks for an atlas named after the skeleton, and the message has
    // to name that file.
    EXPECT_NE(alone.out.find("hero.atlas"), std::string::npos) << alone.out;

    ToolRun given = runTool("inspect " + dir + "/hero.json --atlas " + spine + "/man.atlas", false);
    ASSERT_EQ(given.exitCode, 0) << given.out;
    nlohmann::json doc = nlohmann::json::parse(given.out);
    EXPECT_EQ(doc["kind"], "skeleton");
    EXPECT_NE(doc["atlas"]["path"].get<std::string>().find("/man.atlas"), std::string::npos);
    EXPECT_GT(doc["atlas"]["regions"].get<int>(), 0);
    EXPECT_FALSE(doc["bones"].empty());

    ToolRun missing = runTool("inspect " + dir + "/hero.json --atlas " + dir + "/gone.atlas");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("gone.atlas: cannot be read (the atlas given with --atlas)"), std::string::npos) << missing.out;
    // A wrong use of the option exits with 2, whereas the unreadable atlas above exits with 1.
    ToolRun notSkeleton = runTool("inspect " + kData + "/level.tmx --atlas " + spine + "/man.atlas");
    EXPECT_EQ(notSkeleton.exitCode, 2);
    EXPECT_NE(notSkeleton.out.find("--atlas is for skeletons"), std::string::npos) << notSkeleton.out;
}

TEST(ContentTool, InspectSaysWhichPicturesWereExportedPremultiplied) {
    const std::string desktop = kData + "/../../desktop/data";
    ToolRun sheet = runTool("inspect " + desktop + "/soft-pma.plist", false);
    ASSERT_EQ(sheet.exitCode, 0) << sheet.out;
    EXPECT_EQ(nlohmann::json::parse(sheet.out)["texture"]["premultipliedAlpha"], true);

    ToolRun pma = runTool("inspect " + desktop + "/soft.json --atlas " + desktop + "/soft-pma.atlas", false);
    ASSERT_EQ(pma.exitCode, 0) << pma.out;
    // For an atlas the field is a list of picture names, while a sprite sheet with its single
    // texture has a plain true or false.
    EXPECT_EQ(nlohmann::json::parse(pma.out)["atlas"]["premultipliedAlpha"], nlohmann::json::array({"soft-pma.png"}));
    ToolRun straight = runTool("inspect " + desktop + "/soft.json", false);
    ASSERT_EQ(straight.exitCode, 0) << straight.out;
    // With no premultiplied picture the key is left out altogether, so readers of the JSON must
    // test for it first.
    EXPECT_FALSE(nlohmann::json::parse(straight.out)["atlas"].contains("premultipliedAlpha"));
}

TEST(ContentTool, BrokenOrUnknownFilesExitNonZeroNamingTheFile) {
    struct Case {
        const char* file;
        int exitCode;
        const char* said;
    };
    // Code 1 is for a file that cannot be read or is broken, 2 for a request the tool does not
    // handle. The particle case is a .plist that exists but fits no inspector, so it gets 2; the
    // number after a truncated file's name is the line where reading stopped.
    const Case cases[] = {
        {"truncated.tmx", 1, "truncated.tmx:36: broken XML"},
        {"truncated.plist", 1, "truncated.plist:44: broken XML"},
        {"fx/notparticles.plist", 2, "no inspector reads this kind of file"},
        {"missing.tmx", 1, "missing.tmx: cannot be read"},
    };
    for (const Case& c : cases) {
        ToolRun run = runTool("inspect " + kData + "/" + c.file);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << ": " << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.file << ": " << run.out;
    }
    // An unknown command counts as wrong use too, hence 2.
    EXPECT_EQ(runTool("frobnicate").exitCode, 2);
}

#endif
