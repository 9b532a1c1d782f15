#include "engine/particles/ParticleConfig.h"

#include "engine/core/Log.h"
#include "engine/formats/Codec.h"
#include "engine/formats/PlistReader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <set>

namespace eng {

namespace {

bool isPng(const std::string& bytes) { return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }

// The most bytes a PNG of `width` x `height` can take: every row at 16-bit RGBA (8 bytes a pixel)
// with its filter byte, stored uncompressed, plus room for the blocks' and chunks' own bytes and
// the small chunks beside the picture (palette, text, colour profile).
std::size_t mostPngBytes(int width, int height) {
    const std::size_t raw = std::size_t(height) * (1 + std::size_t(width) * 8);
    return raw + raw / 8 + (std::size_t(1) << 20);
}

// The embedded picture's PNG bytes from Base64 text (or an already decoded <data>), inflated
// when it was gzipped or zlib-packed.
bool decodeEmbeddedPicture(const Value& value, std::string& png, std::string& why) {
    std::string bytes;
    if (value.isString()) {
        if (!base64Decode(value.asString(), bytes)) {
            why = "is not valid Base64";
            return false;
        }
    } else if (value.type() == Value::Type::Data) {
        bytes = value.asString();
    } else {
        why = "is neither text nor data";
        return false;
    }
    if (!isPng(bytes)) {
        // A few packed bytes can stand for gigabytes: the picture's header says how large it is,
        // and the rest is inflated only as far as a picture of that size can reach (one larger
        // than a texture may be is refused before).
        const std::string head = inflateHead(bytes, 24);
        int width = 0, height = 0;
        if (head.size() == 24 && (!isPng(head) || !readImageSize(head, width, height))) {
            why = isPng(head) ? "holds a picture larger than the " + std::to_string(Texture::kMaxSide) +
                                    " pixels a side a texture may have"
                              : "does not hold a PNG picture";
            return false;
        }
        std::string inflated, reason;
        if (!inflateBytes(bytes, inflated, &reason, mostPngBytes(width, height))) {
            why = width > 0 ? "holds a " + std::to_string(width) + " x " + std::to_string(height) + " PNG picture, but " + reason
                            : "is neither a PNG nor a gzipped PNG (" + reason + ")";
            return false;
        }
        bytes.swap(inflated);
    }
    if (!isPng(bytes)) {
        why = "does not hold a PNG picture";
        return false;
    }
    png.swap(bytes);
    return true;
}

// The editor's name for the effect, passed over knowingly: the game names effects by their file.
const std::set<std::string> kEditorOnly = {"configName"};

// What the reader leaves out, said in the emitter's one warning. The game blends a particle by its
// picture's own alpha, over what lies below or adding light to it (destination 771 or 1).
const std::vector<LeftOutKind> kLeftOut = {
    {"blendFuncSource", "blend source factors other than 770 (source alpha)",
     "particles are blended by their picture's alpha all the same"},
    {"blendFuncDestination", "blend destination factors other than 771 or 1",
     "particles are blended over what lies below, as with 771"},
};

} // namespace

float ParticleConfig::emissionRate() const {
    // A zero life would mean an endless rate; such particles die in their first frame anyway,
    // so emitting the whole budget each frame (1/60 s) is the honest reading.
    float lifespan = life > 0 ? life : 1.0f / 60.0f;
    return float(maxParticles) / lifespan;
}

bool readParticleConfig(const std::string& plistPath, ParticleConfig& out, std::string* error, ReadNotes* notes) {
    ReadNotes own;
    if (!notes) notes = &own;
    *notes = ReadNotes{};
    notes->files.push_back(plistPath);
    PlistFile file;
    if (!file.read(plistPath, error)) return false;
    const Value& doc = file.root();
    // Every key looked up is noted: what an emitter holds beyond them was dropped.
    auto has = [&](const char* key) {
        notes->read.insert(key);
        return doc.has(key);
    };
    auto get = [&](const char* key) -> const Value& {
        notes->read.insert(key);
        return doc[key];
    };
    if (!doc.isMap() || !has("maxParticles")) return file.fail("not a particle emitter (no \"maxParticles\")");
    for (const auto& [key, value] : doc.asValueMap())
        if (kEditorOnly.count(key)) notes->passedOver.insert(key);
    auto f = [&](const char* key, float fallback = 0) { return has(key) ? doc[key].asFloat() : fallback; };
    auto color = [&](const char* prefix) {
        std::string p = prefix;
        return Color4F{f((p + "Red").c_str()), f((p + "Green").c_str()), f((p + "Blue").c_str()), f((p + "Alpha").c_str())};
    };

    ParticleConfig c;
    c.maxParticles = get("maxParticles").asInt();
    if (c.maxParticles < 0) return file.fail("\"maxParticles\" is negative");
    // The system holds room for all of them from the start: an absurd count is refused here, not
    // attempted as an allocation of gigabytes.
    if (c.maxParticles > ParticleConfig::kMostParticles)
        return file.fail("\"maxParticles\" " + std::to_string(c.maxParticles) + " is more than the " +
                         std::to_string(ParticleConfig::kMostParticles) + " an emitter may hold");
    int type = get("emitterType").asInt();
    if (type != 0 && type != 1) return file.fail("\"emitterType\" " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)");
    c.mode = type == 0 ? ParticleConfig::Mode::Gravity : ParticleConfig::Mode::Radius;
    c.duration = f("duration", ParticleConfig::kDurationInfinity);
    c.life = f("particleLifespan");
    c.lifeVar = f("particleLifespanVariance");
    c.angle = f("angle");
    c.angleVar = f("angleVariance");
    c.sourcePosition = {f("sourcePositionx"), f("sourcePositiony")};
    c.sourcePositionVar = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};
    c.startColor = color("startColor");
    c.startColorVar = color("startColorVariance");
    c.endColor = color("finishColor");
    c.endColorVar = color("finishColorVariance");
    c.startSize = f("startParticleSize");
    c.startSizeVar = f("startParticleSizeVariance");
    c.endSize = f("finishParticleSize", ParticleConfig::kSizeEqualToStartSize);
    c.endSizeVar = f("finishParticleSizeVariance");
    c.startSpin = f("rotationStart");
    c.startSpinVar = f("rotationStartVariance");
    c.endSpin = f("rotationEnd");
    c.endSpinVar = f("rotationEndVariance");
    c.gravity = {f("gravityx"), f("gravityy")};
    c.speed = f("speed");
    c.speedVar = f("speedVariance");
    c.radialAccel = f("radialAcceleration");
    c.radialAccelVar = f("radialAccelVariance");
    c.tangentialAccel = f("tangentialAcceleration");
    c.tangentialAccelVar = f("tangentialAccelVariance");
    c.rotationIsDir = get("rotationIsDir").asBool();
    c.maxRadius = f("maxRadius");
    c.maxRadiusVar = f("maxRadiusVariance");
    c.minRadius = f("minRadius");
    c.minRadiusVar = f("minRadiusVariance");
    c.rotatePerSecond = f("rotatePerSecond");
    c.rotatePerSecondVar = f("rotatePerSecondVariance");
    c.blendSource = has("blendFuncSource") ? doc["blendFuncSource"].asInt() : 770;
    c.blendDestination = has("blendFuncDestination") ? doc["blendFuncDestination"].asInt() : 771;
    if (c.blendSource != 770) notes->leftOut["blendFuncSource"].push_back(std::to_string(c.blendSource));
    if (c.blendDestination != 771 && c.blendDestination != 1)
        notes->leftOut["blendFuncDestination"].push_back(std::to_string(c.blendDestination));
    c.yCoordFlipped = get("yCoordFlipped").asInt() == -1;

