// The "particles" family: particle systems in the plist format particle designers export, each
// with its small texture beside it. The poison breath of the spitter (duyan_1), the black smoke of
// a burning car (heiyan), and the ash and embers drifting over the sceneries (bg/ash, bg/embers).
#include "Family.h"
#include "fx/Fx.h"
#include "kit/Files.h"
#include "kit/Sheet.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace artgen {

using namespace artfx;

namespace {

struct Rgbaf {
    double r, g, b, a;
};

// The settings of one emitter, named as the format names them.
struct Emitter {
    std::string name, texture;
    int maxParticles = 100;
    double duration = -1;  // seconds; -1 emits for ever
    int emitterType = 0;   // 0 gravity, 1 radial
    double life = 1, lifeVar = 0;
    double angle = 90, angleVar = 0;
    double speed = 50, speedVar = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    double posVarX = 0, posVarY = 0;
    double startSize = 16, startSizeVar = 0, endSize = 16, endSizeVar = 0;
    double rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    Rgbaf start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
    int blendSrc = 770, blendDst = 771;  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA; dst 1 = additive
    // radial emitters only
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
};

std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string plist(const Emitter& e) {
    std::vector<std::pair<std::string, std::string>> kv;  // key, already-typed element
    auto R = [&](const char* k, double v) { kv.emplace_back(k, "<real>" + real(v) + "</real>"); };
    auto I = [&](const char* k, int v) { kv.emplace_back(k, "<integer>" + std::to_string(v) + "</integer>"); };
    auto S = [&](const char* k, const std::string& v) { kv.emplace_back(k, "<string>" + artkit::xmlEscape(v) + "</string>"); };
    R("angle", e.angle);
    R("angleVariance", e.angleVar);
    I("blendFuncDestination", e.blendDst);
    I("blendFuncSource", e.blendSrc);
    S("configName", e.name);
    R("duration", e.duration);
    I("emitterType", e.emitterType);
    R("finishColorAlpha", e.finish.a);
    R("finishColorBlue", e.finish.b);
    R("finishColorGreen", e.finish.g);
    R("finishColorRed", e.finish.r);
    R("finishColorVarianceAlpha", e.finishVar.a);
    R("finishColorVarianceBlue", e.finishVar.b);
    R("finishColorVarianceGreen", e.finishVar.g);
    R("finishColorVarianceRed", e.finishVar.r);
    R("finishParticleSize", e.endSize);
    R("finishParticleSizeVariance", e.endSizeVar);
    R("gravityx", e.gravityX);
    R("gravityy", e.gravityY);
    I("maxParticles", e.maxParticles);
    R("maxRadius", e.maxRadius);
    R("maxRadiusVariance", e.maxRadiusVar);
    R("minRadius", e.minRadius);
    R("particleLifespan", e.life);
    R("particleLifespanVariance", e.lifeVar);
    R("radialAccelVariance", e.radialAccelVar);
    R("radialAcceleration", e.radialAccel);
    R("rotatePerSecond", e.rotatePerSecond);
    R("rotatePerSecondVariance", e.rotatePerSecondVar);
    R("rotationEnd", e.rotEnd);
    R("rotationEndVariance", e.rotEndVar);
    R("rotationStart", e.rotStart);
    R("rotationStartVariance", e.rotStartVar);
    R("sourcePositionVariancex", e.posVarX);
    R("sourcePositionVariancey", e.posVarY);
    R("sourcePositionx", 0);
    R("sourcePositiony", 0);
    R("speed", e.speed);
    R("speedVariance", e.speedVar);
    R("startColorAlpha", e.start.a);
    R("startColorBlue", e.start.b);
    R("startColorGreen", e.start.g);
    R("startColorRed", e.start.r);
    R("startColorVarianceAlpha", e.startVar.a);
    R("startColorVarianceBlue", e.startVar.b);
    R("startColorVarianceGreen", e.startVar.g);
    R("startColorVarianceRed", e.startVar.r);
    R("startParticleSize", e.startSize);
    R("startParticleSizeVariance", e.startSizeVar);
    R("tangentialAccelVariance", e.tangentialAccelVar);
    R("tangentialAcceleration", e.tangentialAccel);
    S("textureFileName", e.texture);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : kv) out << "\t<key>" << k << "</key>\n\t" << v << "\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

// Textures: white or near-white so the emitter's colours tint them.
Canvas softPuff(int size, uint64_t seed) {
    Canvas cv(size, size);
    Rng rng(seed);
    double c = size / 2.0;
    glow(cv, c, c, c - 1, Rgba{1, 1, 1, 0.9}, Rgba{1, 1, 1, 0});
    for (int i = 0; i < 4; ++i) {
        double a = rng.range(0, 2 * M_PI), d = c * rng.range(0.1, 0.35);
        glow(cv, c + std::cos(a) * d, c + std::sin(a) * d, c * 0.45, Rgba{1, 1, 1, 0.5}, Rgba{1, 1, 1, 0});
    }
    return cv;
}

Canvas flake(int size) {
    Canvas cv(size, size);
    double c = size / 2.0;
    cv.polygon({{c - c * 0.8, c - c * 0.2}, {c + c * 0.1, c - c * 0.7}, {c + c * 0.8, c + c * 0.1}, {c - c * 0.1, c + c * 0.6}},
               Rgba{1, 1, 1, 0.95});
    return cv;
}

Canvas spark(int size) {
    Canvas cv(size, size);
    double c = size / 2.0;
    glow(cv, c, c, c - 0.5, Rgba{1, 1, 1, 1}, Rgba{1, 0.9, 0.7, 0});
    cv.circle(c, c, c * 0.3, Rgba{1, 1, 1, 1});
    return cv;
}

bool writeEmitter(const Context& ctx, const std::string& plistPath, Emitter e, Canvas&& texture) {
    // the texture sits next to the plist, named relative to it
    std::string dir = plistPath.find('/') == std::string::npos ? "" : plistPath.substr(0, plistPath.rfind('/') + 1);
    return artkit::ensureParentDir(ctx.path(plistPath)) && texture.savePng(ctx.path(dir + e.texture)) &&
           artkit::writeTextFile(ctx.path(plistPath), plist(e));
}

}  // namespace

