#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

// Every UI test starts from a fresh director running an empty scene, reading the repository's
// content folder, with an empty layout cache.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::get().tick(eng::Director::kFrameInterval);
    }
    // Posts one touch event and runs the frame that delivers it.
    void touch(eng::TouchPhase phase, eng::Vec2 at, int id = 1) {
        eng::Director::get().postTouch(phase, id, at);
        tick();
    }

    eng::Scene* scene = nullptr;
    std::string savedRoot;
};
