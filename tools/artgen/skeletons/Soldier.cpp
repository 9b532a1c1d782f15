// The soldier (role/zhujiao1) and his companion (role/zhujiao2): one body, two uniforms, a skin
// per gun. Drawn at 1/0.56 of the screen size: about 270 units tall, gun line near 155 units
// (about 87 px on screen, where every bullet starts).
//
// Tracks: 0 the body (idle, run, death, knock-down, getting up, kick) keys hip, torso, head,
// legs and the arms' rest bones, which set how the gun in hand is held; 1 and 2 (shoot, grenade,
// reload) key the arm bones themselves and the gun; 4 (hit reaction) keys only "flinch".
#include "skeletons/Figures.h"
#include "skeletons/Humanoid.h"
#include "skeletons/Motions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// How each gun type is held: where the trigger hand grips, where the support hand holds, and
// how far the muzzle sits in front of the grip (along the gun).
struct Hold {
    Pt grip, support;
    double muzzle;
};
const Hold kHolds[4] = {
    {{70, 152}, {66, 146}, 44},   // 0 pistols: both arms out
    {{34, 150}, {94, 152}, 128},  // 1 shotguns: hand on the pump
    {{34, 150}, {90, 152}, 118},  // 2 rifles and machine guns (setup pose)
    {{32, 148}, {96, 151}, 150},  // 3 heavy rifles
};
constexpr int kSetupType = 2;
constexpr double kUpperArm = 50, kLowerArm = 50;

// The ten guns of the gun table (content/xml/gunData.xml), skin name and type, in gun id order.
struct GunArt {
    const char* skin;
    int type;
};
const GunArt kGuns[10] = {{"gun_0", 0}, {"gun_1", 0}, {"gun_2", 1}, {"gun_3", 2}, {"gun_4", 2},
                          {"gun_5", 1}, {"gun_6", 3}, {"gun_7", 2}, {"gun_8", 2}, {"gun_9", 3}};

// The gun table decides which skin a gun wears and how it is held; the pictures here are drawn
// for that table. Says what disagrees (and returns false) when gunData.xml has changed under them.
bool gunsMatchTable(const Context& ctx) {
    std::ifstream in(ctx.path("xml/gunData.xml"));
    if (!in) return true;  // no table beside the content yet: the list above stands
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    auto field = [](const std::string& record, const std::string& name) {
        size_t a = record.find("<" + name + ">"), b = record.find("</" + name + ">");
        if (a == std::string::npos || b == std::string::npos || b < a) return std::string();
        a += name.size() + 2;
        return record.substr(a, b - a);
    };
    bool ok = true;
    for (size_t at = 0; (at = xml.find("<RECORD>", at)) != std::string::npos; ++at) {
        size_t end = xml.find("</RECORD>", at);
        std::string record = xml.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::string id = field(record, "id"), skin = field(record, "skin"), type = field(record, "guntype");
        int gun = std::atoi(id.c_str());
        if (gun < 0 || gun >= 10) continue;
        if (skin != kGuns[gun].skin || std::atoi(type.c_str()) != kGuns[gun].type) {
            std::fprintf(stderr, "artgen: gunData.xml gun %d wants skin \"%s\" type %s; the soldier draws \"%s\" type %d\n", gun,
                         skin.c_str(), type.c_str(), kGuns[gun].skin, kGuns[gun].type);
            ok = false;
        }
    }
    return ok;
}

// Elbow of a two-bone arm from shoulder s to hand h; `down` bends the elbow below the line.
Pt elbowFor(Pt s, Pt h, double l1, double l2, bool down) {
    double dx = h.x - s.x, dy = h.y - s.y, d = std::hypot(dx, dy);
    d = std::min(d, l1 + l2 - 0.01);
    double a = std::atan2(dy, dx);
    double cosA = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d);
    double off = std::acos(std::max(-1.0, std::min(1.0, cosA)));
    double e = down ? a - off : a + off;
    return {s.x + std::cos(e) * l1, s.y + std::sin(e) * l1};
}

struct Uniform {
    Look look;
    Rgba vest, helmet, accent;
    bool cap;  // the companion wears a cap and a scarf instead of a helmet
};