bool makeParticles(const Context& ctx) {
    // The spitter's breath: a cone of green gas pushed forward (the game flips it with the
    // spitter's facing and stops emitting after 1 s).
    Emitter poison;
    poison.name = "duyan_1";
    poison.texture = "duyan_1.png";
    poison.maxParticles = 70;
    poison.duration = 1.0;
    poison.life = 0.9, poison.lifeVar = 0.3;
    poison.angle = 0, poison.angleVar = 18;
    poison.speed = 190, poison.speedVar = 50;
    poison.gravityX = -60, poison.gravityY = 30;
    poison.posVarX = 4, poison.posVarY = 6;
    poison.startSize = 22, poison.startSizeVar = 8, poison.endSize = 80, poison.endSizeVar = 20;
    poison.rotStartVar = 180, poison.rotEnd = 90, poison.rotEndVar = 90;
    poison.start = {0.55, 0.85, 0.22, 0.85}, poison.startVar = {0.05, 0.08, 0.05, 0.1};
    poison.finish = {0.3, 0.55, 0.12, 0.0};

    // Black smoke rising from a burning wreck, for as long as the game lets it burn.
    Emitter smoke;
    smoke.name = "heiyan";
    smoke.texture = "heiyan.png";
    smoke.maxParticles = 60;
    smoke.duration = -1;
    smoke.life = 2.4, smoke.lifeVar = 0.6;
    smoke.angle = 90, smoke.angleVar = 12;
    smoke.speed = 70, smoke.speedVar = 20;
    smoke.gravityX = -12, smoke.gravityY = 10;
    smoke.posVarX = 10, smoke.posVarY = 4;
    smoke.startSize = 28, smoke.startSizeVar = 10, smoke.endSize = 110, smoke.endSizeVar = 30;
    smoke.rotStartVar = 180, smoke.rotEndVar = 180;
    smoke.start = {0.16, 0.14, 0.13, 0.85}, smoke.startVar = {0.04, 0.04, 0.04, 0.1};
    smoke.finish = {0.3, 0.28, 0.26, 0.0};

    // Ash sifting down over the street (the scenery tilts and narrows the emitter and adds it
    // with additive blending, so keep it dim).
    Emitter ash;
    ash.name = "ash";
    ash.texture = "ash.png";
    ash.maxParticles = 80;
    ash.life = 9, ash.lifeVar = 3;
    ash.angle = 270, ash.angleVar = 25;
    ash.speed = 22, ash.speedVar = 10;
    ash.gravityX = -6, ash.gravityY = -2;
    ash.posVarX = 700, ash.posVarY = 30;
    ash.startSize = 5, ash.startSizeVar = 2, ash.endSize = 4, ash.endSizeVar = 2;
    ash.rotStartVar = 180, ash.rotEnd = 360, ash.rotEndVar = 360;
    ash.start = {0.55, 0.53, 0.5, 0.5}, ash.startVar = {0.1, 0.1, 0.1, 0.2};
    ash.finish = {0.4, 0.38, 0.36, 0.0};
    ash.blendDst = 1;

    // Embers rising from fires below the view.
    Emitter embers;
    embers.name = "embers";
    embers.texture = "embers.png";
    embers.maxParticles = 60;
    embers.life = 5, embers.lifeVar = 2;
    embers.angle = 90, embers.angleVar = 30;
    embers.speed = 30, embers.speedVar = 15;
    embers.gravityX = 8, embers.gravityY = 4;
    embers.tangentialAccelVar = 12;
    embers.posVarX = 700, embers.posVarY = 200;
    embers.startSize = 6, embers.startSizeVar = 3, embers.endSize = 2, embers.endSizeVar = 1;
    embers.start = {1.0, 0.6, 0.2, 0.9}, embers.startVar = {0, 0.15, 0.1, 0.1};
    embers.finish = {0.8, 0.2, 0.05, 0.0};
    embers.blendDst = 1;

    return writeEmitter(ctx, "duyan_1.plist", poison, softPuff(64, 1)) &&
           writeEmitter(ctx, "heiyan.plist", smoke, softPuff(64, 2)) &&
           writeEmitter(ctx, "bg/ash.plist", ash, flake(8)) && writeEmitter(ctx, "bg/embers.plist", embers, spark(12));
}

}  // namespace artgen