    Resources& resources = Director::get().resources();
    std::string texture = get("textureFileName").asString();
    if (!texture.empty()) {
        std::string beside = directoryOf(plistPath) + texture;
        if (leavesContentFolder(texture, beside) || leavesContentFolder(texture, texture))
            return file.fail(outsideContentFolder("\"textureFileName\"", texture));
        // Beside the plist first; a name that is already content-relative also works.
        c.texturePath = resources.exists(beside) || !resources.exists(texture) ? beside : texture;
    }
    // Particle editors can embed the picture: a PNG, usually gzipped, in Base64. A picture file
    // that is there wins, as the editors do; otherwise the embedded one is used.
    // An empty one is none: a missing picture file is then said as such, not blamed on it.
    const Value& embedded = get("textureImageData");
    const bool hasEmbedded = has("textureImageData") &&
                             !((embedded.isString() || embedded.type() == Value::Type::Data) &&
                               embedded.asString().find_first_not_of(" \t\r\n") == std::string::npos);
    if (hasEmbedded && (c.texturePath.empty() || !resources.exists(c.texturePath))) {
        std::string png, why;
        if (!decodeEmbeddedPicture(doc["textureImageData"], png, why))
            return file.fail("\"textureImageData\" " + why);
        c.texturePath = plistPath + "#textureImageData.png";
        resources.addMemoryFile(c.texturePath, std::move(png));
    }
    out = c;
    notes->warning = describeLeftOut(notes->leftOut, kLeftOut);
    if (!notes->warning.empty())
        logWarning("particles " + resources.fullPath(plistPath) + ": left out what the reader does not keep: " + notes->warning);
    return true;
}

} // namespace eng