Joints soldierJoints() {
    Joints j;
    j.hip = {0, 132};
    j.neck = {12, 214};
    j.headTop = {18, 272};
    j.shoulderB = {4, 204};
    j.shoulderF = {10, 200};
    j.hipB = {-8, 130};
    j.kneeB = {-26, 72};
    j.ankleB = {-38, 14};
    j.toeB = {-16, 6};
    j.hipF = {10, 130};
    j.kneeF = {30, 72};
    j.ankleF = {36, 14};
    j.toeF = {58, 6};
    const Hold& h = kHolds[kSetupType];
    j.handF = h.grip;
    j.elbowF = elbowFor(j.shoulderF, j.handF, kUpperArm, kLowerArm, true);
    j.handB = h.support;
    j.elbowB = elbowFor(j.shoulderB, j.handB, kUpperArm, kLowerArm, true);
    return j;
}

// The gun pictures, drawn with the grip at g and the barrel along y = g.y + 8.
void paintGun(artkit::Canvas& c, int gun, Pt g) {
    double y = g.y + 8;
    Rgba steel = hex("#3a3d42"), dark = hex("#23252a"), wood = hex("#7a4a2a"), silver = hex("#a9adb3");
    switch (gun) {
        case 0:  // M1911
            cel(c, poly({{g.x - 6, g.y + 4}, {g.x + 4, g.y + 4}, {g.x + 2, g.y - 16}, {g.x - 10, g.y - 16}}), wood, -0.3, 2);
            cel(c, roundBox(g.x - 12, y - 5, g.x + 40, y + 7, 2), steel, -0.3, 2);
            c.line({{g.x + 2, y - 1}, {g.x + 34, y - 1}}, dark, 1.5);
            break;
        case 1:  // Desert Eagle
            cel(c, poly({{g.x - 7, g.y + 4}, {g.x + 5, g.y + 4}, {g.x + 3, g.y - 18}, {g.x - 11, g.y - 18}}), dark, -0.3, 2);
            cel(c, poly({{g.x - 14, y - 6}, {g.x + 44, y - 6}, {g.x + 46, y + 4}, {g.x + 40, y + 9}, {g.x - 14, y + 9}}), silver, -0.3, 2);
            c.line({{g.x - 4, y + 2}, {g.x + 30, y + 2}}, steel, 2);
            break;
        case 2:  // pump shotgun, wood
            cel(c, poly({{g.x - 60, y - 16}, {g.x - 8, y - 4}, {g.x - 8, y + 6}, {g.x - 58, y - 2}}), wood, -0.3, 3);
            cel(c, roundBox(g.x - 10, y - 6, g.x + 30, y + 8, 3), steel, -0.3, 2);
            cel(c, roundBox(g.x + 20, y + 1, g.x + 128, y + 7, 2), dark, -0.2, 1);
            cel(c, roundBox(g.x + 24, y - 7, g.x + 120, y, 2), dark, -0.2, 1);
            cel(c, roundBox(g.x + 50, y - 10, g.x + 82, y + 1, 4), wood, -0.3, 2);
            cel(c, poly({{g.x - 4, g.y + 2}, {g.x + 6, g.y + 2}, {g.x + 2, g.y - 12}, {g.x - 8, g.y - 12}}), wood, -0.3, 2);
            break;
        case 5:  // combat shotgun, black, heat shield
            cel(c, poly({{g.x - 54, y - 12}, {g.x - 8, y - 2}, {g.x - 8, y + 6}, {g.x - 54, y - 2}}), dark, -0.3, 2);
            cel(c, roundBox(g.x - 10, y - 7, g.x + 34, y + 9, 3), dark, -0.3, 2);
            cel(c, roundBox(g.x + 28, y - 1, g.x + 128, y + 8, 3), steel, -0.3, 2);
            for (int i = 0; i < 6; ++i) c.circle(g.x + 40 + i * 13, y + 3.5, 2.2, hex("#15161a"));
            cel(c, roundBox(g.x + 46, y - 11, g.x + 82, y - 1, 4), dark, -0.2, 2);
            cel(c, poly({{g.x - 4, g.y + 2}, {g.x + 6, g.y + 2}, {g.x + 4, g.y - 14}, {g.x - 6, g.y - 14}}), dark, -0.3, 2);
            break;
        case 3:  // SMG with a long suppressor so its muzzle meets the rifles'
            cel(c, roundBox(g.x - 14, y - 7, g.x + 44, y + 9, 3), steel, -0.3, 2);
            cel(c, roundBox(g.x + 42, y - 3, g.x + 118, y + 7, 4), dark, -0.25, 2);
            cel(c, poly({{g.x - 4, g.y + 2}, {g.x + 8, g.y + 2}, {g.x + 6, g.y - 34}, {g.x - 4, g.y - 34}}), dark, -0.3, 2);
            c.line({{g.x - 14, y}, {g.x - 40, y - 6}}, steel, 4);
            break;
        case 4:  // AK: wood stock and handguard, curved magazine
            cel(c, poly({{g.x - 58, y - 14}, {g.x - 6, y - 2}, {g.x - 6, y + 7}, {g.x - 56, y + 2}}), wood, -0.3, 3);
            cel(c, roundBox(g.x - 8, y - 5, g.x + 50, y + 9, 2), steel, -0.3, 2);
            cel(c, roundBox(g.x + 44, y - 4, g.x + 80, y + 6, 3), wood, -0.3, 2);
            cel(c, roundBox(g.x + 78, y, g.x + 118, y + 5, 1), dark, -0.2, 1);
            cel(c, blob({{g.x + 18, y - 4}, {g.x + 32, y - 4}, {g.x + 36, y - 28}, {g.x + 26, y - 34}}), dark, -0.3, 2);
            cel(c, poly({{g.x - 4, g.y + 2}, {g.x + 6, g.y + 2}, {g.x + 2, g.y - 12}, {g.x - 8, g.y - 12}}), wood, -0.3, 2);
            break;
        case 7:  // carbine: black, rail sight, straight magazine
            cel(c, poly({{g.x - 50, y - 12}, {g.x - 6, y - 2}, {g.x - 6, y + 7}, {g.x - 50, y + 2}}), dark, -0.3, 2);
            cel(c, roundBox(g.x - 8, y - 6, g.x + 48, y + 10, 2), steel, -0.3, 2);
            cel(c, roundBox(g.x + 44, y - 4, g.x + 84, y + 8, 3), dark, -0.3, 2);
            cel(c, roundBox(g.x + 82, y, g.x + 118, y + 5, 1), dark, -0.2, 1);
            cel(c, roundBox(g.x + 8, y + 10, g.x + 30, y + 18, 2), dark, -0.2, 1);
            cel(c, roundBox(g.x + 16, y - 30, g.x + 28, y - 5, 1), dark, -0.3, 2);
            cel(c, poly({{g.x - 4, g.y + 2}, {g.x + 6, g.y + 2}, {g.x + 2, g.y - 12}, {g.x - 8, g.y - 12}}), dark, -0.3, 2);
            break;
        case 8:  // rotary machine gun: barrel cluster and a drum
            cel(c, roundBox(g.x - 26, y - 12, g.x + 30, y + 16, 6), hex("#4a4f3a"), -0.3, 3);
            cel(c, ellipse({g.x + 4, y - 22}, 18, 14), hex("#3d4230"), -0.3, 3);
            for (int i = 0; i < 3; ++i) cel(c, roundBox(g.x + 28, y - 6 + i * 6, g.x + 118, y + i * 6, 2), steel, -0.2, 1, 2.5);
            cel(c, roundBox(g.x + 60, y - 10, g.x + 68, y + 16, 2), dark, -0.2, 1);
            cel(c, roundBox(g.x + 100, y - 10, g.x + 108, y + 16, 2), dark, -0.2, 1);
            break;
        case 6:  // heavy sniper: long barrel, scope, muzzle brake
            cel(c, poly({{g.x - 56, y - 14}, {g.x - 8, y - 4}, {g.x - 8, y + 8}, {g.x - 56, y + 4}}), dark, -0.3, 2);
            cel(c, roundBox(g.x - 10, y - 8, g.x + 56, y + 10, 3), hex("#4b4f44"), -0.3, 2);
            cel(c, roundBox(g.x + 54, y - 1, g.x + 140, y + 6, 2), dark, -0.2, 1);
            cel(c, roundBox(g.x + 136, y - 5, g.x + 150, y + 10, 2), steel, -0.3, 2);
            cel(c, roundBox(g.x + 2, y + 12, g.x + 46, y + 22, 5), dark, -0.3, 2);
            cel(c, roundBox(g.x + 22, y - 24, g.x + 32, y - 8, 2), hex("#4b4f44"), -0.3, 2);
            break;
        case 9:  // rail gun: dark body, glowing coils
        default:
            cel(c, poly({{g.x - 50, y - 14}, {g.x - 8, y - 4}, {g.x - 8, y + 8}, {g.x - 50, y}}), hex("#2c3140"), -0.3, 2);
            cel(c, roundBox(g.x - 10, y - 10, g.x + 70, y + 14, 5), hex("#39405a"), -0.3, 3);
            cel(c, roundBox(g.x + 66, y - 4, g.x + 150, y + 8, 3), hex("#2c3140"), -0.3, 2);
            for (int i = 0; i < 5; ++i) cel(c, roundBox(g.x + 76 + i * 14, y - 8, g.x + 84 + i * 14, y + 12, 2), hex("#38d6ff"), -0.2, 1, 2.5);
            c.line({{g.x, y + 2}, {g.x + 60, y + 2}}, hex("#38d6ff"), 3);
            break;
    }
}

