#pragma once

// Shared by the fuzz targets: a scratch content folder for readers that take files, the engine's
// messages muted (every broken input says why it is refused; millions of them filled the disk),
// and the release pool drained after each input so nothing an input made outlives it.
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of this process's own, made once and used as the content root; removed at exit.
inline const std::string& scratchRoot() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* root = [] {
        const char* shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        auto* dir = new std::string(std::string(shm) + "/zombie-fuzz-" + std::to_string(getpid()));
        eng::setLogMuted(true);
        std::system(("mkdir -p " + *dir).c_str());
        eng::Director::get().resources().setRoot(*dir);
        std::atexit([] { std::system(("rm -rf " + scratchRoot()).c_str()); });
        return dir;
    }();
    return *root;
}

inline void writeScratch(const std::string& name, const std::string& bytes) {
    std::ofstream(scratchRoot() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void drain() { eng::AutoreleasePool::get().drain(); }

} // namespace fuzz
