/*
 * Hands out parsed XML dictionaries, doing the least work that shows an earlier parse still holds.
 * An entry already checked in this scene is returned without touching the disk, one with an
 * unchanged stamp costs a stat, and anything else is read and parsed. Results are shared pointers,
 * so a reader's dictionary outlives the replacement or removal of its entry.
 */
#include "game/data/XmlCache.h"

#include "engine/scene/Director.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace game {

XmlCache& XmlCache::get() {
    static XmlCache cache;
    return cache;
}

void XmlCache::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) entries_.clear();
}

bool XmlCache::stampOf(const std::string& path, Stamp& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.size = std::int64_t(st.st_size);
    // Whole nanoseconds, so two saves within one second can still differ: 2 s and 5 ns give
    // 2000000005.
    out.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

std::shared_ptr<const XmlDict> XmlCache::load(const std::string& fullPath, std::string& error) {
    const std::uint64_t scene = eng::Director::get().sceneChanges();
    auto it = enabled_ ? entries_.find(fullPath) : entries_.end();
    if (it != entries_.end() && it->second.checkedInScene == scene) return it->second.dict;  // no stat
    // Taken before the file is read: if it changes in between, the older stamp is stored and a
    // later scene's check parses it again.
    Stamp stamp;
    if (!stampOf(fullPath, stamp)) {
        error = "cannot read the file: " + std::string(errno ? std::strerror(errno) : "not a file");
        entries_.erase(fullPath);
        return nullptr;
    }
    if (it != entries_.end() && it->second.stamp == stamp) {
        it->second.checkedInScene = scene;
        return it->second.dict;
    }

    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot read the file: " + std::string(std::strerror(errno));
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto dict = std::make_shared<XmlDict>();
    ++parses_;
    if (!SXmlTools::parse(buffer.str(), *dict, error)) {
        entries_.erase(fullPath);
        return nullptr;
    }
    if (enabled_) entries_[fullPath] = Entry{stamp, dict, scene};
    return dict;
}

} // namespace game
