/*
 * Paints the static background tile of a scene: paintScene makes a canvas, and one painter per
 * scene fills it from back to front. Each painter first takes its kerb line from kerbOf, which
 * measures mapY up from the bottom of the tile, and sets most of its heights relative to that
 * kerb. The sky goes straight onto the tile, and the layers after it go through wrapped, each with
 * its own number and random source, from the distance through the buildings to the road. Later
 * layers can cover the feet of what stands behind them, so the order of the wrapped calls matters.
 */
#include "backgrounds/Scenes.h"

#include <algorithm>
#include <cmath>

namespace artbg {

using namespace artfx;

// Scenes out of range are clamped, so 0 and below read the first entry (200) and anything above 5
// reads the last (180), and the index stays inside the table. The entries stand in scene order,
// with scene 1 at index 0.
int mapY(int scene) {
    static const int kMapY[kSceneCount] = {200, 190, 170, 210, 180};  // as in xml/bg.xml
    return kMapY[std::clamp(scene, 1, kSceneCount) - 1];
}

namespace {

// With the tile height of 480 given in the header, the kerb lies at y 280, 290, 310, 270 and 300
// for scenes 1 to 5. Since y grows downward, kerb - 16 is above the kerb and kerb + 4 is on the
// road side.
double kerbOf(int scene) { return kTileH - mapY(scene); }

// Shop or hall signs carry the city's own writing.
void sign(Canvas& cv, double x, double y, double w, double h, Rgba board, Rgba letters, const std::string& words) {
    Stroke edge{board.shade(-0.6), 2};
    cv.rect(x, y, w, h, board, &edge);
    // text centres the words on x but takes a baseline, not a top edge: on a board 26 high the
    // baseline falls 19.8 below the top and the letters are size 17.2. The final 0 turns the
    // outline off.
    text(cv, words, x + w / 2, y + h * 0.76, h * 0.66, letters, board.shade(-0.6), 0);
}

// A paper notice pasted on a wall, a little askew.
void poster(Canvas& cv, double x, double y, const std::string& title, Rgba paper, Rgba ink, double tilt) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    // The origin moves to (x, y) before the rotation, so the paper turns about its own centre; the
    // other way round, the tilt would also shift its position. The offsets below therefore run
    // from -14 to 14 across and -18 to 18 down.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cv.rect(-14, -18, 28, 36, paper);
    cv.rect(-14, -18, 28, 3, paper.shade(-0.15));
    text(cv, title, 0, -6, 8, ink, Rgba{}, 0);
    cv.rect(-9, 0, 18, 12, paper.shade(-0.3));  // the photograph
    cairo_restore(cr);
}

// Words sprayed on a wall or a shutter.
void sprayed(Canvas& cv, double x, double y, const std::string& words, Rgba colour, double size) {
    text(cv, words, x, y, size, colour.withAlpha(0.85), Rgba{}, 0);
}

void cityStreet(Canvas& cv) {
    double kerb = kerbOf(1);
    // The heights are the edges of the bands, so there is one more of them than there are colours:
    // five colours and six heights here. Adding a colour means adding a height.
    bands(cv, {Rgba::hex("#2f2638"), Rgba::hex("#4a3044"), Rgba::hex("#6e3f48"), Rgba::hex("#93564c"), Rgba::hex("#b3704f")},
          {0, 60, 110, 150, 185, 260});
    cv.circle(800, 150, 26, Rgba::hex("#d98c52"));  // the sun going down in the haze
    bands(cv, {Rgba::hex("#93564c").withAlpha(0.7)}, {158, 166});
    wrapped(cv, 11, [&](Canvas& c, Rng& rng) { skyline(c, rng, kerb - 40, 60, 170, Rgba::hex("#3d2c3a"), Rgba::hex("#c0804a"), 0.04); });
    wrapped(cv, 12, [&](Canvas& c, Rng& rng) {
        BuildingStyle brick{Rgba::hex("#6b4a3e"), Rgba::hex("#4e3a33"), Rgba::hex("#232a30"), Rgba::hex("#e0a24a"), 0.06, 0.25, 0.12};
        BuildingStyle grey{Rgba::hex("#5f5e5a"), Rgba::hex("#46443f"), Rgba::hex("#20262b"), Rgba::hex("#e0a24a"), 0.04, 0.3, 0.1};
        BuildingStyle beige{Rgba::hex("#7d725f"), Rgba::hex("#5c5446"), Rgba::hex("#252b2f"), Rgba::hex("#d8963e"), 0.05, 0.2, 0.15};
        const BuildingStyle* styles[] = {&brick, &grey, &beige};
        double x = 0;
        int i = 0;
        while (x < kTileW) {
            // alternate tall and low blocks so the dusk shows between them
            double w = rng.range(150, 230), top = i % 2 ? rng.range(110, 160) : rng.range(30, 80);
            // i goes up inside this call, after top has used it. Height follows i % 2 and style
            // follows i % 3, so a pairing of the two comes back only after six buildings. An even
            // i gives a top of 30 to 80, the taller block, because a smaller y is higher.
            building(c, rng, x, w, top, kerb - 16, *styles[i++ % 3]);
            // ground floor: a doorway or a shuttered shop
            if (rng.chance(0.5)) {
                // 54 high from kerb - 70, the doorway ends at kerb - 16, the same foot line that
                // the building was given.
                c.rect(x + w * 0.35, kerb - 70, 36, 54, Rgba::hex("#1b1c1e"));
                c.rect(x + w * 0.35 - 4, kerb - 74, 44, 6, Rgba::hex("#3a3633"));
            } else {
                c.rect(x + 12, kerb - 64, w - 30, 48, Rgba::hex("#5c6266"));
                // With the kerb at 280 the slats lie at y 220, 226 and so on to 256, seven in all,
                // within the shutter's 216 to 264. Their ends, x + 12 and x + w - 18, are the
                // shutter's own sides.
                for (double sy = kerb - 60; sy < kerb - 18; sy += 6) c.line({{x + 12, sy}, {x + w - 18, sy}}, Rgba::hex("#464b4f"), 1.5);
                c.polygon({{x + 30, kerb - 40}, {x + 60, kerb - 52}, {x + 80, kerb - 30}}, Rgba::hex("#8a2f2a").withAlpha(0.7));  // graffiti
            }
            x += w;
        }
        lampPost(c, 120, kerb - 14, 150, Rgba::hex("#3a3d40"));
        lampPost(c, 640, kerb - 14, 150, Rgba::hex("#3a3d40"));
        // the bracket the inn's sign (a skeleton part at x 880) hangs from
        c.rect(826, 147, 100, 5, Rgba::hex("#26282a"));
        c.line({{832, 176}, {858, 150}}, Rgba::hex("#26282a"), 3);
        c.rect(822, 140, 8, 40, Rgba::hex("#26282a"));
    });
    wrapped(cv, 13, [&](Canvas& c, Rng& rng) {
        pavement(c, rng, kerb, 18, Rgba::hex("#77726b"), Rgba::hex("#8d8880"));
        street(c, rng, kerb + 4, Rgba::hex("#3e3c3b"), Rgba::hex("#c9c3b0"), true);
        // The wear is given the same colour as the road beneath it, repeated by hand in each
        // scene, so change the two together. It must follow the road, which would otherwise paint
        // over it.
        streetWear(c, rng, kerb + 4, Rgba::hex("#3e3c3b"));
        // police tape across a doorway and bags of rubbish on the pavement
        c.line({{300, kerb - 58}, {352, kerb - 52}, {400, kerb - 60}}, Rgba::hex("#e6c229"), 4);
        // missing-person notices, a cry for help on a shutter, a bus stop
        for (int i = 0; i < 6; ++i)
            poster(c, 60 + i * 170 + rng.range(-20, 20), kerb - 100 + rng.range(-8, 8), "寻人", Rgba::hex("#d9d2c0"), Rgba::hex("#3a2a2a"),
                   rng.range(-0.15, 0.15));
        sprayed(c, 110, kerb - 30, "救命", Rgba::hex("#a3161a"), 26);
        c.rect(760, kerb - 120, 5, 106, Rgba::hex("#3a3d40"));
        // The plate is 30 wide from x 748, so its middle is 763, the x on which the number is
        // centred. Move the plate, the number and the pole together.
        c.roundRect(748, kerb - 138, 30, 24, 4, Rgba::hex("#2f6fb1"), nullptr);
        text(c, "15", 763, kerb - 120, 13, Rgba::hex("#f0f0e8"), Rgba{}, 0);
        // The bags stand 16 apart with a nominal radius of 12, so neighbours overlap and read as
        // one heap.
        for (int i = 0; i < 3; ++i) c.blob(lumpy(rng, 860 + i * 16, kerb - 22, 12, 7, 0.2, 0.8), Rgba::hex("#26282a"), nullptr);
    });
}

void market(Canvas& cv) {
    double kerb = kerbOf(2);
    bands(cv, {Rgba::hex("#4d5458"), Rgba::hex("#5f6569"), Rgba::hex("#70756f"), Rgba::hex("#858572")}, {0, 50, 100, 140, 240});
    wrapped(cv, 21, [&](Canvas& c, Rng& rng) { skyline(c, rng, kerb - 60, 40, 120, Rgba::hex("#555c5e"), Rgba::hex("#b0a070"), 0.0); });
    wrapped(cv, 22, [&](Canvas& c, Rng& rng) {
        const char* names[] = {"药房", "超市", "面馆", "五金", "服装", "烟酒", "网吧"};
        const Rgba awnings[] = {Rgba::hex("#8e3b34"), Rgba::hex("#3f6f6a"), Rgba::hex("#a08a3a"), Rgba::hex("#5a4a6e")};
        BuildingStyle flats{Rgba::hex("#8a8272"), Rgba::hex("#6a6356"), Rgba::hex("#2a3034"), Rgba::hex("#d9a04c"), 0.05, 0.25, 0.05};
        double x = 0;
        int i = 0;
        while (x < kTileW) {
            double w = rng.range(140, 200);
            // One style object serves the whole row, and its wall colour is set again before each
            // building. The alternating wall colours are therefore chosen here and not in the
            // initializer of flats.
            flats.wall = i % 2 ? Rgba::hex("#8a8272") : Rgba::hex("#7a7f78");
            building(c, rng, x, w, rng.range(20, 70), kerb - 16, flats);
            // air conditioners hung on the flats
            for (int k = 0; k < 2; ++k)
                if (rng.chance(0.6)) c.rect(x + rng.range(10, w - 40), rng.range(90, kerb - 150), 24, 16, Rgba::hex("#b7b5ad"), nullptr);
            // the shop: front, awning, sign
            double sh = 88;
            // With the kerb at 290 the shop front runs from y 186 to 274. The awning hangs from
            // 180 to 204 over its top, and the sign ends at 176, four above the awning, so a
            // change to sh moves all three together.
            c.rect(x + 6, kerb - 16 - sh, w - 12, sh, Rgba::hex("#2b2926"));
            if (rng.chance(0.6)) {
                for (double sy = kerb - 16 - sh + 4; sy < kerb - 18; sy += 6)
                    c.line({{x + 8, sy}, {x + w - 8, sy}}, Rgba::hex("#6f7377"), 3);  // shutter down
            } else {
                c.rect(x + 16, kerb - 16 - sh + 30, w - 32, sh - 34, Rgba::hex("#3b4a50"));  // smashed window
                c.polygon({{x + 16, kerb - 16 - sh + 30}, {x + 50, kerb - 16 - sh + 30}, {x + 20, kerb - 30}}, Rgba::hex("#6e8c94"));
            }
            Rgba aw = awnings[i % 4];
            for (int s = 0; s < 8; ++s) {
                // w - 4 is split into eight equal stripes: a shop 164 wide gets stripes of 20. The
                // lower corners sit 4 further right than the upper ones, which gives the awning
                // its slant.
                double sx = x + 2 + s * (w - 4) / 8;
                c.polygon({{sx, kerb - 16 - sh - 6}, {sx + (w - 4) / 8, kerb - 16 - sh - 6}, {sx + (w - 4) / 8 + 4, kerb - 16 - sh + 18},
                           {sx + 4, kerb - 16 - sh + 18}},
                          s % 2 ? aw : Rgba::hex("#d8d0bd"));
            }
            // Names repeat after seven shops and awning colours after four, so the same pair
            // returns only after 28. i is raised at the end of the loop, so wall, awning and name
            // all use the same value.
            sign(c, x + w * 0.2, kerb - 16 - sh - 38, w * 0.6, 28, Rgba::hex("#2f3a3f"), Rgba::hex("#e8dcc0"), names[i % 7]);
            x += w;
            ++i;
        }
    });
    wrapped(cv, 23, [&](Canvas& c, Rng& rng) {
        pavement(c, rng, kerb, 18, Rgba::hex("#8b857a"), Rgba::hex("#9a9488"));
        c.rect(0, kerb + 4, c.width(), kTileH - kerb - 4, Rgba::hex("#615c55"));
        // The step is worked out from the current row before y moves on. With the kerb at 290 the
        // rows fall at 314, 347.6, 386.2 and 430.7, and the next one would be past the bottom of
        // the tile.
        for (double y = kerb + 24; y < kTileH; y += 30 + (y - kerb) * 0.15)
            c.line({{0, y}, {double(c.width()), y}}, Rgba::hex("#524d47"), 2);  // paving rows, wider as they come near
        for (double x = 0; x < c.width(); x += 48) c.line({{x, kerb + 4}, {x - 40, double(kTileH)}}, Rgba::hex("#56514b"), 1.5);
        streetWear(c, rng, kerb + 4, Rgba::hex("#615c55"));
        // the lockdown order pasted along the shutters
        for (int i = 0; i < 5; ++i)
            poster(c, 90 + i * 205 + rng.range(-15, 15), kerb - 60, "封锁", Rgba::hex("#e8e2cc"), Rgba::hex("#a3161a"), rng.range(-0.1, 0.1));
        // a market stall's crates and spilled fruit
        for (int k = 0; k < 3; ++k) c.rect(500 + k * 26, kerb - 36, 24, 20, pal::wood, nullptr);
        // The crates span x 500 to 576, so the fruit scatters past both ends of them, and from 8
        // to 30 below the kerb it lies on the paving and not on the pavement.
        for (int k = 0; k < 9; ++k) c.circle(rng.range(480, 600), kerb + rng.range(8, 30), 4, Rgba::hex("#b8622a"));
    });
}

void highway(Canvas& cv) {
    double kerb = kerbOf(3);
    bands(cv, {Rgba::hex("#4f4040"), Rgba::hex("#6b5147"), Rgba::hex("#8a6450"), Rgba::hex("#a87a58"), Rgba::hex("#b98b62")}, {0, 60, 110, 160, 200, 320});
    wrapped(cv, 31, [&](Canvas& c, Rng& rng) {
        skyline(c, rng, kerb - 30, 60, 200, Rgba::hex("#5a4742"), Rgba::hex("#e09050"), 0.03);
        for (int i = 0; i < 3; ++i) {  // the city burning below
            double fx = rng.range(0, kTileW);
            glow(c, fx, kerb - 40, 60, Rgba::hex("#ff9a3a").withAlpha(0.6), Rgba::hex("#ff6a1a"));
            // Each puff is 18 further right, 40 higher and 8 larger in radius than the last, so
            // the plume leans and widens as it climbs: radii 30, 38, 46 and 54 for k from 0 to 3.
            for (int k = 0; k < 4; ++k)
                puff(c, rng, fx + k * 18 - 20, kerb - 110 - k * 40, 30 + k * 8, Rgba::hex("#3a302e"), Rgba::hex("#5a4a44"), 0.6);
        }
    });
    wrapped(cv, 32, [&](Canvas& c, Rng& rng) {
        // far concrete barrier and the light poles of the highway
        for (double x = 0; x < kTileW; x += 256) {
            c.rect(x + 60, kerb - 210, 8, 190, Rgba::hex("#6f6a64"), nullptr);
            c.rect(x + 60, kerb - 214, 40, 7, Rgba::hex("#6f6a64"), nullptr);
            c.rect(x + 90, kerb - 212, 18, 6, Rgba::hex("#d9c48a"), nullptr);
        }
        // The light poles end at kerb - 20, behind this barrier that starts at kerb - 40. Painting
        // the barrier after them hides their feet.
        c.rect(0, kerb - 40, kTileW, 36, Rgba::hex("#8c877e"));
        c.rect(0, kerb - 40, kTileW, 5, Rgba::hex("#a9a398"));
        for (double x = 0; x < kTileW; x += 64) c.line({{x, kerb - 36}, {x, kerb - 6}}, Rgba::hex("#75706a"), 2);
        c.rect(0, kerb - 50, kTileW, 5, Rgba::hex("#9a9a96"));  // guard rail
        // The posts run from kerb - 52 to kerb - 38, so they show above the rail and reach 2
        // pixels down over the top of the barrier.
        for (double x = 20; x < kTileW; x += 80) c.rect(x, kerb - 52, 5, 14, Rgba::hex("#7b7c78"));
        // wrecks pushed against the barrier
        for (int i = 0; i < 3; ++i) {
            double x = 120 + i * 330;  // the middle wreck burns in the skeleton: keep them put
            Rgba body = i == 1 ? Rgba::hex("#5d3a2a") : i == 2 ? Rgba::hex("#3e4a52") : Rgba::hex("#6b6a4a");
            Stroke edge{Rgba::hex("#221c1a"), 2};
            c.polygon({{x, kerb - 8}, {x + 4, kerb - 34}, {x + 30, kerb - 38}, {x + 48, kerb - 62}, {x + 110, kerb - 62}, {x + 134, kerb - 38},
                       {x + 160, kerb - 34}, {x + 164, kerb - 8}},
                      body, &edge);
            c.polygon({{x + 52, kerb - 58}, {x + 80, kerb - 58}, {x + 80, kerb - 40}, {x + 40, kerb - 40}}, Rgba::hex("#1e2428"));
            c.polygon({{x + 86, kerb - 58}, {x + 108, kerb - 58}, {x + 128, kerb - 40}, {x + 86, kerb - 40}}, Rgba::hex("#1e2428"));
            c.circle(x + 34, kerb - 8, 13, Rgba::hex("#1c1c1c"), &edge);
            c.circle(x + 130, kerb - 8, 13, Rgba::hex("#1c1c1c"), &edge);
            // 14 is the radius, 7 the number of lobes and 0.3 the jag, so the stain reaches
            // between 9.8 and 18.2 from its centre before squashing. It comes last so that it lies
            // over the roof and windows.
            c.blob(lumpy(rng, x + 70, kerb - 50, 14, 7, 0.3), Rgba::hex("#2b1f1a").withAlpha(0.8));  // scorch
        }
    });
    wrapped(cv, 33, [&](Canvas& c, Rng& rng) {
        // This strip runs from kerb - 6 to kerb + 4 and covers the wrecks' wheels from just below
        // their hubs, which sit at kerb - 8. It works only because this layer follows the one with
        // the wrecks.
        c.rect(0, kerb - 6, kTileW, 10, Rgba::hex("#77736c"));
        street(c, rng, kerb + 4, Rgba::hex("#57544f"), Rgba::hex("#d9b54a"), true);
        for (double x = 0; x < kTileW; x += 80) c.rect(x, kerb + 16, 40, 4, Rgba::hex("#e0ddd0").withAlpha(0.6));  // edge line
        streetWear(c, rng, kerb + 4, Rgba::hex("#57544f"));
        text(c, "S12 高速", 300, kerb - 14, 14, Rgba::hex("#4a4640"), Rgba{}, 0);  // stencil on the barrier
        for (int i = 0; i < 5; ++i) {  // expansion joints of the deck
            // The joints start at x 60, 265, 470, 675 and 880 and lean 60 to the left on their way
            // down, so the first one ends at x 0, the tile's left edge.
            double x = i * 205.0 + 60;
            c.line({{x, kerb + 4}, {x - 60, double(kTileH)}}, Rgba::hex("#3f3d3a"), 3);
        }
    });
}

void factory(Canvas& cv) {
    double kerb = kerbOf(4);
    bands(cv, {Rgba::hex("#5e6040"), Rgba::hex("#75764a"), Rgba::hex("#8e8d55"), Rgba::hex("#a7a062")}, {0, 60, 120, 170, 240});
    wrapped(cv, 41, [&](Canvas& c, Rng& rng) {
        // chimneys and a crane against the sick sky
        for (double x : {90.0, 420.0, 760.0}) {
            double h = rng.range(140, 190);
            c.polygon({{x, kerb - 40}, {x + 8, kerb - 40 - h}, {x + 34, kerb - 40 - h}, {x + 42, kerb - 40}}, Rgba::hex("#585a44"));
            c.rect(x + 6, kerb - 40 - h + 16, 30, 6, Rgba::hex("#8a3a2a"));
            // The chimney's mouth is at kerb - 40 - h, so the two puffs sit 20 and 50 above it.
            // With the tallest h of 190 the second is centred at y -10 and the top of the tile
            // cuts it.
            puff(c, rng, x + 30, kerb - 60 - h, 26, Rgba::hex("#6a6a50"), Rgba::hex("#8a8a66"), 0.7);
            puff(c, rng, x + 60, kerb - 90 - h, 34, Rgba::hex("#6a6a50"), Rgba::hex("#8a8a66"), 0.5);
        }
        // the crane: its hook (x 700) and warning light (x 565) are parts of the skeleton
        c.rect(560, kerb - 240, 10, 200, Rgba::hex("#4e5040"));
        c.rect(440, kerb - 246, 320, 10, Rgba::hex("#4e5040"));
        for (double x = 444; x < 756; x += 20) c.line({{x, kerb - 236}, {x + 10, kerb - 246}}, Rgba::hex("#4e5040"), 2);
    });
    wrapped(cv, 42, [&](Canvas& c, Rng& rng) {
        // halls of ribbed sheet metal with big doors, pipes across them
        double x = 0;
        int i = 0;
        while (x < kTileW) {
            double w = rng.range(220, 300), top = rng.range(90, 150);
            Rgba wall = i % 2 ? Rgba::hex("#5b6056") : Rgba::hex("#676450");
            Stroke edge{wall.shade(-0.55), 1.5};
            c.polygon({{x, kerb - 16}, {x, top}, {x + w / 2, top - 26}, {x + w, top}, {x + w, kerb - 16}}, wall, &edge);
            for (double rx = x + 8; rx < x + w - 4; rx += 10) c.line({{rx, top + 4}, {rx, kerb - 18}}, wall.shade(-0.18), 2);
            c.rect(x + w - 8, top, 8, kerb - 16 - top, wall.shade(-0.25));
            double dw = w * 0.4;
            // Starting at 0.3 of the width and taking 0.4 of it, the door is centred in the hall.
            // It is painted after the ribs so that it covers them.
            c.rect(x + w * 0.3, kerb - 16 - 110, dw, 110, Rgba::hex("#2c2e2a"), &edge);
            for (double dy = kerb - 120; dy < kerb - 20; dy += 8) c.line({{x + w * 0.3, dy}, {x + w * 0.3 + dw, dy}}, Rgba::hex("#3a3d38"), 2);
            c.polygon({{x + w * 0.3 + 8, kerb - 70}, {x + w * 0.3 + 20, kerb - 80}, {x + w * 0.3 + 34, kerb - 62}}, Rgba::hex("#c9b020"));  // hazard sign
            for (int k = 0; k < 3; ++k) c.rect(x + 14 + k * 22, top + 24, 16, 12, Rgba::hex("#8fa070").withAlpha(0.7));
            x += w;
            ++i;
        }
        // pipes
        c.rect(0, kerb - 150, kTileW, 12, Rgba::hex("#7a6a4a"), nullptr);
        c.rect(0, kerb - 150, kTileW, 3, Rgba::hex("#9a8a62"));
        // The brackets are 20 high around a pipe of 12, standing out 4 above and 4 below it.
        for (double px = 30; px < kTileW; px += 140) c.rect(px, kerb - 154, 10, 20, Rgba::hex("#5a4e36"));
        // containers at the far side
        for (int k = 0; k < 2; ++k) {
            double cx = 180 + k * 520;
            Rgba col = k ? Rgba::hex("#3f5a6a") : Rgba::hex("#7a3f2e");
            Stroke edge{col.shade(-0.6), 2};
            c.rect(cx, kerb - 76, 170, 62, col, &edge);
            for (double rx = cx + 8; rx < cx + 168; rx += 9) c.line({{rx, kerb - 72}, {rx, kerb - 18}}, col.shade(-0.2), 2);
        }
    });
    wrapped(cv, 43, [&](Canvas& c, Rng& rng) {
        pavement(c, rng, kerb, 16, Rgba::hex("#736d5e"), Rgba::hex("#85806f"));
        street(c, rng, kerb + 4, Rgba::hex("#575142"), Rgba::hex("#c9b85a"), false);
        sprayed(c, 860, kerb - 24, "危险", Rgba::hex("#d9b020"), 20);
        for (double y : {kerb + 70.0, kerb + 84.0}) c.rect(0, y, kTileW, 5, Rgba::hex("#6f6a62"));  // rails
        for (double x = 0; x < kTileW; x += 36) c.rect(x, kerb + 66, 12, 24, Rgba::hex("#4a3a2a"));
        streetWear(c, rng, kerb + 4, Rgba::hex("#575142"));
    });
}

void hospital(Canvas& cv) {
    double kerb = kerbOf(5);
    bands(cv, {Rgba::hex("#0d1120"), Rgba::hex("#141a2e"), Rgba::hex("#1b2440"), Rgba::hex("#24304e")}, {0, 80, 150, 210, 300});
    wrapped(cv, 51, [&](Canvas& c, Rng& rng) {
        for (int i = 0; i < 40; ++i) c.circle(rng.range(0, kTileW), rng.range(4, 150), rng.range(0.6, 1.4), Rgba::hex("#c9d3e6").withAlpha(0.7));
        skyline(c, rng, kerb - 50, 50, 140, Rgba::hex("#141a28"), Rgba::hex("#6a7a9a"), 0.03);
    });
    // The moon is a bright disc with a second one, in the colour of the top sky band, laid over
    // its upper left, so a crescent remains at the lower right. The dark disc spans y 28 to 72,
    // inside the band that ends at 80, and so blends with the sky. Both come before the buildings'
    // layer.
    cv.circle(930, 56, 24, Rgba::hex("#d8dde6"));
    cv.circle(920, 50, 22, Rgba::hex("#0d1120"));  // a thin moon over the lab
    wrapped(cv, 52, [&](Canvas& c, Rng& rng) {
        BuildingStyle ward{Rgba::hex("#4f5756"), Rgba::hex("#3e4544"), Rgba::hex("#161c22"), Rgba::hex("#c9d58a"), 0.05, 0.2, 0.05, 0.12,
                           26, 22, 12, 16};
        building(c, rng, 0, 560, 40, kerb - 16, ward);
        // the entrance canopy and the red cross on the hospital wall (its glow moves: skeleton)
        c.rect(200, kerb - 100, 150, 12, Rgba::hex("#4a5250"), nullptr);
        c.rect(230, kerb - 88, 90, 72, Rgba::hex("#1f2a2c"));
        // The two door leaves leave 2 pixels of the dark rectangle showing around them and between
        // them, at x 274 to 276, which reads as the frame.
        c.rect(232, kerb - 86, 42, 68, Rgba::hex("#2f4a4a"));
        c.rect(276, kerb - 86, 42, 68, Rgba::hex("#2f4a4a"));
        sign(c, 180, kerb - 132, 190, 26, Rgba::hex("#d8dcd6"), Rgba::hex("#a3161a"), "市第一医院");
        BuildingStyle lab{Rgba::hex("#4b5560"), Rgba::hex("#3a424b"), Rgba::hex("#10161c"), Rgba::hex("#8ae0ff"), 0.08, 0.25, 0.1, 0.2,
                          40, 18, 8, 12};
        building(c, rng, 580, 444, 110, kerb - 16, lab);
        // This sign uses a fixed y to match the lab's fixed roof line of 110: it spans 94 to 120,
        // so it stands 16 above the roof. Change both values together.
        sign(c, 700, 94, 200, 26, Rgba::hex("#1f262e"), Rgba::hex("#7fd6a0"), "生物研究所");
        // a crashed ambulance on the far side
        double ax = 420;
        Stroke edge{Rgba::hex("#101214"), 2};
        c.polygon({{ax, kerb - 10}, {ax, kerb - 72}, {ax + 96, kerb - 72}, {ax + 100, kerb - 50}, {ax + 130, kerb - 44}, {ax + 132, kerb - 10}},
                  Rgba::hex("#a9aba4"), &edge);
        c.rect(ax, kerb - 46, 132, 8, Rgba::hex("#b3261e"));
        // The two bars of the cross, each 26 by 10, share the centre (ax + 45, kerb - 55).
        c.rect(ax + 40, kerb - 68, 10, 26, Rgba::hex("#b3261e"));
        c.rect(ax + 32, kerb - 60, 26, 10, Rgba::hex("#b3261e"));
        c.rect(ax + 100, kerb - 66, 20, 16, Rgba::hex("#1e2830"));
        c.circle(ax + 26, kerb - 10, 12, Rgba::hex("#161616"), &edge);
        c.circle(ax + 108, kerb - 10, 12, Rgba::hex("#161616"), &edge);
    });
    wrapped(cv, 53, [&](Canvas& c, Rng& rng) {
        pavement(c, rng, kerb, 16, Rgba::hex("#4a4e54"), Rgba::hex("#5a5f66"));
        street(c, rng, kerb + 4, Rgba::hex("#25282d"), Rgba::hex("#9aa0a8"), true);
        streetWear(c, rng, kerb + 4, Rgba::hex("#25282d"));
        // the quarantine line in front of the lab
        for (int i = 0; i < 3; ++i) {
            // The barriers start at x 640, 760 and 880 and are 96 wide, leaving gaps of 24, and
            // all stay within the lab's front of 580 to 1024.
            double bx = 640 + i * 120;
            c.rect(bx, kerb - 34, 96, 14, Rgba::hex("#d8d8d0"), nullptr);
            for (int st = 0; st < 4; ++st) c.polygon({{bx + st * 24, kerb - 34}, {bx + st * 24 + 12, kerb - 34}, {bx + st * 24 + 4, kerb - 20}, {bx + st * 24 - 8, kerb - 20}}, Rgba::hex("#b3261e"));
            c.rect(bx + 6, kerb - 20, 5, 18, Rgba::hex("#3a3d40"));
            c.rect(bx + 85, kerb - 20, 5, 18, Rgba::hex("#3a3d40"));
        }
        c.rect(700, kerb - 70, 120, 30, Rgba::hex("#e6c229"), nullptr);
        text(c, "隔离区 禁止入内", 760, kerb - 49, 14, Rgba::hex("#1a1a1a"), Rgba{}, 0);
        for (int i = 0; i < 4; ++i) {  // puddles holding the lab's light
            // The position is kept because the highlight must fall inside the same puddle. Even
            // the smallest puddle, 40 by 6 in radius, holds the highlight of 16 by 2 at its offset
            // of (-10, -2).
            double x = rng.range(0, kTileW), y = kerb + rng.range(40, 200);
            c.ellipse(x, y, rng.range(40, 80), rng.range(6, 12), Rgba::hex("#34475a").withAlpha(0.8));
            c.ellipse(x - 10, y - 2, 16, 2, Rgba::hex("#7fa0c0").withAlpha(0.5));
        }
    });
}

}  // namespace

Canvas paintScene(int scene) {
    Canvas cv(kTileW, kTileH);
    // Any number other than 1 to 4 paints the hospital, whereas mapY turns 0 into scene 1. Callers
    // need to pass 1 to kSceneCount for the picture and the walkable band to agree.
    switch (scene) {
        case 1: cityStreet(cv); break;
        case 2: market(cv); break;
        case 3: highway(cv); break;
        case 4: factory(cv); break;
        default: hospital(cv); break;
    }
    return cv;
}

}  // namespace artbg
