// Particle emitters (.plist with "maxParticles"): the settings a ParticleSystem starts from.
#include "Inspectors.h"
#include "ValueJson.h"

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

using content::shortest;

// The four numbers become a JSON array in the order red, green, blue, alpha.
nlohmann::json colour(const eng::Color4F& c) { return {shortest(c.r), shortest(c.g), shortest(c.b), shortest(c.a)}; }
// A setting and its variance share one array, value first, so a life of 2 varying by 0.5 is [2,
// 0.5].
nlohmann::json pair(float value, float variance) { return {shortest(value), shortest(variance)}; }

// The key is sought as exact text anywhere in the file, without parsing it, so a tag with spaces
// inside would not match.
bool acceptsParticles(const std::string& path, const std::string& text) {
    return content::hasExtension(path, ".plist") && text.find("<key>maxParticles</key>") != std::string::npos;
}

bool inspectParticles(const std::string& path, nlohmann::json& out, std::string& error) {
    eng::ParticleConfig c;
    // Read before anything is written, so a failure leaves `out` untouched and `error` filled by
    // the reader.
    if (!eng::readParticleConfig(path, c, &error)) return false;
    bool gravity = c.mode == eng::ParticleConfig::Mode::Gravity;
    out["mode"] = gravity ? "gravity" : "radius";
    out["maxParticles"] = c.maxParticles;
    out["duration"] = shortest(c.duration);
    out["emissionRate"] = shortest(c.emissionRate());
    out["life"] = pair(c.life, c.lifeVar);
    out["angle"] = pair(c.angle, c.angleVar);
    out["sourcePosition"] = content::toJson(c.sourcePosition);
    out["sourcePositionVariance"] = content::toJson(c.sourcePositionVar);
    out["startColor"] = colour(c.startColor);
    out["startColorVariance"] = colour(c.startColorVar);
    out["endColor"] = colour(c.endColor);
    out["endColorVariance"] = colour(c.endColorVar);
    out["startSize"] = pair(c.startSize, c.startSizeVar);
    out["endSize"] = pair(c.endSize, c.endSizeVar);
    out["startSpin"] = pair(c.startSpin, c.startSpinVar);
    out["endSpin"] = pair(c.endSpin, c.endSpinVar);
    // Only the settings of the emitter's own mode are written; whoever reads the output must look
    // at "mode" before expecting "gravity" or "maxRadius".
    if (gravity) {
        out["gravity"] = content::toJson(c.gravity);
        out["speed"] = pair(c.speed, c.speedVar);
        out["radialAccel"] = pair(c.radialAccel, c.radialAccelVar);
        out["tangentialAccel"] = pair(c.tangentialAccel, c.tangentialAccelVar);
        out["rotationIsDir"] = c.rotationIsDir;
    } else {
        out["maxRadius"] = pair(c.maxRadius, c.maxRadiusVar);
        out["minRadius"] = pair(c.minRadius, c.minRadiusVar);
        out["rotatePerSecond"] = pair(c.rotatePerSecond, c.rotatePerSecondVar);
    }
    out["blend"] = {{"source", c.blendSource}, {"destination", c.blendDestination},
                    {"additive", c.additive()}};
    out["yCoordFlipped"] = c.yCoordFlipped;
    // An emitter that names no texture gets an explicit null, so the "texture" key is present
    // either way.
    if (c.texturePath.empty()) {
        out["texture"] = nullptr;
    } else {
        std::string bytes;
        int w = 0, h = 0;
        // The size is parsed only if the bytes were read. A texture that fails either step is
        // reported as unreadable and the inspection still succeeds, unlike a sprite sheet's.
        bool readable = eng::Director::get().resources().readFile(c.texturePath, bytes) && eng::readImageSize(bytes, w, h);
        out["texture"] = {{"path", c.texturePath}, {"readable", readable}};
        // Width and height are left out when unreadable, so the initial zeros never pass for a
        // real size.
        if (readable) out["texture"].update({{"width", w}, {"height", h}});
    }
    return true;
}

// Has the same default priority as the sprite-sheet inspector, so a .plist holding both keys goes
// to "particles", which is first in the alphabet.
const content::InspectorRegistrar registrar({"particles", acceptsParticles, inspectParticles});

} // namespace
