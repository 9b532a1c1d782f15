#pragma once

#include "engine/text/TextRenderer.h"
#include "frontends/desktop/FontLibrary.h"

#include <memory>

namespace desktop {

// Measures labels with the face the renderer draws them in, so a label's box fits its picture.
class SdlTextRenderer : public eng::TextRenderer {
public:
    explicit SdlTextRenderer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    eng::Size measure(const std::string& text, const eng::TextStyle& style) override {
        return fonts_->measure(text, style);
    }

private:
    std::shared_ptr<FontLibrary> fonts_;
};

} // namespace desktop
