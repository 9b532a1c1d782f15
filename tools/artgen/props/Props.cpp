// The "props" family: scenery the soldier fights around, drawn at screen size (loaded at scale
// 1.0), origin at the middle of the base. Each has "idle_0%d" / "hit_0%d" for damage stages 1 to
// 3; a stage's look is keyed as slot attachments at the start of its animations.
#include "Family.h"
#include "skeletons/Motion.h"
#include "skeletons/Paint.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

const Rgba kRust = hex("#7a4a30"), kSoot = hex("#2a2624"), kFire = hex("#ff8a20"), kFlame = hex("#ffd040");

// idle_0s keeps still (with `idleExtra`), hit_0s jolts `bone`; `looks[s-1]` is the attachment of
// `slot` shown in stage s.
void stageAnimations(Rig& rig, const std::string& group, const std::string& bone, const std::string& slot,
                     const std::vector<std::string>& looks, double jolt = 4) {
    // Stages beyond the end of `looks` reuse its last entry: with two looks, stage 3 takes index
    // min(2, 1) = 1, the same as stage 2; with one look the three stages are alike. The list must
    // hold at least one name, since size() - 1 would wrap around on an empty one.
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string& look = looks[std::min<size_t>(stage - 1, looks.size() - 1)];
        {
            Motion m(rig, group, "idle_0" + std::to_string(stage));
            m.show(slot, {{0, look}});
            // Two equal keys add no movement; the one at 1 is the only idle key past time 0.
            m.rot(bone, {{0, 0}, {1, 0}});
        }
        {
            Motion m(rig, group, "hit_0" + std::to_string(stage));
            m.show(slot, {{0, look}});
            // A shake that dies away and ends at rest. With a jolt of 3 the sideways offsets are
            // 3, -1.8, 0.9 and 0, while the rotation below swings to -1.2 and then 0.9.
            m.move(bone, {{0, 0, 0}, {0.15, jolt, 1}, {0.35, -jolt * 0.6, 0}, {0.6, jolt * 0.3, 0}, {1, 0, 0}});
            m.rot(bone, {{0, 0}, {0.15, -jolt * 0.4}, {0.35, jolt * 0.3}, {1, 0}});
        }
    }
}

// All widths and heights are fractions of h, measured from the middle of the flame's foot. At h =
// 56 the outer flame is about 39 wide and 56 high, which is what the car's flame boxes have to
// hold.
void flameShape(artkit::Canvas& c, Pt base, double h) {
    cel(c, blob({{base.x - h * 0.35, base.y}, {base.x - h * 0.25, base.y + h * 0.5}, {base.x, base.y + h}, {base.x + h * 0.2, base.y + h * 0.55},
                 {base.x + h * 0.35, base.y}}),
        kFire, -0.15, 3, 0);
    flat(c, blob({{base.x - h * 0.18, base.y + 2}, {base.x - h * 0.05, base.y + h * 0.5}, {base.x + h * 0.12, base.y + h * 0.3}, {base.x + h * 0.18, base.y + 2}}), kFlame);
}