void paintSoldierHead(artkit::Canvas& c, const Joints& j, const Uniform& u) {
    Pt n = j.neck, t = j.headTop;
    Pt cc = lerp(n, t, 0.5);
    Rgba skin = u.look.skin;
    cel(c, capsule(n, lerp(n, t, 0.35), 20, 20), skin.shade(-0.2));
    // Face: strong jaw, looking ahead.
    cel(c, blob({{cc.x - 20, cc.y + 8}, {cc.x - 18, cc.y - 14}, {cc.x + 2, cc.y - 24}, {cc.x + 20, cc.y - 20},
                 {cc.x + 26, cc.y - 4}, {cc.x + 24, cc.y + 14}, {cc.x, cc.y + 22}}),
        skin, -0.25, 5);
    flat(c, blob({{cc.x + 2, cc.y - 20}, {cc.x + 18, cc.y - 18}, {cc.x + 22, cc.y - 8}, {cc.x + 8, cc.y - 12}}), skin.shade(-0.35).withAlpha(0.5));
    flat(c, roundBox(cc.x + 10, cc.y + 2, cc.x + 20, cc.y + 6, 1), kInk);   // eye
    c.line({{cc.x + 8, cc.y + 10}, {cc.x + 22, cc.y + 9}}, kInk, 3);         // brow
    c.line({{cc.x + 12, cc.y - 12}, {cc.x + 22, cc.y - 12}}, kInk, 2.5);     // mouth
    cel(c, ellipse({cc.x - 8, cc.y + 2}, 5, 7), skin.shade(-0.1), -0.2, 2, 2.5);  // ear
    if (u.cap) {
        // Cap with the peak forward and a scarf.
        cel(c, blob({{cc.x - 24, cc.y + 8}, {cc.x - 18, t.y - 2}, {cc.x + 10, t.y + 2}, {cc.x + 24, cc.y + 14}}), u.helmet, -0.3, 4);
        cel(c, poly({{cc.x + 12, cc.y + 14}, {cc.x + 40, cc.y + 10}, {cc.x + 38, cc.y + 16}, {cc.x + 14, cc.y + 20}}), u.helmet.shade(-0.2), -0.2, 2);
        cel(c, blob({{n.x - 16, n.y - 4}, {n.x + 18, n.y - 2}, {n.x + 16, n.y + 12}, {n.x - 14, n.y + 10}}), u.accent, -0.3, 3);
    } else {
        // Helmet with goggles on the brow.
        cel(c, blob({{cc.x - 28, cc.y + 2}, {cc.x - 24, t.y - 6}, {cc.x + 6, t.y + 4}, {cc.x + 28, cc.y + 16}, {cc.x + 30, cc.y + 8}}), u.helmet, -0.3, 5);
        c.line({{cc.x - 28, cc.y + 4}, {cc.x + 30, cc.y + 10}}, kInk, 3);
        cel(c, roundBox(cc.x + 6, cc.y + 10, cc.x + 28, cc.y + 20, 4), hex("#2d3a3f"), -0.2, 2, 3);
        flat(c, roundBox(cc.x + 12, cc.y + 13, cc.x + 24, cc.y + 18, 2), u.accent);
        c.line({{cc.x - 16, cc.y - 2}, {cc.x - 10, cc.y - 24}}, kInk, 2.5);  // chin strap
    }
}

