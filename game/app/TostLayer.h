#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace game {

// Toasts sit above everything else in the scene they are added to.
constexpr int kToastZOrder = 10000;

// A one-line message over the running scene, closed by its button ("Button_27"). In a battle it
// holds the battle paused while it is open.
class TostLayer : public eng::Layer {
public:
    // A toast of `kind` (kept with it; every kind looks the same) showing `text`; the caller adds
    // it to the running scene. Null if its layout cannot be loaded.
    static TostLayer* createTost(int kind, const std::string& text);
    // A toast of kind 0 showing `text`, added over the running scene (what a purchase or a
    // reward gave). Null if it cannot be shown.
    static TostLayer* show(const std::string& text);
    bool init() override;

    // The texts of the toasts open over the running scene, oldest first (for the report).
    static std::vector<std::string> openTexts();

    const std::string& text() const { return text_; }
    int kind() const { return kind_; }

    TostLayer();

protected:
    ~TostLayer() override;

private:
    void onClose(eng::Widget* sender, eng::TouchEventType type);

    std::string text_;
    int kind_ = 0;
    eng::Widget* closeButton_ = nullptr;  // "Button_27", held by the layout
    bool pausedBattle_ = false;           // made during a battle, so it holds one pause
};

} // namespace game
