#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace eng {

// Image textures by content-relative name, loaded once.
class TextureCache {
public:
    // The texture for `name`, or null (said once) if the file is missing or not a PNG or WebP picture.
    Texture* get(const std::string& name);
    void removeAll() { textures_.clear(); }
    // Drops textures nothing else holds.
    void removeUnused();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace eng
