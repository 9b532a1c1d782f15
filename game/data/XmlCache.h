#pragma once

#include "game/data/SXmlTools.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace game {

// Parsed record-XML files by full path. Start-up alone asks for several hundred fields, and every
// one would otherwise parse its whole file again; the cache parses each file once and hands the
// same dictionary to every later reader. Whether a file changed (its size or modification time)
// is checked at its first read in each scene: a file changed on disk is read again from the next
// scene on, and within one scene every reader sees the same version of every table.
class XmlCache {
public:
    static XmlCache& get();

    // The dictionary of the file at `fullPath`, parsed now or earlier. Null with `error` set when
    // the file cannot be read or parsed (failures are not cached).
    std::shared_ptr<const XmlDict> load(const std::string& fullPath, std::string& error);

    // Off: every load parses afresh (the benchmark compares both).
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void clear() { entries_.clear(); }
    // Files actually parsed since the last clear (hits do not count).
    int parses() const { return parses_; }
    void resetParseCount() { parses_ = 0; }

private:
    struct Stamp {
        std::int64_t size = -1;
        std::int64_t mtimeNs = 0;
        bool operator==(const Stamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
    };
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const XmlDict> dict;
        std::uint64_t checkedInScene = 0;  // the director's scene count when the stamp was checked
    };
    static bool stampOf(const std::string& path, Stamp& out);

    std::map<std::string, Entry> entries_;
    bool enabled_ = true;
    int parses_ = 0;
};

} // namespace game
