#pragma once

#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Resources.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/FocusNavigator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Scene;

// Runs the game: one running scene, one frame per tick, and the services every node reaches.
class Director {
public:
    static constexpr Size kDesignSize{854, 480};
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    static Director& get();

    // --- Scenes -------------------------------------------------------------------------------
    // Replaces the running scene at once. Safe from inside the old scene's callbacks: the old
    // scene lives until the end of the frame.
    void runWithScene(Scene* scene) { replaceScene(scene); }
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return scene_.get(); }
    // Counts scene replacements (and resets): caches of content that check the files at most
    // once per scene compare it with what they saw last.
    std::uint64_t sceneChanges() const { return sceneChanges_; }

    // --- Time ---------------------------------------------------------------------------------
    // One frame: deliver queued input, run updates and scheduled callbacks, step actions, then
    // release what the frame autoreleased. Updates and actions see dt × time scale.
    void tick(float dt = kFrameInterval);
    std::uint64_t frameCount() const { return frames_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // While stopped (the app is in the background), tick does nothing.
    void stopAnimation() { stopped_ = true; }
    void startAnimation() { stopped_ = false; }
    bool isAnimating() const { return !stopped_; }

    // --- Input --------------------------------------------------------------------------------
    // Queued and delivered at the start of the next tick, in order.
    void postTouch(TouchPhase phase, int id, Vec2 location);
    void postKey(const std::string& key, bool down);
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        std::string key;
        bool down;
    };
    // What is queued for the next tick, oldest first: a recorder reads what a caller just posted.
    const std::vector<QueuedInput>& queuedInput() const { return input_; }

    // --- Drawing ------------------------------------------------------------------------------
    void draw(DrawList& list);

    // --- Services -----------------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return events_; }
    // Menus by keys and gamepad: offered every key before the listeners, and drawn over the scene.
    FocusNavigator& focus() { return focus_; }
    Resources& resources() { return resources_; }
    TextureCache& textureCache() { return textures_; }
    SpriteFrameCache& spriteFrameCache() { return frames_cache_; }
    AudioEngine& audio() { return *audio_; }
    TextRenderer& text() { return *text_; }
    void setAudio(std::unique_ptr<AudioEngine> audio);
    void setTextRenderer(std::unique_ptr<TextRenderer> text);

    // Drops the scene, every schedule, action, listener, cache and queued input, and the release
    // pool: a fresh director for the next run or test. Services and the content root stay.
    void reset();

private:
    Director();

    RefPtr<Scene> scene_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    FocusNavigator focus_;
    Resources resources_;
    TextureCache textures_;
    SpriteFrameCache frames_cache_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<QueuedInput> input_;
    std::vector<QueuedInput> delivering_;  // the input being delivered this tick
    std::uint64_t frames_ = 0;
    std::uint64_t sceneChanges_ = 0;
    float timeScale_ = 1.0f;
    bool stopped_ = false;
};

} // namespace eng
