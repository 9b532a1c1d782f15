/*
 * Gives each test a freshly reset director that is already running an empty scene, and puts the
 * previous content root back afterwards. A skeleton is built in steps: atlas, then JSON reader,
 * then animation. A failed load comes back as null, so a test must check the pointer before using
 * it.
 */
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>

// Every skeleton test starts from a fresh director whose content root is tests/spine/data.
class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director& d = eng::Director::get();
        d.reset();
        // Has to be read before the next line overwrites it, since TearDown restores this value.
        oldRoot_ = d.resources().root();
        d.resources().setRoot(ZOMBIE_TEST_DATA);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(oldRoot_);
    }

    void tick(int frames = 1) {
        // Advances by fixed frame intervals, not by elapsed time.
        for (int i = 0; i < frames; ++i) eng::Director::get().tick(eng::Director::kFrameInterval);
    }

    // The fixture skeleton "man" (tests/spine/data/man.json and man.atlas) at `scale`.
    eng::SkeletonData* loadMan(float scale = 1.0f) {
        eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile("man.atlas");
        if (!atlas) return nullptr;
        eng::SkeletonJson json(atlas);
        json.setScale(scale);
        return json.readSkeletonDataFile("man.json");
    }

    eng::SkeletonAnimation* makeMan(float scale = 1.0f) {
        eng::SkeletonData* data = loadMan(scale);
        return data ? eng::SkeletonAnimation::createWithData(data) : nullptr;
    }

    eng::Scene* scene = nullptr;

private:
    std::string oldRoot_;
};
