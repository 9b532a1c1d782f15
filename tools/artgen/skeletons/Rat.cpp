// The mutant rat (mouse): a dog-sized rat with a bald pink tail and open sores; about 110 units
// tall, so even at its smallest scale its box reaches a bullet's height.
#include "skeletons/Figures.h"
#include "skeletons/Motions.h"
#include "skeletons/Humanoid.h"
#include "skeletons/Paint.h"

namespace artgen {

// Builds the whole rat in one pass: bones, then parts from back to front, then the animations, and
// last the write, whose result is returned. The painters use the same skeleton coordinates as the
// bones, so a joint and the numbers drawn around it have to change together.
bool makeRat(const Context& ctx) {
    Rig rig("mouse");
    const Rgba fur = hex("#5a5048"), belly = hex("#8a7a6a"), pink = hex("#c88a8a"), sore = hex("#8a2020");
    // Body along x, head to the right. Joints in skeleton space.
    const Pt hip{-50, 62}, neck{70, 74}, snout{150, 58}, tailBase{-92, 58};
    rig.bone("root", "", 0, 0);
    rig.bone("body", "root", hip.x, hip.y, 0, 90);
    rig.bone("head", "body", neck.x, neck.y, -10, 80);
    // Each tail bone is the child of the one before, so rotations add up toward the tip. The
    // starts, (-92, 58), (-142, 66) and (-188, 84), are also the ends of the painted segments,
    // which keeps the tail joined.
    rig.bone("tail1", "body", tailBase.x, tailBase.y, 170, 50);
    rig.bone("tail2", "tail1", tailBase.x - 50, tailBase.y + 8, 160, 50);
    rig.bone("tail3", "tail2", tailBase.x - 96, tailBase.y + 26, 150, 50);
    struct Leg {
        const char* name;
        Pt top, paw;
        bool far;
    };
    // The order matters: the part loops take the first two as far legs, behind the body, and the
    // last two as near legs, in front of it.
    const Leg legs[4] = {{"leg_bb", {-58, 54}, {-70, 8}, true}, {"leg_fb", {36, 56}, {44, 8}, true},
                         {"leg_bf", {-44, 50}, {-52, 8}, false}, {"leg_ff", {50, 52}, {60, 8}, false}};
    for (const Leg& l : legs) rig.bone(l.name, "body", l.top.x, l.top.y, angleOf(l.top, l.paw), 46);

    auto paintLeg = [&](const Leg& l) {
        // Captures by value, so the painter keeps its own copy of the leg and the colours after
        // paintLeg returns.
        return [=](artkit::Canvas& c) {
            Rgba f = l.far ? fur.shade(-0.25) : fur;
            cel(c, capsule(l.top, l.paw, 26, 12), f);
            cel(c, ellipse({l.paw.x + 6, l.paw.y}, 12, 6), l.far ? pink.shade(-0.25) : pink, -0.25, 2, 3);
        };
    };
    // The margins cover the capsule's round top, the paw that sticks out ahead of the joint, and
    // the outline. The leg from (50, 52) to (60, 8) gets x 30 to 82 and y -2 to 68.
    auto legBox = [](const Leg& l) { return Box{std::min(l.top.x, l.paw.x) - 20, l.paw.y - 10, std::max(l.top.x, l.paw.x) + 22, l.top.y + 16}; };
    // Tail parts go from tip to base, so each thicker segment overlaps the thinner one behind it.
    rig.part("tail3", "tail3", Box{tailBase.x - 150, tailBase.y + 20, tailBase.x - 90, tailBase.y + 70},
             [&](artkit::Canvas& c) { cel(c, capsule({tailBase.x - 96, tailBase.y + 26}, {tailBase.x - 140, tailBase.y + 52}, 8, 4), pink, -0.3, 2, 3); });
    rig.part("tail2", "tail2", Box{tailBase.x - 104, tailBase.y, tailBase.x - 40, tailBase.y + 36},
             [&](artkit::Canvas& c) { cel(c, capsule({tailBase.x - 50, tailBase.y + 8}, {tailBase.x - 96, tailBase.y + 26}, 11, 8), pink, -0.3, 2, 3); });
    rig.part("tail1", "tail1", Box{tailBase.x - 58, tailBase.y - 12, tailBase.x + 10, tailBase.y + 20},
             [&](artkit::Canvas& c) { cel(c, capsule(tailBase, {tailBase.x - 50, tailBase.y + 8}, 16, 11), pink, -0.3, 2, 3); });
    for (int i = 0; i < 2; ++i) rig.part(legs[i].name, legs[i].name, legBox(legs[i]), paintLeg(legs[i]));
    rig.part("body", "body", Box{-110, 20, 90, 116}, [&](artkit::Canvas& c) {
        PathFn shape = blob({{-100, 60}, {-80, 100}, {-20, 112}, {50, 100}, {84, 76}, {70, 40}, {0, 28}, {-70, 30}});
        cel(c, shape, fur, -0.3, 8);
        within(c, shape, [&] {
            flat(c, blob({{-70, 30}, {0, 24}, {70, 36}, {40, 50}, {-40, 48}}), belly);
            // Seven slanted fur strokes, 20 units apart, with every second one 6 units lower to
            // break up the row.
            for (int i = 0; i < 7; ++i) c.line({{-70.0 + i * 20, 96.0 - (i % 2) * 6}, {-60.0 + i * 20, 106.0 - (i % 2) * 6}}, fur.shade(-0.4), 3);
            flat(c, ellipse({-30, 80}, 12, 8), sore);
            flat(c, ellipse({20, 90}, 8, 6), sore);
            flat(c, ellipse({-30, 82}, 6, 3), hex("#d8a040"));
        });
        cel(c, shape, Rgba{0, 0, 0, 0}, 0, 0, kLine);
    });
    for (int i = 2; i < 4; ++i) rig.part(legs[i].name, legs[i].name, legBox(legs[i]), paintLeg(legs[i]));
    rig.part("head", "head", Box{56, 30, 170, 124}, [&](artkit::Canvas& c) {
        cel(c, ellipse({84, 104}, 16, 20, -20), pink.shade(-0.1), -0.3, 3);  // ear
        cel(c, blob({{60, 90}, {96, 100}, {140, 76}, {snout.x + 6, snout.y}, {120, 44}, {70, 50}}), fur.shade(0.05), -0.3, 6);
        cel(c, ellipse({snout.x + 4, snout.y + 2}, 7, 6), pink, -0.3, 2, 3);  // nose
        flat(c, ellipse({110, 80}, 6, 5), hex("#ff3030"));                   // eye
        flat(c, ellipse({111, 80}, 2.5, 2.5), kInk);
        cel(c, poly({{128, 48}, {134, 48}, {132, 34}}), hex("#e0d8b0"), -0.2, 1, 2);  // teeth
        cel(c, poly({{136, 50}, {142, 50}, {139, 37}}), hex("#e0d8b0"), -0.2, 1, 2);
        // The whiskers share one start and fan out to y 68, 60 and 52.
        for (int i = 0; i < 3; ++i) c.line({{snout.x - 8, snout.y + 2}, {snout.x + 14, snout.y + 10 - i * 8}}, kInk, 1.5);
    });

    const std::string G = "mouse";
    {
        Motion m(rig, G, "idle");  // sniffs, tail twitches
        // Tracks here end on the value they began with, so the animation can repeat without a
        // jump.
        m.rot("head", {{0, 0}, {0.2, 6}, {0.35, 0}, {0.55, 8}, {0.7, 0}, {1, 0}});
        m.move("body", {{0, 0, 0}, {0.5, 0, -3}, {1, 0, 0}});
        m.rot("tail1", {{0, 0}, {0.5, -8}, {1, 0}});
        m.rot("tail2", {{0, 0}, {0.5, -12}, {1, 0}});
        m.rot("tail3", {{0, 0}, {0.5, 16}, {1, 0}});
    }
    auto scurry = [&](const std::string& name, double swing, double bounce) {
        Motion m(rig, G, name);
        // Diagonal legs swing together and the other pair runs opposite, as in a trot. With swing
        // 22 this leg goes from 22 to -22 and back.
        m.rot("leg_ff", {{0, swing}, {0.5, -swing}, {1, swing}});
        m.rot("leg_bb", {{0, swing}, {0.5, -swing}, {1, swing}});
        m.rot("leg_fb", {{0, -swing}, {0.5, swing}, {1, -swing}});
        m.rot("leg_bf", {{0, -swing}, {0.5, swing}, {1, -swing}});
        // Two bounces per cycle, one while each diagonal pair passes the middle of its swing.
        m.move("body", {{0, 0, 0}, {0.25, 0, bounce}, {0.5, 0, 0}, {0.75, 0, bounce}, {1, 0, 0}});
        m.rot("body", {{0, 0}, {0.25, 4}, {0.5, 0}, {0.75, -4}, {1, 0}});
        // The head is a child of the body, so these angles counter the body's tilt: 4 and -5 leave
        // only -1.
        m.rot("head", {{0, 0}, {0.25, -5}, {0.5, 0}, {0.75, 5}, {1, 0}});
        m.rot("tail1", {{0, 10}, {0.5, -10}, {1, 10}});
        // The sign alternates from one tail bone to the next, which bends the tail into an S
        // instead of swinging it stiffly.
        m.rot("tail2", {{0, -12}, {0.5, 12}, {1, -12}});
        m.rot("tail3", {{0, 14}, {0.5, -14}, {1, 14}});
    };
    scurry("walk", 22, 4);
    scurry("run", 40, 10);
    {
        Motion m(rig, G, "shoot");  // lunging bite
        // The body draws back 10 units, then lunges to 30 at the halfway point. The head lifts and
        // snaps down on the same keys, and the far front leg reaches slightly further than the
        // near one.
        m.move("body", {{0, 0, 0}, {0.3, -10, 0}, {0.5, 30, 6}, {0.7, 26, 0}, {1, 0, 0}});
        m.rot("head", {{0, 0}, {0.3, 14}, {0.5, -16}, {0.7, -8}, {1, 0}});
        m.rot("leg_ff", {{0, 0}, {0.5, 30}, {1, 0}});
        m.rot("leg_fb", {{0, 0}, {0.5, 34}, {1, 0}});
    }
    return rig.write(ctx.path("enemy"));
}

}  // namespace artgen
