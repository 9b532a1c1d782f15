#include "engine/scene/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"

namespace eng {

Director& Director::get() {
    // Never destroyed: nodes released at process exit still reach it from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : audio_(std::make_unique<NullAudioEngine>()), text_(std::make_unique<HeadlessTextRenderer>()) {}

void Director::setAudio(std::unique_ptr<AudioEngine> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudioEngine>();
}

void Director::setTextRenderer(std::unique_ptr<TextRenderer> text) {
    text_ = text ? std::move(text) : std::make_unique<HeadlessTextRenderer>();
}

void Director::replaceScene(Scene* scene) {
    if (scene == scene_.get()) return;
    ++sceneChanges_;
    RefPtr<Scene> old = scene_;
    if (old) {
        events_.cancelAllTouches();
        old->onExit();
        old->cleanup();
        old->retain();
        old->autorelease();  // callbacks of the old scene may still be on the stack
    }
    scene_ = scene;
    if (scene_) scene_->onEnter();
}

void Director::postTouch(TouchPhase phase, int id, Vec2 location) {
    input_.push_back({false, phase, id, location, {}, false});
}

void Director::postKey(const std::string& key, bool down) {
    input_.push_back({true, TouchPhase::Began, 0, {}, key, down});
}

void Director::tick(float dt) {
    if (stopped_) return;
    // The two buffers trade places and keep their room: input posted while this is delivered
    // waits for the next tick, and a frame with input allocates nothing for it.
    std::vector<QueuedInput>& input = delivering_;
    input.swap(input_);
    for (const QueuedInput& e : input) {
        if (e.isKey) {
            if (!focus_.onKey(e.key, e.down)) events_.dispatchKey(e.key, e.down);
        } else {
            if (e.phase == TouchPhase::Began && e.id < kFirstVirtualTouch) focus_.onTouch();
            events_.dispatchTouch(e.phase, e.id, e.location);
        }
    }
    input.clear();
    float scaled = dt * timeScale_;
    scheduler_.tick(scaled);
    actions_.update(scaled);
    AutoreleasePool::get().drain();
    ++frames_;
}

void Director::draw(DrawList& list) {
    if (!scene_) return;
    scene_->visit(list, RenderState{});
    focus_.drawRing(list);
}

void Director::reset() {
    if (scene_) {
        scene_->onExit();
        scene_->cleanup();
    }
    scene_.reset();
    ++sceneChanges_;
    AutoreleasePool::get().drain();
    scheduler_.clear();
    actions_.clear();
    events_.clear();
    focus_.reset();
    frames_cache_.removeAll();
    textures_.removeAll();
    resources_.clearMemoryFiles();
    input_.clear();
    AutoreleasePool::get().drain();
    frames_ = 0;
    timeScale_ = 1.0f;
    stopped_ = false;
}

} // namespace eng
