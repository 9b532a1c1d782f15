#include "frontends/CommandLine.h"

#include "engine/storage/KeyValueStore.h"
#include "frontends/SystemLocale.h"
#include "game/data/Clock.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Digits, with a minus sign at most: strtol would also take leading blanks and a plus sign, so
// " 5" and "+5" would pass for numbers a shell user never meant to type.
bool toLong(const std::string& text, long& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// CLI11 prefixes the option's name: "--frames: expects a whole number from 0 to ..., not "x"".
// The upper bound is that of the value the option fills, so nothing is cut down to fit.
CLI::Validator wholeNumber(long min, long max) {
    // The bounds are captured by value because the validator is kept in the option and runs after
    // this function has returned. Both bounds are themselves allowed.
    return CLI::Validator(
        [min, max](std::string& text) {
            long v = 0;
            if (toLong(text, v) && v >= min && v <= max) return std::string();
            return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" +
                   text + "\"";
        },
        "", "whole number");
}

// A folder named by the player: an empty name would quietly mean the default folder instead.
CLI::Validator folderName() {
    // Only emptiness is checked here, so a folder that does not exist passes.
    return CLI::Validator(
        [](std::string& text) {
            if (!text.empty()) return std::string();
            return std::string("expects a folder, not an empty name (leave the option out for the default)");
        },
        "", "folder");
}

// A file named by the player: an empty name would quietly mean no file at all.
CLI::Validator fileName() {
    return CLI::Validator(
        [](std::string& text) {
            if (!text.empty()) return std::string();
            return std::string("expects a file name, not an empty name (leave the option out to write none)");
        },
        "", "file");
}

// MMDD, a real day of the year.
CLI::Validator monthDay() {
    return CLI::Validator(
        [](std::string& text) {
            // The parsed date is thrown away; the option keeps the text as it was typed.
            game::LocalDate date;
            if (game::parseMonthDay(text, date)) return std::string();
            return "expects a day of the year as MMDD (0214 is 14 February), not \"" + text + "\"";
        },
        "", "month and day");
}

// Compares the extension in lower case, so "shot.PNG" passes. "shot" is refused, and so is a bare
// ".png", which the filesystem library takes as a name without an extension.
CLI::Validator pngName() {
    return CLI::Validator(
        [](std::string& text) {
            std::string ext = std::filesystem::path(text).extension().string();
            // The character is taken as unsigned because std::tolower is undefined for negative
            // values other than EOF.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (ext == ".png") return std::string();
            return "writes PNG pictures: give a file name ending in .png, not \"" + text + "\"";
        },
        "", "png name");
}

// Enemies to place in front of the soldier: "KIND[xN][,KIND[xN]...]".
CLI::Validator spawnOrders() {
    return CLI::Validator(
        [](std::string& text) {
            // These orders serve only to test the text; the option's own function parses it again
            // to fill the launch options.
            std::vector<game::SpawnOrder> orders;
            std::string error;
            return game::parseSpawnOrders(text, orders, error) ? std::string() : error;
        },
        "", "spawn orders");
}

// The layouts a designer can preview, from the repository's content.
std::string layoutNames() {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception, so a missing content folder does not stop the options from being described.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOMBIE_CONTENT_DIR) + "/Zom", ec))
        if (entry.path().extension() == ".csb") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the help text the same from run to run.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// One description of every option, used both to parse and to print --help.