void paintSoldierTorso(artkit::Canvas& c, const Joints& j, const Uniform& u) {
    Pt h = j.hip, n = j.neck;
    // Backpack behind, then the jacket, then the vest over it.
    cel(c, roundBox(h.x - 44, h.y + 18, h.x - 10, n.y - 12, 8), u.vest.shade(-0.15), -0.3, 4);
    std::vector<Pt> body = {{h.x - 26, h.y - 16}, {h.x + 26, h.y - 16}, {h.x + 30, h.y + 30}, {n.x + 24, n.y - 10},
                            {n.x + 8, n.y + 6},   {n.x - 18, n.y + 4}, {n.x - 30, n.y - 16}, {h.x - 30, h.y + 30}};
    PathFn shape = blob(body);
    cel(c, shape, u.look.shirt, -0.3, 7);
    within(c, shape, [&] {
        flat(c, poly({{h.x - 40, h.y - 30}, {h.x + 40, h.y - 30}, {h.x + 40, h.y - 4}, {h.x - 40, h.y - 4}}), u.look.pants);
        cel(c, roundBox(h.x - 26, h.y + 6, n.x + 22, n.y - 14, 8), u.vest, -0.3, 5, 3);
        cel(c, roundBox(h.x + 2, h.y + 12, h.x + 20, h.y + 34, 3), u.vest.shade(-0.12), -0.25, 2, 2.5);
        cel(c, roundBox(h.x + 4, h.y + 38, h.x + 22, h.y + 58, 3), u.vest.shade(-0.12), -0.25, 2, 2.5);
        c.line({{h.x - 34, h.y - 4}, {h.x + 34, h.y - 4}}, kInk, 3.5);
        flat(c, roundBox(h.x + 6, h.y - 10, h.x + 16, h.y, 2), hex("#b39a52"));  // buckle
        flat(c, roundBox(n.x - 10, n.y - 40, n.x + 2, n.y - 30, 2), u.accent);   // patch
    });
    cel(c, shape, Rgba{0, 0, 0, 0}, 0, 0, kLine);
}

}  // namespace

