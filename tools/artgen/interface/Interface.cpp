// The "interface" family: the four interface skeletons in cosui/. The game loads each at scale
// 100 / N (louding 70, UIact 100, mission_act 60, bosscoming 100), so a skeleton drawn at N % of
// its on-screen size shows at full size.
//
// louding      a turning biohazard wheel for the loading screen, centred on its origin
// UIact        button highlights centred on the origin: act_1 pulse ring, act_2 bouncing arrow,
//              act_3 sparkle sweep
// mission_act  over the level map (origin bottom-left of the screen): act_3 a radar sweep across
//              the map with blinking danger marks; act_1 / act_2 the sweep alone, slower / faster
// bosscoming   the boss-arrival banner across the middle of the screen
#include "Family.h"
#include "skeletons/Motion.h"
#include "skeletons/Paint.h"

#include <cmath>

namespace artgen {

namespace {

const Rgba kAccent = hex("#ffb020");   // the interface's one action colour
const Rgba kDanger = hex("#d8281c");
const Rgba kPanel = hex("#14161a");

// Only adds the glyph outlines to the current path and leaves painting to the caller, so cel can
// treat lettering like any other shape.
void textPath(cairo_t* cr, const char* text, double x, double y, double size) {
    // Drawn y up: flip the glyphs back upright around the baseline.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres the visible ink, not the advance width: with width 100 and bearing 4 the pen starts
    // at -54 and the ink at -50. The font and size must be set before measuring.
    cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, 0);
    cairo_text_path(cr, text);
    // Restoring drops the flip but keeps the path, which is not part of cairo's saved state.
    cairo_restore(cr);
}

// Bones and artwork share one coordinate system with y up, so each dot's bone sits at the centre
// of its ellipse and scaling swells the dot in place.
bool makeLoading(const Context& ctx) {
    Rig rig("louding");  // drawn at 70 %
    rig.bone("root", "", 0, 0);
    rig.bone("wheel", "root", 0, 0);
    rig.bone("dot_1", "root", -24, -64);
    rig.bone("dot_2", "root", 0, -64);
    rig.bone("dot_3", "root", 24, -64);
    rig.part("wheel", "wheel", Box{-46, -46, 46, 46}, [](artkit::Canvas& c) {
        // Three crescents around a ring: the biohazard sign.
        for (int i = 0; i < 3; ++i) {
            // Angles 90, 210 and 330: one crescent points up, the other two down to the sides.
            double a = (90 + i * 120) * M_PI / 180;
            Pt p{std::cos(a) * 20, std::sin(a) * 20};
            cel(c, [p](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, p.x, p.y, 20, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
                // The inner arc runs the other way round so that the winding rule leaves a hole.
                // Its centre is 27 from the hub against 20 for the outer circle, so the crescent
                // is 13 thick near the hub and thins to nothing outside.
                cairo_arc_negative(cr, p.x * 1.35, p.y * 1.35, 14, 2 * M_PI, 0);
            }, kAccent, -0.25, 3, 3);
        }
        cel(c, [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 25, 2 * M_PI, 0);
        }, kAccent, -0.25, 2, 2.5);
        cel(c, ellipse({0, 0}, 7, 7), kPanel, 0, 0, 2.5);
    });
    for (int i = 1; i <= 3; ++i) {
        std::string n = "dot_" + std::to_string(i);
        double x = -24 + (i - 1) * 24;
        // x is captured by value, so each drawing function keeps its own position after the loop
        // moves on.
        rig.part(n, n, Box{x - 6, -70, x + 6, -58}, [x](artkit::Canvas& c) { cel(c, ellipse({x, -64}, 5, 5), kAccent, -0.2, 1, 2); });
    }
    for (const char* name : {"louding", "idle"}) {
        Motion m(rig, "louding", name);
        // Ends at -360, the same pose as 0, so the repeat has no jump.
        m.rot("wheel", {{0, 0}, {0.5, -180}, {1, -360}});
        for (int i = 1; i <= 3; ++i) {
            double p = (i - 1) * 0.2;
            // The dots peak one after another at 0.15, 0.35 and 0.55. The last one is back to 0.6
            // at 0.75; p + 0.35 must stay below 1 to keep the keys in order.
            m.scale("dot_" + std::to_string(i), {{0, 0.6, 0.6}, {p + 0.15, 1.4, 1.4}, {p + 0.35, 0.6, 0.6}, {1, 0.6, 0.6}});
        }
    }
    return rig.write(ctx.path("cosui"));
}

