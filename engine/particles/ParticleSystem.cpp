#include "engine/particles/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

// Uniform in [-1, 1), from the game's generator.
float spread() { return float(gameRandom().nextUnit() * 2.0 - 1.0); }

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Clamped after the spread, so both ends of a fade lie in 0..1: base 0.9, var 0.5 and a spread of
// 0.4 give 1.1, held to 1.
Color4F spreadColor(const Color4F& base, const Color4F& var) {
    // Drawn in the order red, green, blue, alpha, so a seed gives the same colours everywhere.
    float r = clamp01(base.r + var.r * spread());
    float g = clamp01(base.g + var.g * spread());
    float b = clamp01(base.b + var.b * spread());
    float a = clamp01(base.a + var.a * spread());
    return {r, g, b, a};
}

} // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint({0, 0}); }

// Emitters come and go (a poison cloud each spit, smoke from each burning car): a finished one's
// particle room is handed to the next instead of going back to the heap. Never freed (nor
// destroyed at exit, when emitters may still be let go); bounded by the most emitters alive at once.
std::vector<std::vector<ParticleSystem::Particle>>& ParticleSystem::spareParticleRoom() {
    static auto* spare = new std::vector<std::vector<Particle>>;
    return *spare;
}

ParticleSystem::~ParticleSystem() {
    if (particles_.capacity() == 0) return;
    particles_.clear();
    spareParticleRoom().push_back(std::move(particles_));
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* p = createAutoreleased<ParticleSystem>();
    return p->initWithFile(plistFile) ? p : nullptr;
}

// Unlike initWithFile(), this keeps config.sourcePosition as an offset from the node's origin and
// does not move the node.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    ParticleSystem* p = createAutoreleased<ParticleSystem>();
    return p->initWithConfig(config) ? p : nullptr;
}

namespace {

// An emitter file as read: the picture's path is kept beside the settings, not in them, since
// every emitter copies the settings and needs the path only to find its picture.
struct ReadFile {
    ParticleConfig config;
    std::string texturePath;
};

// Each emitter file is read once a process (clouds and burning cars make them all the time),
// and forgotten when the content folder changes, so another folder's file is its own. A broken
// file is said, and read and said again each time it is asked for.
const ReadFile* readEmitterFile(const std::string& plistFile) {
    static std::unordered_map<std::string, ReadFile> read;
    static std::string readRoot;
    if (Director::get().resources().root() != readRoot) {
        read.clear();
        readRoot = Director::get().resources().root();
    }
    auto found = read.find(plistFile);
    if (found == read.end()) {
        ReadFile file;
        std::string error;
        if (!readParticleConfig(plistFile, file.config, &error)) {
            logError("particles: " + error);
            return nullptr;
        }
        file.texturePath = std::move(file.config.texturePath);
        file.config.texturePath.clear();
        found = read.emplace(plistFile, std::move(file)).first;
    }
    return &found->second;
}

} // namespace

bool ParticleSystem::preload(const std::string& plistFile) { return readEmitterFile(plistFile) != nullptr; }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const ReadFile* read = readEmitterFile(plistFile);
    if (!read) return false;
    const ReadFile& file = *read;
    if (!initWithConfig(file.config)) return false;
    // The emitter sits where the designer put it; callers usually move it after.
    setPosition(file.config.sourcePosition);
    config_.sourcePosition = {};
    if (!file.texturePath.empty()) {
        texture_ = Director::get().textureCache().get(file.texturePath);
        if (!texture_)
            logError("particles: " + Director::get().resources().fullPath(plistFile) + ": its picture " +
                     file.texturePath + " cannot be loaded; particles draw as plain squares");
    }
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    config_ = config;
    emissionRate_ = config_.emissionRate();
    blend_ = config_.additive() ? BlendMode::Additive : BlendMode::Normal;
    particles_.clear();
    std::size_t room = std::size_t(std::max(0, config_.maxParticles));
    if (particles_.capacity() < room) {
        // The smallest room a finished emitter left that is enough, if any is.
        std::vector<std::vector<Particle>>& spare = spareParticleRoom();
        auto best = spare.end();
        for (auto it = spare.begin(); it != spare.end(); ++it)
            if (it->capacity() >= room && (best == spare.end() || it->capacity() < best->capacity())) best = it;
        if (best != spare.end()) {
            particles_.swap(*best);
            spare.erase(best);
        } else {
            particles_.reserve(room);
        }
    }
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // update() unschedules the node when it auto-removes itself, so entering a scene again has to
    // schedule it anew.
    scheduleUpdate();
}

