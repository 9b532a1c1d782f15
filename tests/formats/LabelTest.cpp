#include "FormatsFixture.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/text/Label.h"

using eng::Label;

namespace {

// Counts measurements and answers a fixed advance, to see what the label asks.
class CountingTextRenderer : public eng::TextRenderer {
public:
    eng::Size measure(const std::string& text, const eng::TextStyle& style) override {
        ++calls;
        last = style;
        return inner.measure(text, style);
    }
    eng::HeadlessTextRenderer inner;
    eng::TextStyle last;
    int calls = 0;
};

class LabelTest : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        auto renderer = std::make_unique<CountingTextRenderer>();
        text_ = renderer.get();
        eng::Director::get().setTextRenderer(std::move(renderer));
    }
    void TearDown() override {
        eng::Director::get().setTextRenderer(nullptr);
        FormatsTest::TearDown();
    }
    CountingTextRenderer* text_ = nullptr;
};

} // namespace

TEST_F(LabelTest, MeasuresItsTextAndRemeasuresOnChange) {
    Label* label = Label::createWithSystemFont("HP 100", "Arial", 20);
    // Headless measure: ASCII advances half the size, one line is 1.2 x the size.
    EXPECT_EQ(label->contentSize(), eng::Size(60, 24));
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(label->texture()->kind(), eng::Texture::Kind::Text);
    EXPECT_EQ(label->texture()->text(), "HP 100");
    EXPECT_EQ(label->texture()->size(), eng::Size(60, 24));
    auto firstRevision = label->texture()->revision();

    label->setString("HP 9");
    EXPECT_EQ(label->contentSize(), eng::Size(40, 24));
    EXPECT_EQ(label->texture()->text(), "HP 9");
    EXPECT_NE(label->texture()->revision(), firstRevision);  // the front end must draw it anew

    int calls = text_->calls;
    label->setString("HP 9");
    EXPECT_EQ(text_->calls, calls);  // the same text is not measured again

    label->setSystemFontSize(10);
    EXPECT_EQ(label->contentSize(), eng::Size(20, 12));
    EXPECT_EQ(text_->last.size, 10);
}

TEST_F(LabelTest, BoxWrapsAndAlignmentReachesTheRenderer) {
    // As speech bubbles make them: wrap at the width, height follows, centred, top-aligned.
    Label* label = Label::createWithSystemFont("小心身后的僵尸", "Arial", 15, {60, 0}, eng::TextAlign::Center,
                                               eng::TextVAlign::Top);
    EXPECT_EQ(label->contentSize().width, 60);
    EXPECT_FLOAT_EQ(label->contentSize().height, 2 * 15 * 1.2f);  // 7 wide characters, 4 a line
    EXPECT_EQ(text_->last.align, eng::TextAlign::Center);
    EXPECT_EQ(label->texture()->textStyle().box, eng::Size(60, 0));
}

TEST_F(LabelTest, DrawsOneTintedQuadCentredOnItsPosition) {
    Label* label = Label::createWithSystemFont("GO", "Arial", 20);
    label->setPosition(100, 50);
    label->setColor({231, 115, 3});
    label->setOpacity(128);
    eng::DrawList list;
    label->visit(list, eng::RenderState{});
    ASSERT_EQ(list.size(), 1u);
    const eng::DrawCommand& cmd = list.commands()[0];
    EXPECT_EQ(cmd.texture, label->texture());
    // 20 x 24 around (100, 50).
    EXPECT_FLOAT_EQ(cmd.quad[0].x, 90);
    EXPECT_FLOAT_EQ(cmd.quad[0].y, 38);
    EXPECT_FLOAT_EQ(cmd.quad[2].x, 110);
    EXPECT_FLOAT_EQ(cmd.quad[2].y, 62);
    EXPECT_FLOAT_EQ(cmd.quad[0].v, 1);  // bottom of the picture at the bottom
    EXPECT_EQ(cmd.quad[0].color, (eng::Color4B{231, 115, 3, 128}));

    label->setString("");
    list.clear();
    label->visit(list, eng::RenderState{});
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(LabelTest, ATextureHeldElsewhereKeepsItsTextWhenTheLabelChanges) {
    eng::RefPtr<Label> label = Label::createWithSystemFont("AMMO 12", "Arial", 20);
    eng::RefPtr<eng::Texture> held = label->texture();
    ASSERT_NE(held, nullptr);
    auto heldRevision = held->revision();
    label->setString("AMMO 11");
    EXPECT_EQ(held->text(), "AMMO 12") << "whoever holds the old picture still has it";
    EXPECT_EQ(held->revision(), heldRevision);
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(label->texture()->text(), "AMMO 11");
    EXPECT_NE(label->texture()->revision(), heldRevision);

    // Held by the label alone, its picture is rewritten: each change is still a new revision,
    // so a renderer's cache draws it anew.
    held.reset();
    eng::AutoreleasePool::get().drain();
    auto before = label->texture()->revision();
    label->setString("AMMO 10");
    EXPECT_EQ(label->texture()->text(), "AMMO 10");
    EXPECT_EQ(label->texture()->size(), eng::Size(70, 24));
    EXPECT_NE(label->texture()->revision(), before);
}