void describe(CLI::App& app, CommandLine& out) {
    // An option given twice means its last value, as a shell user who appends one expects.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "print every option and what it does, then stop");
    app.add_flag("--headless", out.launch.headless,
                 "run with no window and no sound, then print a JSON report of how things stand");
    app.add_option("--frames", out.frames,
                   "how many frames of 1/60 s to play (headless default 600); the desktop game quits after them")
        ->type_name("N")
        ->check(wholeNumber(0, std::numeric_limits<long>::max()));
    app.add_option("--seed", out.launch.seed, "start the game's random generator from S (default 0)")
        ->type_name("S")
        ->check(wholeNumber(0, std::numeric_limits<long>::max()));
    app.add_option("--level", out.launch.level, "go straight into level L's battle, past the title")
        ->type_name("L")
        ->check(wholeNumber(1, std::numeric_limits<int>::max()));
    app.add_option("--input", out.inputScript,
                   "feed the input script FILE (touches, keys and taps by widget name, frame by frame)")
        ->type_name("FILE");
    app.add_option("--record", out.record, "write the run's input to FILE as an input script that --input replays")
        ->type_name("FILE")
        ->check(fileName());
    app.add_option("--content", out.launch.contentDir, "read the game's content from DIR (default: this repository's content/)")
        ->type_name("DIR")
        ->check(folderName());
    app.add_option("--save-dir", out.launch.saveDir, "keep saved progress in DIR (default: the per-user data folder)")
        ->type_name("DIR")
        ->check(folderName());
    app.add_option("--date", out.launch.date,
                   "the day the once-a-day bookkeeping sees, as MMDD (default: today on this computer)")
        ->type_name("MMDD")
        ->check(monthDay());
    app.add_option("--screenshot", out.screenshot,
                   "save the last frame as a PNG picture (headless: drawn offscreen, no display needed)")
        ->type_name("FILE.png")
        ->check(pngName());
    app.add_option_function<std::string>(
           "--spawn",
           [&out](const std::string& text) {
               std::string error;
               game::parseSpawnOrders(text, out.launch.spawn, error);
           },
           "once the battle starts, place N awake enemies of each KIND (0-10) 250 to 650 px to the soldier's "
           "right, counted for no screen, 300 in all at most: 0x3,8 is three walkers and the boss")
        ->type_name("KIND[xN],...")
        ->check(spawnOrders());
    app.add_option("--lang", out.launch.language,
                   "show the texts in this language for the run: en or zh (default: as chosen in the settings, "
                   "else the system's)")
        ->type_name("en|zh")
        ->check(CLI::IsMember({"en", "zh"}));
    app.add_flag("--autoplay", out.autoplay,
                 "the bot plays the battle (with --level) with the player's own controls, until it is won or lost");
    app.add_option("--campaign", out.campaign,
                   "the bot plays N battles in a row from the title, through the hub, on one save")
        ->type_name("N")
        ->check(wholeNumber(1, 100000));
    app.add_flag("--ui", out.ui, "the headless report lists the touchable widgets on screen, under \"ui\", and the texts shown, "
                 "under \"texts\"");
    app.add_option("--preview-layout", out.launch.previewLayout,
                   "show one UI layout alone, named with or without .csb: " + layoutNames())
        ->type_name("NAME");
}

// True when `file` would sit in `folder` or below it, however either is spelled (relative, with
// "..", through a link).
bool insideFolder(const std::string& file, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path where = fs::weakly_canonical(fs::absolute(file, ec), ec);
    fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    auto part = where.begin();
    for (const fs::path& step : root) {
        if (step.empty()) continue;  // a trailing slash
        if (part == where.end() || *part != step) return false;
        ++part;
    }
    return true;
}

// What the game writes on request never lands in the save folder: a recording or a picture there
// could take the place of the progress, or of the copies the game keeps beside it.
bool keepsOutOfSaveFolder(const CommandLine& out, std::string& error) {
    std::string saveDir = out.launch.saveDir.empty() ? eng::KeyValueStore::defaultSaveDir() : out.launch.saveDir;
    for (auto [option, file] : {std::pair<const char*, const std::string*>{"--record", &out.record},
                                {"--screenshot", &out.screenshot}}) {
        if (file->empty() || !insideFolder(*file, saveDir)) continue;
        error = std::string(option) + ": \"" + *file + "\" is inside the save folder " + saveDir +
                ", where the game keeps the progress; write it somewhere else";
        return false;
    }
    return true;
}

} // namespace

const char* commandLineUsage() { return "run zombie --help to see every option\n"; }

std::string commandLineHelp() {
    // The options hold references to these fields, so the scratch object is declared before the
    // app and outlives it.
    CommandLine scratch;
    CLI::App app("Dead Street: the desktop game, or with --headless the simulator.", "zombie");
    describe(app, scratch);
    app.footer("\nAn input script has one event a line, in design coordinates (854 x 480, y up):\n"
               "  <frame> touch-begin|touch-move|touch-end|touch-cancel <id> <x> <y>\n"
               "  <frame> key-down|key-up <key>\n"
               "  <frame> tap <widget name>\n"
               "The README's simulator section lists the keys and every field of the report.");
    return app.help();
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    CLI::App app("Dead Street", "zombie");
    describe(app, out);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.help = true;
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 says "--frames: 1 required N missing"; say it as plainly as the rest.
        std::string what = e.what();
        auto colon = what.find(':');
        error = colon != std::string::npos && what.find("missing") != std::string::npos ? what.substr(0, colon) + " needs a value"
                                                                                        : what;
        return false;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    if (out.help) return true;
    out.launch.systemLocales = systemLocales();
    if (out.autoplay && out.launch.level <= 0 && out.campaign <= 0) {
        error = "--autoplay plays one battle: name its level with --level L (--campaign N plays from the title)";
        return false;
    }
    return keepsOutOfSaveFolder(out, error);
}

