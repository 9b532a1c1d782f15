#include "engine/render/TextureCache.h"

namespace eng {

Texture* TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    Texture* t = Texture::createImage(name);
    textures_[name] = t;  // a failed load is remembered as null, so it is said only once
    return t;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second || it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

} // namespace eng
