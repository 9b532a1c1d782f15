// Particle emitter files: read, then a system made from them and run for a second.
#include "FuzzSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    fuzz::writeScratch("p.plist", fuzz::text(data, size));
    eng::ParticleConfig config;
    std::string error;
    if (eng::readParticleConfig("p.plist", config, &error)) {
        eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithConfig(config);
        if (system)
            for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60);
    }
    fuzz::drain();
    return 0;
}