// The car has two looks in one slot, whole and burnt, plus three flames on their own bones. The
// same `fires` points place the bones and the flame art, so moving a fire means changing one
// entry.
bool makeCar(const Context& ctx) {
    Rig rig("Acar");
    rig.bone("root", "", 0, 0);
    rig.bone("body", "root", 0, 0);
    const Pt fires[3] = {{100, 70}, {10, 112}, {-110, 66}};  // bonnet, roof, boot
    // The flames hang from "body", so the jolt of a hit carries them along with the car.
    for (int i = 0; i < 3; ++i) rig.bone("fire_" + std::to_string(i + 1), "body", fires[i].x, fires[i].y);
    // Returns a painter for one look. The inner lambda holds its own copy of `burnt`, as it
    // outlives this call.
    auto carBody = [](bool burnt) {
        return [burnt](artkit::Canvas& c) {
            Rgba paint = burnt ? hex("#3a3230") : hex("#6a7478");
            // Wheels (one flat), body, cabin with broken glass, rust and dents.
            for (double x : {-88.0, 92.0}) {
                cel(c, ellipse({x, 22}, 24, burnt ? 18 : 22), kSoot, -0.2, 3);
                flat(c, ellipse({x, 22}, 10, 9), burnt ? kRust : hex("#8a8e90"));
            }
            // Painted after the wheels so that the body, which starts at height 26, hides their
            // upper parts.
            PathFn shell = poly({{-150, 28}, {-152, 62}, {-120, 74}, {-70, 80}, {-40, 118}, {60, 120}, {92, 82}, {148, 70}, {154, 34}, {120, 26}, {-130, 26}});
            cel(c, shell, paint, -0.3, 8);
            // Rust and soot are scattered up to x = 140 with radii up to 30, which would spill
            // past the bodywork; `within` keeps them to the shell.
            within(c, shell, [&] {
                flat(c, poly({{-150, 26}, {154, 26}, {154, 40}, {-150, 40}}), paint.shade(-0.35));
                // The seed is constant, so the blots don't move between runs, and each look has
                // its own pattern. The soot below draws from the same dice after the rust, so
                // changing the rust count also moves the soot.
                Dice d(burnt ? 7 : 3);
                for (int i = 0; i < 7; ++i)
                    flat(c, ellipse({d.range(-140, 140), d.range(36, 90)}, d.range(8, 20), d.range(5, 12)), kRust.withAlpha(burnt ? 0.8 : 0.6));
                if (burnt)
                    for (int i = 0; i < 5; ++i) flat(c, ellipse({d.range(-140, 140), d.range(40, 110)}, d.range(16, 30), d.range(8, 16)), kSoot.withAlpha(0.7));
            });
            // Windows: dark, cracked.
            PathFn glass = poly({{-32, 84}, {-14, 112}, {52, 113}, {76, 84}});
            cel(c, glass, burnt ? kSoot : hex("#2e3a42"), -0.2, 3, 3);
            if (!burnt) {
                c.line({{0, 112}, {18, 96}, {12, 86}}, hex("#a8b8c0"), 2);
                c.line({{18, 96}, {40, 100}}, hex("#a8b8c0"), 2);
            }
            // Splits the single pane at x = 20 into a front and a rear window, over the cracks if
            // there are any.
            c.line({{20, 84}, {20, 114}}, kInk, 4);
            cel(c, roundBox(140, 44, 156, 56, 3), burnt ? kSoot : hex("#d8c890"), -0.2, 1, 2.5);   // headlight
            cel(c, roundBox(-156, 46, -146, 58, 3), burnt ? kSoot : hex("#a83020"), -0.2, 1, 2.5);  // tail light
        };
    };
    rig.part("body", "body", Box{-160, -2, 160, 124}, carBody(false), "default", "body");
    // Same box and slot as the whole car, so switching to "body_2" changes the picture without
    // shifting it.
    rig.part("body", "body", Box{-160, -2, 160, 124}, carBody(true), "default", "body_2");
    for (int i = 0; i < 3; ++i) {
        std::string name = "fire_" + std::to_string(i + 1);
        Pt f = fires[i];
        // The box leaves a little room around a flame of 56. The flame's foot sits on its bone, so
        // scaling that bone stretches the flame upward from where it burns.
        rig.part(name, name, Box{f.x - 24, f.y - 4, f.x + 24, f.y + 60}, [f](artkit::Canvas& c) { flameShape(c, f, 56); }, "default", name, false);
    }
    stageAnimations(rig, "prop", "body", "body", {"body", "body_2"}, 3);
    // Burning stages: the flames flicker on their bones.
    for (const char* anim : {"idle_02", "idle_03", "hit_02", "hit_03"}) {
        Motion m(rig, "prop", anim);
        // The same look stageAnimations picks for stages 2 and 3, so the two keys agree; change
        // one and the other must follow.
        m.show("body", {{0, "body_2"}});
        for (int i = 0; i < 3; ++i) {
            std::string name = "fire_" + std::to_string(i + 1);
            m.show(name, {{0, name}});
            // Gives each flame its own sizes at shared key times. At 0.5 the heights are 0.9, 1.03
            // and 1.16, so one shrinks while the others grow. All start and end at 1, which lets
            // the loop join.
            double p = i * 0.13;
            m.scale(name, {{0, 1, 1}, {0.25, 1.1 - p * 0.3, 1.25}, {0.5, 0.95, 0.9 + p}, {0.75, 1.05, 1.2}, {1, 1, 1}});
        }
    }
    return rig.write(ctx.path("prop"));
}

