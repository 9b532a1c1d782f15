// The "pictures" family: plain image files the game loads by name from Zom/. The gun shop and the
// house show "gun_<id>.png" (300 x 150, shown at 0.6 and 0.4); the story dialogue shows the
// speaker's portrait "talk_icon_<iconId>.png" (150 x 170, the size of the portrait holder in
// talklayer.csb). Portrait ids follow content/tile/README.md: 1 the soldier, 2 the companion,
// 3 the survivors' radio, 4 the scientist, 5 the boss. Also gun_zb.png, ever_god.png and
// ever_money.png at the root (see below).
#include "Family.h"
#include "fx/Fx.h"
#include "fx/Guns.h"
#include "kit/Files.h"
#include "sheets/Frames.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace artgen {

using namespace artfx;

namespace {

Canvas gunPicture(int gun) {
    Canvas cv(300, 150);
    cv.ellipse(150, 132, 120, 9, Rgba::hex("#000000").withAlpha(0.25));
    drawGun(cv, gun, 4, 4, 292, 130, 3.5);
    return cv;
}

// The shared bust: shoulders and neck; the speakers differ in head, hair and kit.
struct Face {
    Rgba skin, backdrop, shirt;
};

void backdrop(Canvas& cv, Rgba colour) {
    Stroke k = ink(3);
    cv.roundRect(3, 3, 144, 164, 14, colour, &k);
    cv.roundRect(9, 9, 132, 40, 10, colour.shade(0.12));
}

void shoulders(Canvas& cv, Rgba shirt, Rgba skin) {
    Stroke k = ink(3);
    cv.shape(
        [](cairo_t* c) {
            cairo_move_to(c, 8, 167);
            cairo_curve_to(c, 10, 130, 40, 120, 75, 118);
            cairo_curve_to(c, 110, 120, 140, 130, 142, 167);
            cairo_close_path(c);
        },
        shirt, &k);
    cv.rect(63, 96, 24, 26, skin, &k);
}

void head(Canvas& cv, Rgba skin, double jawWidth = 1.0) {
    Stroke k = ink(3);
    cv.blob({{47, 60}, {75, 36}, {104, 60}, {100 + 4 * jawWidth, 92}, {75, 114}, {50 - 4 * jawWidth, 92}}, skin, &k);
    cv.ellipse(47, 76, 6, 9, skin.shade(-0.1), &k);   // ears
    cv.ellipse(103, 76, 6, 9, skin.shade(-0.1), &k);
    cv.blob({{88, 60}, {102, 64}, {100, 92}, {82, 108}}, skin.shade(-0.15));  // the side away from the light
}

void eyes(Canvas& cv, Rgba iris, double y = 74, double open = 1.0) {
    for (double x : {64.0, 88.0}) {
        cv.ellipse(x, y, 6, 3.8 * open, Rgba::hex("#f2eee4"));
        cv.circle(x + 1, y, 2.6 * open, iris);
        cv.line({{x - 8, y - 8}, {x + 7, y - 9}}, pal::ink, 3.5);  // brows
    }
}

Canvas portrait(int id) {
    Canvas cv(150, 170);
    Stroke k = ink(3);
    switch (id) {
        case 1: {  // Jack, the soldier: helmet, stubble, olive kit
            Rgba skin = Rgba::hex("#c99a74");
            backdrop(cv, Rgba::hex("#3e4a3a"));
            shoulders(cv, Rgba::hex("#5b6b3e"), skin);
            cv.rect(40, 128, 70, 40, Rgba::hex("#4a5832"), &k);  // vest
            cv.rect(50, 136, 18, 14, Rgba::hex("#3c4828"), &k);
            cv.rect(82, 136, 18, 14, Rgba::hex("#3c4828"), &k);
            head(cv, skin, 1.3);
            eyes(cv, Rgba::hex("#3a5a6a"));
            cv.blob({{56, 94}, {75, 106}, {96, 94}, {92, 108}, {75, 114}, {58, 108}}, Rgba::hex("#6a5440").withAlpha(0.55));  // stubble
            cv.line({{68, 98}, {84, 97}}, pal::ink, 2.5);
            cv.line({{56, 84}, {62, 96}}, Rgba::hex("#9a3a2a"), 2);  // a scar
            cv.shape(
                [](cairo_t* c) {
                    cairo_move_to(c, 38, 70);
                    cairo_curve_to(c, 36, 30, 114, 30, 112, 70);
                    cairo_line_to(c, 118, 72);
                    cairo_line_to(c, 32, 72);
                    cairo_close_path(c);
                },
                Rgba::hex("#55643a"), &k);
            cv.rect(58, 44, 34, 8, Rgba::hex("#3c4828"));
            cv.line({{44, 72}, {50, 104}}, pal::ink, 2.5);  // chin strap
            break;
        }
        case 2: {  // Tom, the companion: dark cap, beard, red scarf, grey-blue jacket
            Rgba skin = Rgba::hex("#a87a58");
            backdrop(cv, Rgba::hex("#3a4452"));
            shoulders(cv, Rgba::hex("#4a5a6e"), skin);
            cv.line({{60, 120}, {75, 140}, {90, 120}}, Rgba::hex("#8a2a24"), 8);  // bandana
            head(cv, skin);
            eyes(cv, Rgba::hex("#4a3020"));
            cv.blob({{50, 84}, {60, 96}, {75, 100}, {90, 96}, {100, 84}, {98, 104}, {75, 122}, {52, 104}}, Rgba::hex("#3a2a20"), &k);
            cv.line({{66, 100}, {84, 100}}, Rgba::hex("#7a3a30"), 3);
            cv.shape(
                [](cairo_t* c) {
                    cairo_move_to(c, 42, 66);
                    cairo_curve_to(c, 40, 24, 110, 24, 108, 66);
                    cairo_close_path(c);
                },
                Rgba::hex("#262b36"), &k);
            cv.rect(40, 60, 76, 10, Rgba::hex("#1c2029"), &k);  // the peak of his dark cap
            break;
        }
        case 3: {  // the survivors' radio: a handset and its signal
            backdrop(cv, Rgba::hex("#2e3436"));
            for (int i = 0; i < 3; ++i) {
                Stroke wave{pal::accent.withAlpha(0.9 - i * 0.25), 4};
                cv.shape([i](cairo_t* c) { cairo_arc(c, 98, 52, 16 + i * 13, -M_PI * 0.45, M_PI * 0.05); }, Rgba{0, 0, 0, 0}, &wave);
            }
            cv.rect(84, 22, 8, 44, Rgba::hex("#1c1e20"), &k);  // aerial
            cv.roundRect(44, 58, 64, 100, 10, Rgba::hex("#3c4246"), &k);
            cv.roundRect(52, 68, 48, 30, 4, Rgba::hex("#9bd06a"), &k);  // the lit display
            text(cv, "CH 9", 76, 89, 14, Rgba::hex("#2a4018"), Rgba{}, 0);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) cv.circle(60 + c * 16, 112 + r * 13, 4.5, Rgba::hex("#23272a"), &k);
            break;
        }
        case 4: {  // Dr. Chen: glasses, black hair going grey, lab coat
            Rgba skin = Rgba::hex("#d8b08c");
            backdrop(cv, Rgba::hex("#2f4a4e"));
            shoulders(cv, Rgba::hex("#e6e6df"), skin);
            cv.polygon({{62, 120}, {75, 150}, {88, 120}}, Rgba::hex("#2f5f8a"), &k);  // shirt and tie
            cv.line({{75, 126}, {75, 160}}, Rgba::hex("#8a2a2a"), 5);
            head(cv, skin, 0.8);
            eyes(cv, Rgba::hex("#2a1a10"), 76, 0.8);
            for (double x : {64.0, 88.0}) {
                Stroke rim{pal::ink, 2.5};
                cv.roundRect(x - 10, 69, 20, 14, 4, Rgba::hex("#cfe6f0").withAlpha(0.35), &rim);
            }
            cv.line({{74, 75}, {78, 75}}, pal::ink, 2.5);
            cv.line({{68, 100}, {82, 99}}, pal::ink, 2.5);
            cv.blob({{44, 66}, {52, 40}, {75, 32}, {100, 40}, {108, 66}, {96, 52}, {75, 48}, {54, 54}}, Rgba::hex("#2a2a2e"), &k);
            cv.line({{90, 40}, {104, 58}}, Rgba::hex("#8a8a90"), 3);  // grey streak
            break;
        }
        default: {  // Subject X, the boss: swollen, plated, glowing eyes
            Rgba skin = Rgba::hex("#7d8f62");
            backdrop(cv, Rgba::hex("#3a2424"));
            shoulders(cv, Rgba::hex("#5e6e48"), skin);
            for (int i = 0; i < 4; ++i) cv.ellipse(30 + i * 30, 140 + (i % 2) * 8, 16, 12, Rgba::hex("#8a8070"), &k);  // plates
            head(cv, skin, 1.6);
            cv.blob({{52, 52}, {66, 40}, {74, 54}, {62, 62}}, Rgba::hex("#a0506a"), &k);  // growths
            cv.blob({{88, 46}, {104, 50}, {100, 62}, {90, 58}}, Rgba::hex("#a0506a"), &k);
            for (double x : {63.0, 89.0}) {
                glow(cv, x, 76, 12, Rgba::hex("#d8ff6a"), Rgba::hex("#6aff3a"));
                cv.ellipse(x, 76, 5, 3, Rgba::hex("#f0ffb0"));
            }
            cv.line({{54, 66}, {70, 71}}, pal::ink, 4);
            cv.line({{98, 66}, {82, 71}}, pal::ink, 4);
            cv.blob({{58, 94}, {92, 94}, {88, 108}, {62, 108}}, Rgba::hex("#2a0e0e"), &k);  // open jaw
            for (int i = 0; i < 5; ++i) cv.polygon({{62.0 + i * 6, 94}, {65.0 + i * 6, 101}, {68.0 + i * 6, 94}}, Rgba::hex("#e8e0c0"));
            cv.line({{56, 86}, {48, 110}}, Rgba::hex("#4a5a3a"), 2);  // veins
            cv.line({{96, 88}, {104, 108}}, Rgba::hex("#4a5a3a"), 2);
            break;
        }
    }
    return cv;
}

}  // namespace

bool makePictures(const Context& ctx) {
    if (!artkit::ensureParentDir(ctx.path("Zom/x"))) return false;
    for (int g = 0; g < kGunCount; ++g)
        if (!gunPicture(g).savePng(ctx.path("Zom/gun_" + std::to_string(g) + ".png"))) return false;
    for (int id = 1; id <= 5; ++id)
        if (!portrait(id).savePng(ctx.path("Zom/talk_icon_" + std::to_string(id) + ".png"))) return false;
    // The shop's equipped mark and the daily rewards' diamond and coin pictures are sheet frames;
    // they are also written as image files at the content root for code that loads them by file.
    FrameList items;
    addItemFrames(items);
    for (const auto& [name, picture] : items.frames)
        if ((name == "gun_zb.png" || name == "ever_god.png" || name == "ever_money.png") && !picture.savePng(ctx.path(name)))
            return false;
    std::printf("  %d gun pictures and 5 portraits in Zom/\n", kGunCount);
    return true;
}

}  // namespace artgen
