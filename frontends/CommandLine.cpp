#include "frontends/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {
bool toLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
} // namespace

const char* commandLineUsage() {
    return "usage: zombie [--headless] [--frames N] [--seed S] [--input FILE] [--content DIR]\n"
           "              [--save-dir DIR] [--level L] [--screenshot FILE.png] [--preview-layout NAME]\n";
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto number = [&](long& into, long min) {
            std::string text;
            if (!value(text)) return false;
            if (!toLong(text, into) || into < min) {
                error = arg + " expects a whole number" + (min > 0 ? " of at least " + std::to_string(min) : "") +
                        ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        long level = 0;
        if (arg == "--headless") out.launch.headless = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--frames") { if (!number(out.frames, 0)) return false; }
        else if (arg == "--seed") { if (!number(out.launch.seed, 0)) return false; }
        else if (arg == "--level") { if (!number(level, 1)) return false; out.launch.level = int(level); }
        else if (arg == "--input") { if (!value(out.inputScript)) return false; }
        else if (arg == "--content") { if (!value(out.launch.contentDir)) return false; }
        else if (arg == "--save-dir") { if (!value(out.launch.saveDir)) return false; }
        else if (arg == "--screenshot") { if (!value(out.screenshot)) return false; }
        else if (arg == "--preview-layout") { if (!value(out.launch.previewLayout)) return false; }
        else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    return true;
}