// The three highlights share one skeleton, and each act shows and moves just its own part.
bool makeUiAct(const Context& ctx) {
    Rig rig("UIact");
    rig.bone("root", "", 0, 0);
    rig.bone("ring", "root", 0, 0);
    rig.bone("arrow", "root", 0, 60);
    rig.bone("spark", "root", -50, 0);
    rig.part("ring", "ring", Box{-56, -56, 56, 56}, [](artkit::Canvas& c) {
        cel(c, [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 52, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 44, 2 * M_PI, 0);
        }, kAccent.withAlpha(0.85), -0.2, 2, 0);
    }, "default", "ring", false);
    rig.part("arrow", "arrow", Box{-22, 50, 22, 96}, [](artkit::Canvas& c) {
        // The tip is at (0, 50), the lowest point, so the arrow points down at the button.
        cel(c, poly({{-8, 96}, {8, 96}, {8, 72}, {20, 72}, {0, 50}, {-20, 72}, {-8, 72}}), kAccent, -0.25, 3);
    }, "default", "arrow", false);
    rig.part("spark", "spark", Box{-62, -30, -38, 30}, [](artkit::Canvas& c) {
        flat(c, poly({{-50, 28}, {-46, 4}, {-40, 0}, {-46, -4}, {-50, -28}, {-54, -4}, {-60, 0}, {-54, 4}}), hex("#fff4c0"));
    }, "default", "spark", false);
    {
        Motion m(rig, "UIact", "act_1");
        m.show("ring", {{0, "ring"}});
        // The ring fades as it grows: its outer radius goes from 41.6 to 59.8 while alpha drops to
        // hex 40, about a quarter. First and last keys match for a smooth loop.
        m.scale("ring", {{0, 0.8, 0.8}, {0.5, 1.15, 1.15}, {1, 0.8, 0.8}});
        m.color("ring", {{0, "ffffffff"}, {0.5, "ffffff40"}, {1, "ffffffff"}});
    }
    {
        Motion m(rig, "UIact", "act_2");
        m.show("arrow", {{0, "arrow"}});
        m.move("arrow", {{0, 0, 0}, {0.5, 0, 16}, {1, 0, 0}});
    }
    {
        Motion m(rig, "UIact", "act_3");
        m.show("spark", {{0, "spark"}});
        // Crosses from x = -50 to 50 by 0.7, then waits. It is transparent from 0.75 to the end
        // and again at 0, which hides the jump back to the start.
        m.move("spark", {{0, 0, 0}, {0.7, 100, 0}, {1, 100, 0}});
        m.color("spark", {{0, "ffffff00"}, {0.2, "ffffffff"}, {0.6, "ffffffff"}, {0.75, "ffffff00"}, {1, "ffffff00"}});
    }
    return rig.write(ctx.path("cosui"));
}

bool makeMissionAct(const Context& ctx) {
    Rig rig("mission_act");  // drawn at 60 %: the screen is 512 x 288 units
    const double W = 854 * 0.6, H = 480 * 0.6;
    rig.bone("root", "", 0, 0);
    rig.bone("sweep", "root", 0, H / 2);
    rig.part("sweep", "sweep", Box{-18, 0, 18, H}, [H](artkit::Canvas& c) {
        cairo_t* cr = c.cr();
        // Transparent at the trailing left edge and brightest at the right, because the sweep
        // travels right. Most of the brightening falls in the last fifth, from x = 10.8 to 18.
        cairo_pattern_t* p = cairo_pattern_create_linear(-18, 0, 18, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 1, 0.45, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 0.3, 1, 0.45, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 1, 0.7, 0.8);
        cairo_rectangle(cr, -18, 0, 36, H);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this releases ours, which would
        // otherwise leak.
        cairo_pattern_destroy(p);
    });
    // Fractions of the screen, so the marks follow W and H: the first lies near (143.5, 178.6).
    const Pt marks[3] = {{W * 0.28, H * 0.62}, {W * 0.55, H * 0.38}, {W * 0.8, H * 0.7}};
    for (int i = 0; i < 3; ++i) {
        std::string n = "mark_" + std::to_string(i + 1);
        rig.bone(n, "root", marks[i].x, marks[i].y);
        Pt p = marks[i];
        rig.part(n, n, Box{p.x - 16, p.y - 16, p.x + 16, p.y + 16}, [p](artkit::Canvas& c) {
            cel(c, [p](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, p.x, p.y, 12, 0, 2 * M_PI);
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, p.x, p.y, 8, 2 * M_PI, 0);
            }, kDanger, -0.2, 1, 2);
            flat(c, ellipse(p, 4, 4), kDanger);
        });
    }
    auto sweepAnim = [&](const std::string& name, bool marks3) {
        Motion m(rig, "mission_act", name);
        // The sweep is 18 wide on either side of its bone, so starting at -20 and ending at W + 20
        // puts it wholly off screen when the loop restarts.
        m.move("sweep", {{0, -20, 0}, {1, W + 20, 0}});
        for (int i = 0; i < 3; ++i) {
            std::string n = "mark_" + std::to_string(i + 1);
            // Close enough although the sweep overshoots both edges: at f = 0.8 its centre is at
            // 421.9 and the mark at 409.9, within the glow.
            double f = marks[i].x / W;  // the mark lights as the sweep passes it
            if (marks3) {
                // The first mark flares at 0.31 and dims again by 0.68. For the last, 0.8 + 0.4
                // would pass the end, so min holds the key at 1.
                m.color(n, {{0, "ffffff30"}, {f, "ffffff30"}, {f + 0.03, "ffffffff"}, {std::min(1.0, f + 0.4), "ffffff30"}, {1, "ffffff30"}});
                m.scale(n, {{0, 1, 1}, {f + 0.03, 1.5, 1.5}, {std::min(1.0, f + 0.25), 1, 1}, {1, 1, 1}});
            } else {
                // A single key with zero alpha keeps the mark invisible for the whole animation.
                m.color(n, {{0, "ffffff00"}});
            }
        }
    };
    sweepAnim("act_1", false);
    sweepAnim("act_2", false);
    sweepAnim("act_3", true);
    return rig.write(ctx.path("cosui"));
}

