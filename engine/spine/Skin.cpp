/*
 * Keeps one map of attachments by name for each slot; a repeated name replaces the earlier
 * attachment, and slots out of range are ignored.
 */
#include "engine/spine/Skin.h"

namespace eng {

const RegionAttachment* Skin::find(int slot, const std::string& attachment) const {
    if (slot < 0 || std::size_t(slot) >= slots_.size()) return nullptr;
    auto it = slots_[slot].find(attachment);
    return it == slots_[slot].end() ? nullptr : &it->second;
}

void Skin::add(int slot, RegionAttachment attachment) {
    if (slot < 0 || std::size_t(slot) >= slots_.size()) return;
    // Copied first, since the move below may empty attachment.name.
    std::string key = attachment.name;
    slots_[slot][key] = std::move(attachment);
}

} // namespace eng