bool makeSoldier(const Context& ctx, int number) {
    if (!gunsMatchTable(ctx)) return false;
    Uniform u;
    if (number == 1) {
        u.look.skin = hex("#d39a72");
        u.look.shirt = hex("#5e6b45");
        u.look.sleeve = hex("#5e6b45");
        u.look.forearm = hex("#5e6b45");
        u.look.pants = hex("#6b6048");
        u.look.shoe = hex("#2e2620");
        u.vest = hex("#3e4530");
        u.helmet = hex("#505a3a");
        u.accent = hex("#e0a030");
        u.cap = false;
    } else {
        u.look.skin = hex("#c68a62");
        u.look.shirt = hex("#4f5a66");
        u.look.sleeve = hex("#4f5a66");
        u.look.forearm = hex("#c68a62");
        u.look.pants = hex("#3c434c");
        u.look.shoe = hex("#26231f");
        u.vest = hex("#2f353c");
        u.helmet = hex("#30363d");
        u.accent = hex("#b8402e");
        u.cap = true;
    }
    u.look.upperArm = 22;
    u.look.lowerArm = 19;
    u.look.hand = 18;
    u.look.upperLeg = 30;
    u.look.lowerLeg = 25;
    u.look.foot = 20;

    Joints j = soldierJoints();
    Humanoid body(j, u.look);
    body.restBones = true;
    body.flinchBone = true;
    body.paint["torso"] = [&](artkit::Canvas& c) { paintSoldierTorso(c, j, u); };
    body.paint["head"] = [&](artkit::Canvas& c) { paintSoldierHead(c, j, u); };
    body.paint["hand_f"] = [&](artkit::Canvas& c) {
        cel(c, ellipse({j.handF.x + 2, j.handF.y - 2}, 11, 9), hex("#2b2a26"), -0.25, 3);  // gloved fist on the grip
    };
    body.paint["hand_b"] = [&](artkit::Canvas& c) {
        cel(c, ellipse({j.handB.x, j.handB.y + 1}, 11, 9), hex("#24231f"), -0.25, 3);
    };
    Rig rig(number == 1 ? "zhujiao1" : "zhujiao2");
    const Pt grip = j.handF;
    // Draw order: far arm (behind the gun), then the gun, then the near arm over it. The gun is
    // a part of the near hand's chain but drawn before the near arm.
    body.after["torso"].push_back([&](Rig& r) {
        r.bone("grip", "hand_f", grip.x, grip.y, 0, 0);
        r.bone("gun", "grip", grip.x, grip.y, 0, kHolds[kSetupType].muzzle);
        r.marker("gunTip", "gun", grip.x + kHolds[kSetupType].muzzle, grip.y + 8);
        r.marker("ceshi", "gun", grip.x + 14, grip.y + 14);
        r.marker("danjia", "gun", grip.x + 20, grip.y - 14);
        r.slot("gun", "gun", "gun");
        // Without a skin (the setup pose) he carries the rifle.
        r.part("gun", "gun", Box{grip.x - 70, grip.y - 50, grip.x + 160, grip.y + 50},
               [grip](artkit::Canvas& c) { paintGun(c, 4, grip); }, "default", "gun");
        for (int g = 0; g < 10; ++g) {
            Box box{grip.x - 70, grip.y - 50, grip.x + 160, grip.y + 50};
            r.part("gun", "gun", box, [g, grip](artkit::Canvas& c) { paintGun(c, g, grip); }, kGuns[g].skin, "gun");
        }
        // The grenade in the far hand while throwing.
        r.part("lei", "hand_b", Box{j.handB.x - 12, j.handB.y - 12, j.handB.x + 12, j.handB.y + 14}, [&](artkit::Canvas& c) {
            cel(c, ellipse({j.handB.x, j.handB.y + 2}, 9, 11), hex("#4a5a32"), -0.3, 3);
            c.line({{j.handB.x - 4, j.handB.y + 12}, {j.handB.x + 6, j.handB.y + 14}}, hex("#9aa0a6"), 3);
        }, "default", "lei", false);
    });
    body.build(rig);

    // --- rest poses per gun type ---------------------------------------------------------------
    struct Rest {
        double fUp, fEl, bUp, bEl, grip, tip;
    };
    auto restFor = [&](int type) {
        const Hold& h = kHolds[type];
        Pt ef = elbowFor(j.shoulderF, h.grip, kUpperArm, kLowerArm, true);
        Pt eb = elbowFor(j.shoulderB, h.support, kUpperArm, kLowerArm, true);
        double fUp0 = angleOf(j.shoulderF, j.elbowF), fLo0 = angleOf(j.elbowF, j.handF);
        double bUp0 = angleOf(j.shoulderB, j.elbowB), bLo0 = angleOf(j.elbowB, j.handB);
        double fUp = angleOf(j.shoulderF, ef), fLo = angleOf(ef, h.grip);
        double bUp = angleOf(j.shoulderB, eb), bLo = angleOf(eb, h.support);
        return Rest{fUp - fUp0, (fLo - fUp) - (fLo0 - fUp0), bUp - bUp0, (bLo - bUp) - (bLo0 - bUp0), -(fLo - fLo0),
                    h.muzzle - kHolds[kSetupType].muzzle};
    };
    auto holdKeys = [&](Motion& m, int type) {
        Rest r = restFor(type);
        m.rot("arm_f_rest", {{0, r.fUp}});
        m.rot("elbow_f_rest", {{0, r.fEl}});
        m.rot("arm_b_rest", {{0, r.bUp}});
        m.rot("elbow_b_rest", {{0, r.bEl}});
        m.rot("grip", {{0, r.grip}});
        m.move("gunTip", {{0, r.tip, 0}});
    };

    const std::string G = "soldier";
    for (int type = 0; type < 4; ++type) {
        std::string t = std::to_string(type);
        {
            Motion m(rig, G, "idle_" + t);
            breathe(m, 2);
            holdKeys(m, type);
        }
        {
            Motion m(rig, G, "run_" + t);
            Gait g;
            g.thigh = 34;
            g.knee = 70;
            g.bob = 8;
            g.lean = -6;
            gaitCycle(m, g);
            holdKeys(m, type);
        }
    }
    // Arms: recoil kicks the gun up and the arms back, then settles before the next pull.
    auto recoil = [&](const std::string& name, double kick, double back) {
        Motion m(rig, G, name);
        m.rot("gun", {{0, 0}, {0.12, kick}, {0.5, kick * 0.3}, {1, 0}});
        m.rot("arm_f_up", {{0, 0}, {0.12, back}, {0.6, back * 0.3}, {1, 0}});
        m.rot("arm_b_up", {{0, 0}, {0.12, back * 0.8}, {0.6, back * 0.2}, {1, 0}});
        m.rot("arm_f_lo", {{0, 0}, {0.12, -back * 0.5}, {1, 0}});
        return m;
    };
    recoil("shoot_0", 14, 6);
    {
        Motion m = recoil("shoot_1", 10, 7);
        // Pump: the support hand slides back along the barrel and forward again.
        m.rot("arm_b_up", {{0, 0}, {0.12, 5}, {0.35, 12}, {0.55, 22}, {0.8, 4}, {1, 0}});
        m.rot("arm_b_lo", {{0, 0}, {0.35, 10}, {0.55, 26}, {0.8, 4}, {1, 0}});
    }
    recoil("shoot_2", 4, 3);
    recoil("shoot_3", 18, 10);
    // Reload: the gun tips down, the support hand drops to the belt for a magazine and slaps it in.
    auto reload = [&](int type) {
        Motion m(rig, G, "reload_" + std::to_string(type));
        double click = m.eventF("sm_reload");
        m.rot("gun", {{0, 0}, {0.15, -28}, {click, -30}, {click + 0.06, -22}, {0.88, -8}, {1, 0}});
        m.rot("arm_f_up", {{0, 0}, {0.15, -12}, {click, -14}, {0.88, -4}, {1, 0}});
        m.rot("arm_b_up", {{0, 0}, {0.2, -70}, {0.4, -85}, {click - 0.08, -30}, {click, -18}, {click + 0.08, -24}, {0.88, -6}, {1, 0}});
        m.rot("arm_b_lo", {{0, 0}, {0.2, 40}, {0.4, 55}, {click - 0.08, 30}, {click, 20}, {0.88, 6}, {1, 0}});
        m.rot("hand_b", {{0, 0}, {0.4, -30}, {click, 0}, {1, 0}});
    };
    for (int type = 0; type < 4; ++type) reload(type);
    {
        // Grenade: the far arm swings up behind the head and over; release at "shoulei".
        Motion m(rig, G, "grenade");
        double rel = m.eventF("shoulei");
        m.show("lei", {{0, "lei"}, {rel, ""}});
        m.rot("arm_b_up", {{0, 0}, {rel * 0.6, 150}, {rel, 60}, {rel + 0.2, -40}, {0.85, -20}, {1, 0}});
        m.rot("arm_b_lo", {{0, 0}, {rel * 0.6, 60}, {rel, 10}, {rel + 0.2, 0}, {1, 0}});
        m.rot("gun", {{0, 0}, {rel * 0.6, -20}, {rel + 0.2, -10}, {1, 0}});
        m.rot("arm_f_up", {{0, 0}, {rel * 0.6, -15}, {1, 0}});
    }
    // Body: deaths, knock-down, getting up, the kick from the ground.
    const double hipY = j.hip.y;
    // On his back the gun lies along the body, muzzle toward the feet.
    const double lieArm = -50, lieGrip = -15;
    {
        Motion m(rig, G, "death");
        fallBack(m, hipY, 0);  // arms flop through their rest bones: arm bones belong to tracks 1 and 2
        m.rot("arm_f_rest", {{0, 0}, {0.3, 40}, {0.6, 90}, {1, 80}});
        m.rot("arm_b_rest", {{0, 0}, {0.3, 50}, {0.6, 110}, {1, 100}});
    }
    {
        // Already on the ground: a last spasm and he lies still.
        Motion m(rig, G, "death_1");
        double down = hipY - 24;
        m.move("hip", {{0, -46, -down}, {0.3, -46, -down + 10}, {0.5, -46, -down}, {1, -46, -down}});
        m.rot("hip", {{0, 84}, {0.3, 74}, {0.5, 86}, {1, 86}});
        m.rot("head", {{0, 8}, {0.3, 30}, {0.6, -6}, {1, -10}});
        m.rot("leg_f_up", {{0, 4}, {0.3, 30}, {0.6, 2}, {1, 2}});
        m.rot("leg_f_lo", {{0, -4}, {0.3, -40}, {0.6, 0}, {1, 0}});
        m.rot("leg_b_up", {{0, 12}, {1, 8}});
        m.rot("leg_b_lo", {{0, -24}, {1, -20}});
        m.rot("arm_f_rest", {{0, lieArm}, {0.3, 30}, {1, 60}});
        m.rot("arm_b_rest", {{0, lieArm}, {0.3, 40}, {1, 70}});
        m.rot("grip", {{0, lieGrip}, {1, 20}});
    }
    auto lying = [&](Motion& m, double f) {
        double down = hipY - 24;
        m.move("hip", {{f, -46, -down}});
        m.rot("hip", {{f, 84}});
    };

    {
        // Thrown back by a heavy blow: airborne, then flat on his back (the hop itself is a move
        // of the whole skeleton by the code).
        Motion m(rig, G, "repel_0");
        double down = hipY - 24;
        m.move("hip", {{0, 0, 0}, {0.3, -20, 10}, {0.8, -46, -down}, {0.9, -46, -down + 8}, {1, -46, -down}});
        m.rot("hip", {{0, 0}, {0.3, 40}, {0.8, 86}, {0.9, 80}, {1, 84}});
        m.rot("head", {{0, 0}, {0.3, 30}, {0.8, -10}, {1, 6}});
        m.rot("leg_f_up", {{0, 0}, {0.3, 40}, {0.8, 8}, {1, 4}});
        m.rot("leg_f_lo", {{0, 0}, {0.3, -50}, {0.8, -6}, {1, -4}});
        m.rot("leg_b_up", {{0, 0}, {0.3, 50}, {0.8, 16}, {1, 12}});
        m.rot("leg_b_lo", {{0, 0}, {0.3, -60}, {0.8, -28}, {1, -24}});
        m.rot("arm_f_rest", {{0, 0}, {0.8, lieArm}});
        m.rot("arm_b_rest", {{0, 0}, {0.8, lieArm}});
        m.rot("grip", {{0, 0}, {0.8, lieGrip}});
    }
    {
        // Getting up: roll onto a knee, push up, stand.
        Motion m(rig, G, "up");
        double down = hipY - 24;
        m.move("hip", {{0, -46, -down}, {0.35, -30, -down + 20}, {0.65, -10, -50}, {1, 0, 0}});
        m.rot("hip", {{0, 84}, {0.35, 40}, {0.65, 0}, {1, 0}});
        m.rot("torso", {{0, 0}, {0.35, -20}, {0.65, -25}, {1, 0}});
        m.rot("leg_f_up", {{0, 4}, {0.35, 60}, {0.65, 70}, {1, 0}});
        m.rot("leg_f_lo", {{0, -4}, {0.35, -90}, {0.65, -80}, {1, 0}});
        m.rot("leg_b_up", {{0, 12}, {0.35, 20}, {0.65, -10}, {1, 0}});
        m.rot("leg_b_lo", {{0, -24}, {0.35, -100}, {0.65, -60}, {1, 0}});
        m.rot("arm_f_rest", {{0, lieArm}, {0.65, -10}, {1, 0}});
        m.rot("arm_b_rest", {{0, lieArm}, {0.65, -10}, {1, 0}});
        m.rot("grip", {{0, lieGrip}, {1, 0}});
    }
    {
        // Kick from the ground: the near leg draws in, then shoots out at "chuai".
        Motion m(rig, G, "chuai");
        double hit = m.eventF("chuai");
        lying(m, 0);
        m.rot("head", {{0, 6}, {hit, -10}, {1, 6}});
        m.rot("leg_f_up", {{0, 4}, {hit * 0.6, 95}, {hit, 18}, {hit + 0.2, 16}, {1, 4}});
        m.rot("leg_f_lo", {{0, -4}, {hit * 0.6, -140}, {hit, 0}, {hit + 0.2, 0}, {1, -4}});
        m.rot("arm_f_rest", {{0, lieArm}});
        m.rot("arm_b_rest", {{0, lieArm}});
        m.rot("grip", {{0, lieGrip}});
        m.rot("foot_f", {{0, 0}, {hit, -20}, {1, 0}});
        m.rot("leg_b_up", {{0, 12}, {1, 12}});
        m.rot("leg_b_lo", {{0, -24}, {1, -24}});
    }
    {
        Motion m(rig, G, "shouji");
        flinch(m, "flinch", 10);
    }
    {
        Motion m(rig, G, "shouji_01");
        flinch(m, "flinch", 7);
    }
    return rig.write(ctx.path("role"));
}

}  // namespace artgen