// The lid is a separate part on a bone under "can", so a hit moves both. With a single look,
// damage stages show no change.
bool makeTrashCan(const Context& ctx) {
    Rig rig("lajitong");
    rig.bone("root", "", 0, 0);
    rig.bone("can", "root", 0, 0);
    rig.bone("lid", "can", 0, 86);
    rig.part("can", "can", Box{-32, 0, 32, 86}, [](artkit::Canvas& c) {
        PathFn body = poly({{-26, 2}, {26, 2}, {30, 84}, {-30, 84}});
        cel(c, body, hex("#4a6a4a"), -0.3, 6);
        within(c, body, [&] {
            // The ribs fan out with the can's sides: the last runs from x = 19 near the bottom to
            // 21.5 near the top.
            for (int i = 0; i < 4; ++i) c.line({{-20.0 + i * 13, 8}, {-22.0 + i * 14.5, 80}}, hex("#3a543a"), 4);
            flat(c, ellipse({-8, 40}, 10, 6), kRust.withAlpha(0.7));
            flat(c, ellipse({14, 20}, 8, 5), kRust.withAlpha(0.7));
        });
    });
    rig.part("lid", "lid", Box{-36, 80, 36, 104}, [](artkit::Canvas& c) {
        cel(c, roundBox(-34, 82, 34, 94, 4), hex("#587a58"), -0.3, 3);
        // The handle starts at 93, one below the lid's top edge at 94, so no gap shows between
        // them.
        cel(c, roundBox(-8, 93, 8, 100, 3), hex("#587a58"), -0.3, 2, 3);
        // Trash spilling from under the lid.
        cel(c, blob({{-30, 84}, {-24, 78}, {-16, 84}}), hex("#b8b0a0"), -0.2, 1, 2.5);
    });
    stageAnimations(rig, "prop", "can", "can", {"can"}, 3);
    return rig.write(ctx.path("prop"));
}

// A trestle with two striped boards, with one look for all three stages and the strongest jolt of
// the props here, 4.
bool makeWoodBarrier(const Context& ctx) {
    Rig rig("luzhang_1");
    rig.bone("root", "", 0, 0);
    rig.bone("barrier", "root", 0, 0);
    auto planks = [](bool chipped) {
        return [chipped](artkit::Canvas& c) {
            Rgba wood = hex("#8a6440");
            for (double x : {-60.0, 60.0}) {  // trestle legs
                // The two legs of a pair stand apart at the ground and share the same top, x - 4
                // to x + 4 at height 74, forming an upturned V.
                cel(c, poly({{x - 18, 0}, {x - 10, 0}, {x + 4, 74}, {x - 4, 74}}), wood.shade(-0.2), -0.3, 2);
                cel(c, poly({{x + 10, 0}, {x + 18, 0}, {x + 4, 74}, {x - 4, 74}}), wood.shade(-0.1), -0.3, 2);
            }
            for (int row = 0; row < 2; ++row) {
                // The boards start at 34 and 60; the upper one reaches 78 at its raised right end,
                // just under the box's top of 80.
                double y = 34 + row * 26;
                PathFn board = poly({{-78, y}, {78, y + 2}, {78, y + 18}, {-78, y + 16}});
                cel(c, board, hex("#e0d8c8"), -0.25, 3);
                within(c, board, [&] {
                    // Stripes are 16 wide and 36 apart, and run from below the board to above it.
                    // The last also passes its right end at x = 78, so the clip is what gives them
                    // clean edges.
                    for (int s = 0; s < 5; ++s)
                        flat(c, poly({{-70.0 + s * 36, y - 2}, {-54.0 + s * 36, y - 2}, {-66.0 + s * 36, y + 22}, {-82.0 + s * 36, y + 22}}), hex("#b83a2a"));
                });
                if (chipped) flat(c, poly({{40, y + 18}, {56, y + 10}, {60, y + 19}}), hex("#6b6e70"));
            }
        };
    };
    rig.part("barrier", "barrier", Box{-82, 0, 82, 80}, planks(false));
    stageAnimations(rig, "prop", "barrier", "barrier", {"barrier"}, 4);
    return rig.write(ctx.path("prop"));
}

