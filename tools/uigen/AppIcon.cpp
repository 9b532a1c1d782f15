// The icon a phone shows for the installed browser game: a square of the title's dusk street with
// the skull emblem over it, kept inside the middle 80 % so a launcher may round or mask its edges.
#include "Pictures.h"

namespace uigen {

void drawAppIcon(Painter& p) {
    const double side = p.width();
    // The title backdrop as the title screen shows it, then its right-hand square (the sun and
    // the street lamp) scaled to the icon.
    Painter title(854, 480);
    drawTitleBackground(title);
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_scale(cr, side / 480.0, side / 480.0);
    cairo_set_source_surface(cr, cairo_get_target(title.cr()), -330, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // The 48-point skull drawn at 56 % of the side, centred.
    const double emblem = side * 0.56;
    cairo_save(cr);
    cairo_translate(cr, (side - emblem) / 2, (side - emblem) / 2);
    cairo_scale(cr, emblem / 48.0, emblem / 48.0);
    drawIconSkull(p);
    cairo_restore(cr);
}

} // namespace uigen
