// The "sheets" family: inFram.png/.plist and inFram_eff.png/.plist at the content root.
// Frames keep their full drawn size (no trimming), so anchors the game sets on them (the muzzle
// fire's (0.28, 0.47), the blasts' (0.5, 0.2)) land where the pictures were drawn for them.
#include "Family.h"
#include "kit/Files.h"
#include "kit/Sheet.h"
#include "sheets/Frames.h"

#include "fx/Fx.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {

// Gathers item and effect frames into two lists and turns each into a packed image with a plist
// describing it. makeSheets fills the lists and hands each to writeSheet, which gives up its
// pictures to the packer. The optional contact board scales the same frames into a labelled grid,
// so it has to be drawn while the list still holds them.
artkit::Canvas contactSheet(const FrameList& list, int columns, int cell) {
    // Rounds up, so 25 frames in 12 columns give (25 + 11) / 12 = 3 rows; an empty list gives 0.
    int rows = (static_cast<int>(list.frames.size()) + columns - 1) / columns;
    artkit::Canvas board(columns * cell, rows * (cell + 14));
    board.clear(artkit::Rgba::hex("#6d6f66"));
    for (size_t i = 0; i < list.frames.size(); ++i) {
        const auto& [name, pic] = list.frames[i];
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + 14);
        board.rect(cx + 1, cy + 1, cell - 2, cell - 2, artkit::Rgba::hex("#585a52"));
        // Shrinks to leave a 2-pixel margin but never enlarges: in a 96-pixel cell, a 184x92
        // picture gets 92 / 184 = 0.5.
        double s = std::min(1.0, std::min((cell - 4.0) / pic.width(), (cell - 4.0) / pic.height()));
        cairo_t* cr = board.cr();
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - pic.width() * s) / 2, cy + (cell - pic.height() * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string label = name.substr(0, name.size() - 4);
        artfx::text(board, label, cx + cell / 2.0, cy + cell + 11, 10, artkit::Rgba::hex("#f0f0e8"), artkit::Rgba{}, 0,
                    false);
    }
    return board;
}

namespace {

bool writeSheet(const Context& ctx, const std::string& name, FrameList&& list) {
    // ARTGEN_CONTACT=<dir> also writes <dir>/<name>_contact.png to look at.
    if (const char* dir = std::getenv("ARTGEN_CONTACT")) {
        // Must precede the loop below, which moves the pictures out of the list.
        artkit::Canvas board = contactSheet(list, 12, 96);
        board.savePng(artkit::joinPath(dir, name + "_contact.png"));
    }
    artkit::Sheet sheet;
    for (auto& [frame, picture] : list.frames) sheet.add(frame, std::move(picture), false);
    if (!sheet.pack(2, 4096)) return false;
    std::string png = name + ".png";
    // The chain stops at the first failure, so the plist is written only after its image has been
    // saved.
    return artkit::ensureParentDir(ctx.path(png)) && sheet.savePng(ctx.path(png)) &&
           artkit::writeTextFile(ctx.path(name + ".plist"), sheet.plistText(png));
}

}  // namespace

bool makeSheets(const Context& ctx) {
    FrameList items, effects;
    addItemFrames(items);
    addEffectFrames(effects);
    std::printf("  inFram: %zu frames, inFram_eff: %zu frames\n", items.frames.size(), effects.frames.size());
    return writeSheet(ctx, "inFram", std::move(items)) && writeSheet(ctx, "inFram_eff", std::move(effects));
}

}  // namespace artgen
