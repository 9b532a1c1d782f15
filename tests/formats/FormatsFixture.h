#pragma once

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>

// Points the content root at this area's fixtures and leaves a fresh director behind.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::Director::get().resources().root();
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(ZOMBIE_TEST_DATA);
    }
    void TearDown() override {
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(previousRoot_);
    }

private:
    std::string previousRoot_;
};
