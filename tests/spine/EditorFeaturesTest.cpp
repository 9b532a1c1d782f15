// Skeletons using what the editor offers beyond region pictures: slot blend modes, tint black,
// and animations whose length comes from timelines this runtime does not pose.
#include "SpineTestSupport.h"

using namespace eng;

namespace {

SkeletonData* read(const std::string& file, std::string* warnings = nullptr) {
    SpineAtlas* atlas = SpineAtlas::createFromFile("man.atlas");
    if (!atlas) return nullptr;
    SkeletonJson json(atlas);
    testing::internal::CaptureStderr();
    SkeletonData* data = json.readSkeletonDataFile(file);
    std::string said = testing::internal::GetCapturedStderr();
    if (warnings) *warnings = said;
    return data;
}

} // namespace

TEST_F(SpineTest, SlotBlendModesAreReadAndDrawnThroughTheRenderersModes) {
    SkeletonData* data = read("blends.json");
    ASSERT_NE(data, nullptr);
    const BlendMode expected[] = {BlendMode::Multiply, BlendMode::Screen, BlendMode::Additive, BlendMode::Normal};
    ASSERT_EQ(data->slots().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data->slots()[i].blend, expected[i]) << data->slots()[i].name;

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    DrawList list;
    Director::get().draw(list);
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.commands()[i].blend, expected[i]) << "slot " << i;
}

TEST_F(SpineTest, TintBlackIsReadItsLightColourAnimatesAndTheWarningSaysTheDarkOneDoesNotShow) {
    std::string warnings;
    SkeletonData* data = read("blends.json", &warnings);
    ASSERT_NE(data, nullptr);
    const SlotData& tinted = data->slots()[3];
    EXPECT_TRUE(tinted.hasDark);
    EXPECT_EQ(tinted.dark.toBytes().r, 0x40);
    EXPECT_EQ(tinted.dark.toBytes().g, 0x20);
    EXPECT_EQ(tinted.dark.toBytes().b, 0x10);
    EXPECT_FALSE(data->slots()[0].hasDark);
    EXPECT_NE(warnings.find("blends.json"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("the dark one is not"), std::string::npos) << warnings;

    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    scene->addChild(node);
    ASSERT_NE(node->setAnimation(0, "flash", false), nullptr);
    node->update(1.0f);
    const Slot& slot = node->skeleton().slots()[3];
    EXPECT_NEAR(slot.color.r, 1, 1e-3);
    EXPECT_NEAR(slot.color.g, 0, 1e-3);
    EXPECT_NEAR(slot.color.a, 128 / 255.0f, 1e-3);
}

TEST_F(SpineTest, AnAnimationLastsToItsLatestKeyInAnyTimelineEvenOnesNotPosed) {
    SkeletonData* data = read("blends.json");
    ASSERT_NE(data, nullptr);
    const struct {
        const char* name;
        float duration;
    } cases[] = {
        {"flash", 1},    // a tint-black timeline
        {"reach", 2.5f}, // an IK timeline outlasts the bone's rotation
        {"morph", 3},    // a deform timeline, nested under skin, slot and attachment
    };
    for (const auto& c : cases) {
        const SpineAnimation* a = data->findAnimation(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_FLOAT_EQ(a->duration(), c.duration) << c.name;
    }
}