void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::max(0, n);
    // Drops particles from the end of the list, which need not be the youngest, as update() moves
    // the last one into gaps. The emission rate stays as it was.
    if (particles_.size() > std::size_t(config_.maxParticles)) particles_.resize(std::size_t(config_.maxParticles));
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Called at birth and again in draw(), whose difference is how far the emitter has moved. Both
// calls must use one space, so choose the position type before particles exist.
Vec2 ParticleSystem::currentPosition() const {
    switch (positionType_) {
        case PositionType::Free: return convertToWorldSpace({0, 0});
        case PositionType::Relative: return position();
        case PositionType::Grouped: break;
    }
    return {};
}

// A zero Var still uses up a random number, so setting one to zero does not shift the later draws.
// The mode and the end-size sentinel do change how many are drawn.
void ParticleSystem::emitParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    // The draw order of the random numbers is part of the replay: keep it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    p.pos.x = c.sourcePosition.x + c.sourcePositionVar.x * spread();
    p.pos.y = c.sourcePosition.y + c.sourcePositionVar.y * spread();

    Color4F start = spreadColor(c.startColor, c.startColorVar);
    Color4F end = spreadColor(c.endColor, c.endColorVar);
    p.color = start;
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;  // a stillborn particle changes nothing
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    p.size = startSize;
    if (c.endSize == ParticleConfig::kSizeEqualToStartSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - startSize) / ttl;
    }

    float startSpin = c.startSpin + c.startSpinVar * spread();
    float endSpin = c.endSpin + c.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    p.startPos = currentPosition();

    float a = radians(c.angle + c.angleVar * spread());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float s = c.speed + c.speedVar * spread();
        p.dir = {std::cos(a) * s, std::sin(a) * s};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        // atan2 gives a counter-clockwise angle and rotation is clockwise, hence the minus: flying
        // straight up (0, 1) gives -90. Set at birth only; update() does not turn it as the path
        // bends.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180.0f / kPi;
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVar * spread();
        float endRadius = c.minRadius + c.minRadiusVar * spread();
        p.radius = startRadius;
        p.deltaRadius = c.minRadius == ParticleConfig::kRadiusEqualToStartRadius ? 0 : (endRadius - startRadius) / ttl;
        p.angle = a;
        // Holds radians per second despite the field's name, so update() can add it to angle
        // directly.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVar * spread());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float rate = 1.0f / emissionRate_;
        std::size_t total = std::size_t(std::max(0, config_.maxParticles));
        // Emission owed only builds up while there is room, so a full system does not burst later.
        if (particles_.size() < total) emitCounter_ += dt;
        // Whole intervals are paid out and the rest carries over: at 10 per second, a dt of 0.25
        // emits two and leaves 0.05.
        while (particles_.size() < total && emitCounter_ > rate) {
            emitParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // The infinite duration is -1, which would count as already elapsed without the first
        // test.
        if (config_.duration != ParticleConfig::kDurationInfinity && config_.duration < elapsed_) stopSystem();
    }

    const float yMotion = config_.yCoordFlipped ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter to the picture; the last one fills the gap.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put, so the particle just moved into this slot gets its own step
            // this frame.
            continue;
        }
        if (config_.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            float len = p.pos.length();
            // At the origin there is no direction to normalise; radial stays zero and only gravity
            // acts.
            if (len > 0) radial = p.pos * (1.0f / len);
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            p.dir += accel * dt;
            p.pos.x += p.dir.x * dt;
            p.pos.y += p.dir.y * dt * yMotion;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Replaces the position given at birth, so the source spread has no effect in radius
            // mode. Angle 0 with radius 10 lies at (-10, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius * yMotion};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Comes last because removal may release this node; no member is touched afterwards.
    if (autoRemove_ && isFinished() && parent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawList& list, const RenderState& state) {
    if (particles_.empty()) return;
    // Corners are in node space, so the emitter's own movement is taken out: born at x 10 with pos
    // 5, a particle is drawn at -15 once an unscaled, unrotated emitter reaches 30, still 15 in
    // its parent.
    Vec2 now = currentPosition();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Free and relative particles stay where they were born when the emitter moves on.
        Vec2 centre = positionType_ == PositionType::Grouped ? p.pos : p.pos + p.startPos - now;
        float half = p.size * 0.5f;
        float r = -radians(p.rotation);  // clockwise on screen
        float cr = std::cos(r), sr = std::sin(r);
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        // The bottom corners take v = 1 because v runs down from the picture's top row.
        static constexpr float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
        Color4F c{clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a) * state.opacity};
        Vec2 turned[4];
        for (int k = 0; k < 4; ++k)
            turned[k] = {centre.x + corners[k].x * cr - corners[k].y * sr, centre.y + corners[k].x * sr + corners[k].y * cr};
        list.addQuad(state.world, turned, us, vs, c.toBytes(), texture_.get(), blend_);
    }
}

} // namespace eng