// A concrete block with a broad foot, and a cracked second look for stages 2 and 3.
bool makeStoneBarrier(const Context& ctx) {
    Rig rig("luzhang2");
    rig.bone("root", "", 0, 0);
    rig.bone("block", "root", 0, 0);
    auto block = [](bool cracked) {
        return [cracked](artkit::Canvas& c) {
            PathFn shape = poly({{-84, 0}, {84, 0}, {70, 18}, {44, 70}, {-44, 70}, {-70, 18}});
            cel(c, shape, hex("#a8a49a"), -0.3, 7);
            within(c, shape, [&] {
                flat(c, poly({{-84, 0}, {84, 0}, {84, 10}, {-84, 10}}), hex("#7a766e"));
                // The clip matters here too: the first stripe's top corner is at (-60, 50), while
                // the sloping side at that height is at about -54.
                for (int i = 0; i < 3; ++i) flat(c, poly({{-50.0 + i * 40, 30}, {-30.0 + i * 40, 30}, {-40.0 + i * 40, 50}, {-60.0 + i * 40, 50}}), hex("#d8b030"));
                if (cracked) {
                    c.line({{-20, 70}, {-10, 50}, {-24, 34}, {-8, 12}}, kInk, 3);
                    c.line({{-10, 50}, {14, 44}}, kInk, 2.5);
                    flat(c, poly({{30, 70}, {46, 70}, {40, 58}}), hex("#6b6e70"));
                }
            });
        };
    };
    rig.part("block", "block", Box{-86, 0, 86, 72}, block(false), "default", "block");
    rig.part("block", "block", Box{-86, 0, 86, 72}, block(true), "default", "block_2");
    stageAnimations(rig, "prop", "block", "block", {"block", "block_2"}, 2);
    return rig.write(ctx.path("prop"));
}

// Three rows of 5, 4 and 3 bags. One bag fewer per row shifts the next row by half a bag, so bags
// rest over the joints below.
bool makeSandbags(const Context& ctx) {
    Rig rig("shadai");
    rig.bone("root", "", 0, 0);
    rig.bone("wall", "root", 0, 0);
    rig.part("wall", "wall", Box{-96, 0, 96, 86}, [](artkit::Canvas& c) {
        Dice d(5);
        for (int row = 0; row < 3; ++row) {
            int n = 5 - row;
            for (int i = 0; i < n; ++i) {
                // The bottom row's centres run from -72 to 72, and with bags reaching 24 to each
                // side this exactly fills the box's 96. More bags or a wider step would need a
                // larger box.
                double w = 36, x = -((n - 1) * w) / 2 + i * w + (row % 2) * 2, y = 14 + row * 26;
                Rgba tone = hex("#a8946a").shade(d.range(-0.12, 0.05));
                // Bags are 48 wide but 36 apart, so each overlaps the one before it by 12; the row
                // step of 26 equals their height, so rows just touch.
                cel(c, blob({{x - 22, y - 8}, {x, y - 13}, {x + 22, y - 8}, {x + 24, y + 6}, {x, y + 13}, {x - 24, y + 6}}), tone, -0.3, 4);
                c.line({{x - 14, y + 4}, {x + 12, y + 5}}, tone.shade(-0.35), 2);
            }
        }
    });
    stageAnimations(rig, "prop", "wall", "wall", {"wall"}, 1);
    return rig.write(ctx.path("prop"));
}