// Stripes and title hang from the band's bone, so squashing the band squashes and shifts them
// along with it.
bool makeBossComing(const Context& ctx) {
    Rig rig("bosscoming");  // placed at the screen's bottom-left corner
    const double cx = 427, cy = 260;
    rig.bone("root", "", 0, 0);
    rig.bone("band", "root", cx, cy);
    rig.bone("stripes", "band", cx, cy + 52);
    rig.bone("stripes_lo", "band", cx, cy - 52);
    rig.bone("title", "band", cx, cy);
    rig.part("band", "band", Box{0, cy - 46, 854, cy + 46}, [cy](artkit::Canvas& c) {
        // The panel stops 2 short of the part's box to leave room for the red lines, which reach
        // 1.5 beyond its edges.
        flat(c, roundBox(0, cy - 44, 854, cy + 44, 0), kPanel.withAlpha(0.78));
        c.line({{0, cy - 44}, {854, cy - 44}}, kDanger, 3);
        c.line({{0, cy + 44}, {854, cy + 44}}, kDanger, 3);
    });
    auto stripeBand = [](double y) {
        // The returned function captures y by value because it is used after stripeBand has
        // returned.
        return [y](artkit::Canvas& c) {
            // 60 wider than the screen at both ends, the distance the stripes slide, so no gap
            // opens: moved by 60 the band covers 0 to 974, by -60 it covers -120 to 854.
            PathFn band = roundBox(-60, y - 8, 914, y + 8, 0);
            flat(c, band, hex("#f0c020"));
            within(c, band, [&] {
                // Each slant leans 14 to the left at its foot, so the outermost ones spill past
                // the band; within clips them.
                for (int i = 0; i < 34; ++i) flat(c, poly({{-60.0 + i * 30, y - 8}, {-46.0 + i * 30, y - 8}, {-60.0 + i * 30, y + 8}, {-74.0 + i * 30, y + 8}}), kInk);
            });
        };
    };
    rig.part("stripes", "stripes", Box{-60, cy + 44, 914, cy + 60}, stripeBand(cy + 52));
    rig.part("stripes_lo", "stripes_lo", Box{-60, cy - 60, 914, cy - 44}, stripeBand(cy - 52));
    rig.part("title", "title", Box{cx - 220, cy - 40, cx + 220, cy + 40}, [cx, cy](artkit::Canvas& c) {
        cel(c, [cx, cy](cairo_t* cr) { textPath(cr, "BOSS 来袭", cx, cy - 20, 60); }, kDanger, -0.3, 3, 4);
        // A skull at each side of the title.
        for (double sx : {cx - 200, cx + 200}) {
            cel(c, blob({{sx - 16, cy + 6}, {sx, cy + 22}, {sx + 16, cy + 6}, {sx + 10, cy - 14}, {sx - 10, cy - 14}}), hex("#e8e0c8"), -0.25, 3, 3);
            flat(c, ellipse({sx - 6, cy + 2}, 4, 5), kInk);
            flat(c, ellipse({sx + 6, cy + 2}, 4, 5), kInk);
        }
    });
    {
        Motion m(rig, "bosscoming", "bosscoming");
        // The band snaps open from a tenth of its height, overshoots to 1.1 and settles by 0.2.
        m.scale("band", {{0, 1, 0.1}, {0.12, 1, 1.1}, {0.2, 1, 1}, {1, 1, 1}});
        // 60 is two stripe spacings of 30, so the pattern ends where it began. Any new distance
        // should be a multiple of 30 and fit the extra length of the band.
        m.move("stripes", {{0, 0, 0}, {1, 60, 0}});
        m.move("stripes_lo", {{0, 0, 0}, {1, -60, 0}});
        m.scale("title", {{0, 1.6, 1.6}, {0.15, 0.95, 0.95}, {0.25, 1, 1}, {0.6, 1.06, 1.06}, {1, 1, 1}});
        // Fades in while the title shrinks from 1.6 to 0.95, which reads as a slam, then dips to
        // half alpha at 0.65 for one blink.
        m.color("title", {{0, "ffffff00"}, {0.15, "ffffffff"}, {0.55, "ffffffff"}, {0.65, "ffffff80"}, {0.75, "ffffffff"}, {1, "ffffffff"}});
    }
    return rig.write(ctx.path("cosui"));
}

}  // namespace

bool makeInterface(const Context& ctx) {
    bool ok = true;
    // The call stands left of && so that it runs even after an earlier failure; with ok first, one
    // failed skeleton would skip the rest.
    ok = makeLoading(ctx) && ok;
    ok = makeUiAct(ctx) && ok;
    ok = makeMissionAct(ctx) && ok;
    ok = makeBossComing(ctx) && ok;
    return ok;
}

}  // namespace artgen
