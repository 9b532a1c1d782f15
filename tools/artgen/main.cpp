// zombie-artgen: draws the game's pictures and writes its skeletons, sheets and atlases.
//
//   zombie-artgen <content-dir> [family...]               make all families, or the ones named
//   zombie-artgen preview <skeleton> <anim|setup> <time> <out.png> [--skin S] [--content DIR]
//   zombie-artgen list                                    the families
//
// Every family is one function in its own file. Output depends only on the code: no clocks,
// fixed seeds, so a second run rewrites identical bytes.
#include "Family.h"
#include "preview/Preview.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace artgen {
bool makeSkeletons(const Context&);
bool makeProps(const Context&);
bool makeInterface(const Context&);
bool makeSheets(const Context&);
bool makeSounds(const Context&);
bool makeParticles(const Context&);
bool makeBackgrounds(const Context&);
bool makePictures(const Context&);
}  // namespace artgen

namespace {

struct FamilyEntry {
    const char* name;
    artgen::Family make;
    const char* what;
};

// The generator's families, in the order they run. Add a line per family.
const FamilyEntry kFamilies[] = {
    {"skeletons", artgen::makeSkeletons, "soldier, companion and enemy skeletons (role/, enemy/)"},
    {"props", artgen::makeProps, "prop skeletons (prop/)"},
    {"interface", artgen::makeInterface, "interface skeletons (cosui/)"},
    {"sheets", artgen::makeSheets, "sprite sheets inFram and inFram_eff (effects, pickups, HUD pieces)"},
    {"sounds", artgen::makeSounds, "sound effects and music (sod/), synthesised; needs lame"},
    {"particles", artgen::makeParticles, "particle systems and their textures (duyan_1, heiyan, bg/ash, bg/embers)"},
    {"backgrounds", artgen::makeBackgrounds, "the five sceneries: tiles, foreground pieces and their skeletons (bg/)"},
    {"pictures", artgen::makePictures, "gun pictures and dialogue portraits (Zom/gun_*.png, Zom/talk_icon_*.png)"},
};

void usage() {
    std::fprintf(stderr,
                 "usage: zombie-artgen <content-dir> [family...]\n"
                 "       zombie-artgen preview <skeleton> <animation|setup> <time> <out.png> [--skin S] [--content DIR]\n"
                 "       zombie-artgen list\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    std::string first = argv[1];
    if (first == "list") {
        for (const FamilyEntry& f : kFamilies) std::printf("%-12s %s\n", f.name, f.what);
        return 0;
    }
    if (first == "preview") return artgen::runPreview(argc - 2, argv + 2);
    if (first == "-h" || first == "--help") {
        usage();
        return 0;
    }

    artgen::Context ctx{first};
    std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& w : wanted) {
        bool known = false;
        for (const FamilyEntry& f : kFamilies) known = known || w == f.name;
        if (!known) {
            std::fprintf(stderr, "zombie-artgen: no family \"%s\" (try: zombie-artgen list)\n", w.c_str());
            return 2;
        }
    }
    int failed = 0;
    for (const FamilyEntry& f : kFamilies) {
        bool run = wanted.empty();
        for (const std::string& w : wanted) run = run || w == f.name;
        if (!run) continue;
        std::printf("zombie-artgen: %s\n", f.name);
        std::fflush(stdout);
        if (!f.make(ctx)) {
            std::fprintf(stderr, "zombie-artgen: family %s failed\n", f.name);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