// A single-look drum: the hoops, warning sign and rust are clipped to the body, and the top disc
// is painted last to cover the body's upper edge.
bool makeOilDrum(const Context& ctx) {
    Rig rig("youtong");
    rig.bone("root", "", 0, 0);
    rig.bone("drum", "root", 0, 0);
    rig.part("drum", "drum", Box{-32, 0, 32, 84}, [](artkit::Canvas& c) {
        PathFn body = roundBox(-28, 2, 28, 82, 6);
        cel(c, body, hex("#b0302a"), -0.3, 6);
        within(c, body, [&] {
            // The hoops run past the body's sides and are cut by the clip. At 24 and 58 they leave
            // room for the diamond, which spans 30 to 54.
            for (double y : {24.0, 58.0}) c.line({{-30, y}, {30, y}}, hex("#7a1e1a"), 5);
            // Hazard diamond.
            cel(c, poly({{0, 30}, {14, 42}, {0, 54}, {-14, 42}}), hex("#f0c020"), -0.2, 2, 2.5);
            flat(c, poly({{0, 34}, {5, 44}, {-5, 44}}), kInk);
            flat(c, ellipse({16, 12}, 7, 5), kRust.withAlpha(0.8));
        });
        cel(c, ellipse({0, 82}, 28, 5), hex("#8a2420"), -0.2, 1, 3);
    });
    stageAnimations(rig, "prop", "drum", "drum", {"drum"}, 3);
    return rig.write(ctx.path("prop"));
}

