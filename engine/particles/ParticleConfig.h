#pragma once

#include "engine/formats/ReadNotes.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <string>

namespace eng {

// An emitter's settings as the common plist particle format gives them. Angles in degrees,
// times in seconds, distances in points, speeds per second; every "Var" is the half-width of a
// uniform spread around its value.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    static constexpr int kMostParticles = 100000;  // far beyond any effect the game draws
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeEqualToStartSize = -1;     // end size: keep the start size
    static constexpr float kRadiusEqualToStartRadius = -1; // min radius: keep the start radius

    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = kDurationInfinity;

    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 sourcePosition, sourcePositionVar;

    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0;
    float endSize = kSizeEqualToStartSize, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;  // degrees, clockwise
    float endSpin = 0, endSpinVar = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode: particles circle the emitter from maxRadius towards minRadius.
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    // GL blend factors as written (1 is GL_ONE): a destination of one adds light.
    int blendSource = 770, blendDestination = 771;
    bool yCoordFlipped = false;
    // Content-relative path of the particle picture (beside the plist), or empty.
    std::string texturePath;

    // maxParticles / life: a full system replaces its particles as fast as they die.
    float emissionRate() const;
    bool additive() const { return blendDestination == 1; }
};

// Reads a plist particle file. False with "<file>: <problem>" in `error` if it cannot be read or
// is not a particle emitter. Blend factors the game cannot draw are said in one warning per file;
// `notes`, when given, receives what the read looked at and left out.
bool readParticleConfig(const std::string& plistPath, ParticleConfig& out, std::string* error = nullptr,
                        ReadNotes* notes = nullptr);

} // namespace eng
