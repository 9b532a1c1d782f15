#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// Every engine test starts from a fresh director running an empty scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
    }
    void TearDown() override { eng::Director::get().reset(); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::get().tick(eng::Director::kFrameInterval);
    }

    eng::Scene* scene = nullptr;
};