// This prop uses its stages for progress, not damage, so it builds its animations itself instead
// of calling stageAnimations.
bool makeFinishFlag(const Context& ctx) {
    Rig rig("zhongdianqizi");
    rig.bone("root", "", 0, 0);
    rig.bone("pole", "root", 0, 0, 90, 220);
    const double top = 214;
    // Each strip's bone hangs from the previous one, so a turn near the pole also carries the
    // strips beyond it. The joints at x = 6, 40 and 74 must match x0 in the strip drawing below.
    for (int i = 0; i < 3; ++i) rig.bone("flag_" + std::to_string(i + 1), i == 0 ? "pole" : "flag_" + std::to_string(i), 6 + i * 34, top - 10, 0, 34);
    rig.bone("lamp", "pole", 0, top + 8);
    rig.part("pole", "pole", Box{-40, 0, 40, top + 4}, [top](artkit::Canvas& c) {
        cel(c, poly({{-34, 0}, {34, 0}, {26, 14}, {-26, 14}}), hex("#505458"), -0.3, 4);   // base
        cel(c, roundBox(-5, 10, 5, top + 2, 3), hex("#c8ccd0"), -0.3, 3);
        cel(c, roundBox(-30, 14, 30, 40, 4), hex("#2a2e32"), -0.2, 2);                      // sign board
        flat(c, poly({{-20, 22}, {-4, 30}, {-20, 36}}), hex("#40d060"));                     // arrow: go on
        flat(c, roundBox(-2, 24, 22, 32, 2), hex("#40d060"));
    });
    // The flag in three strips so it can wave; green cloth with a white cross: safe zone.
    for (int i = 0; i < 3; ++i) {
        double x0 = 6 + i * 34;
        std::string name = "flag_" + std::to_string(i + 1);
        rig.part(name, name, Box{x0 - 1, top - 56, x0 + 36, top - 4}, [x0, top, i](artkit::Canvas& c) {
            // Each strip is 36 wide on a step of 34, so neighbours overlap by 2 and no gap opens
            // as they bend. Their edges nearly meet: the first ends 50 and 8 below the top, just
            // where the second begins.
            PathFn cloth = poly({{x0 - 1, top - 52 + i * 2}, {x0 + 35, top - 50 + i * 3}, {x0 + 35, top - 8 - i * 3}, {x0 - 1, top - 6 - i * 2}});
            cel(c, cloth, hex("#2f9a48"), -0.25, 3);
            within(c, cloth, [&] {
                // The whole cross fits on the middle strip, so no joint cuts through it.
                if (i == 1) {
                    flat(c, roundBox(x0 + 12, top - 44, x0 + 24, top - 14, 1), hex("#f0f0e8"));
                    flat(c, roundBox(x0 + 3, top - 35, x0 + 33, top - 23, 1), hex("#f0f0e8"));
                }
            });
        });
    }
    // Both colours go into the one lamp slot, and the animations choose between them by name.
    for (const char* colour : {"red", "green"}) {
        Rgba c1 = std::string(colour) == "red" ? hex("#ff3a2a") : hex("#50ff70");
        rig.part("lamp", "lamp", Box{-14, top, 14, top + 28}, [c1, top](artkit::Canvas& c) {
            cel(c, ellipse({0, top + 12}, 11, 11), c1, -0.25, 3);
            flat(c, ellipse({-3, top + 15}, 4, 4), hex("#ffffff").withAlpha(0.8));
        }, "default", std::string("lamp_") + colour, std::string(colour) == "red");
    }
    // Sways the flag by `a` degrees each way, starting and ending flat so it can loop. Each strip
    // peaks a little later than the one before, at 0.25, 0.31 and 0.37, so the wave travels away
    // from the pole. Key times must keep rising, which limits how far the delay can grow.
    auto wave = [&](Motion& m, double a) {
        for (int i = 0; i < 3; ++i) {
            double p = i * 0.12;
            m.rot("flag_" + std::to_string(i + 1), {{0, 0}, {0.25 + p * 0.5, a}, {0.5, 0}, {0.75 + p * 0.5 - 0.1, -a}, {1, 0}});
        }
    };
    const std::string G = "flag";
    {
        Motion m(rig, G, "idle_01");
        m.show("lamp", {{0, "lamp_red"}, {0.5, ""}});  // blinking red: not there yet
        wave(m, 6);
    }
    {
        Motion m(rig, G, "idle_02");  // reached: the lamp turns green and the flag snaps
        m.show("lamp", {{0, "lamp_green"}});
        m.scale("lamp", {{0, 1, 1}, {0.2, 1.6, 1.6}, {0.5, 1, 1}});
        wave(m, 14);
    }
    {
        // The calm state after arrival: green from the start, without the lamp's swelling, and a
        // sway of 8, between the 6 of waiting and the 14 of arriving.
        Motion m(rig, G, "idle_03");
        m.show("lamp", {{0, "lamp_green"}});
        wave(m, 8);
    }
    for (int s = 1; s <= 3; ++s) {
        Motion m(rig, G, "hit_0" + std::to_string(s));
        // Only the pole is keyed; the flag and lamp lean with it because their bones hang from it.
        m.rot("pole", {{0, 0}, {0.3, 2}, {1, 0}});
    }
    return rig.write(ctx.path("prop"));
}

}  // namespace

bool makeProps(const Context& ctx) {
    bool ok = true;
    // The call stands before `&& ok` on purpose: reversed, one failure would skip the props after
    // it. This way each is attempted, and the result is false if one or more failed.
    ok = makeCar(ctx) && ok;
    ok = makeTrashCan(ctx) && ok;
    ok = makeWoodBarrier(ctx) && ok;
    ok = makeStoneBarrier(ctx) && ok;
    ok = makeSandbags(ctx) && ok;
    ok = makeOilDrum(ctx) && ok;
    ok = makeFinishFlag(ctx) && ok;
    return ok;
}

}  // namespace artgen
