#pragma once

#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

// A particle emitter node. It simulates in its per-frame update, drawing its randomness from the
// game's generator (so a seed replays a run), and draws one textured quad per live particle.
// Headless runs simulate the same and simply never draw.
class ParticleSystem : public Node {
public:
    // Where particles live once emitted.
    enum class PositionType {
        Free,      // in the world: moving the emitter leaves them behind
        Relative,  // in the emitter's parent: they follow the parent, not the emitter
        Grouped,   // in the emitter: they move with it
    };

    struct Particle {
        Vec2 pos;         // relative to the emitter's origin at birth (see PositionType)
        Vec2 startPos;    // emitter position at birth: world (Free) or parent (Relative) space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;  // degrees, clockwise
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radians
    };

    // From a plist particle file; null (said) if it cannot be read. A missing picture is said
    // and the particles draw as plain squares.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Reads a plist particle file ahead, so the first emitter made of it reads nothing; false
    // (said) if it cannot be read.
    static bool preload(const std::string& plistFile);
    bool init() override { return true; }
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    // Starts emitting again from the beginning, dropping live particles.
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return active_; }
    // True once emission has stopped and the last particle is gone.
    bool isFinished() const { return !active_ && particles_.empty(); }

    // Seconds of emission; ParticleConfig::kDurationInfinity for ever.
    float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    int totalParticles() const { return config_.maxParticles; }
    void setTotalParticles(int n);
    // Removes itself from its parent once finished.
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    PositionType positionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Normal; }
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }

    // The settings new particles are made from; change them to tune a loaded emitter.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    float elapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const RenderState& state) override;

    ParticleSystem();
    ~ParticleSystem() override;

private:
    static std::vector<std::vector<Particle>>& spareParticleRoom();
    void emitParticle();
    // The emitter's position in the space its particles live in.
    Vec2 currentPosition() const;

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;  // seconds of emission owed
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    PositionType positionType_ = PositionType::Free;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace eng
