#include "EngineTestSupport.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/DrawRuns.h"
#include "engine/render/Texture.h"

#include <fstream>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A 40 x 40 quad of the whole of `texture` with its left edge at x.
DrawCommand quad(const Texture* texture, float x, BlendMode blend = BlendMode::Normal) {
    DrawCommand c;
    c.texture = texture;
    c.blend = blend;
    c.quad[0] = {x, 0, 0, 1, {}};
    c.quad[1] = {x + 40, 0, 1, 1, {}};
    c.quad[2] = {x + 40, 40, 1, 0, {}};
    c.quad[3] = {x, 40, 0, 0, {}};
    return c;
}

// Pictures share small pages here; every test puts the size back.
class TexturePageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Texture::setPageSize(256, 256);
    }
    void TearDown() override {
        Texture::setPageSize(savedW, savedH);
        EngineTest::TearDown();
    }

    // An image of w x h: the engine reads only the PNG header.
    RefPtr<Texture> image(int w, int h) {
        std::string path = ::testing::TempDir() + "page_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        std::ofstream out(path, std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0, 0, (unsigned char)(w >> 8), (unsigned char)w,
                                        0, 0, (unsigned char)(h >> 8), (unsigned char)h, 8, 6, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.close();
        return Texture::createImage(path);
    }

    int savedW = Texture::pageWidth(), savedH = Texture::pageHeight();
};

struct Box {
    int x0, y0, x1, y1;  // with the border, exclusive ends
};
Box withBorder(const Texture& t) { return {t.pageX() - 1, t.pageY() - 1, t.pageX() + t.width() + 1, t.pageY() + t.height() + 1}; }
bool apart(const Box& a, const Box& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; }

} // namespace

TEST_F(TexturePageTest, PicturesShareAPageEachInAPlaceOfItsOwnWithABorder) {
    std::vector<RefPtr<Texture>> pictures = {image(100, 50), image(30, 30), image(200, 10), image(1, 1), image(254, 20)};
    const Texture* page = pictures[0]->page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind(), Texture::Kind::Page);
    EXPECT_EQ(page->width(), 256);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Texture& t = *pictures[i];
        ASSERT_EQ(t.page(), page) << "picture " << i;
        Box b = withBorder(t);
        EXPECT_GE(b.x0, 0);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.x1, 256);
        EXPECT_LE(b.y1, 256);
        for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(b, withBorder(*pictures[j]))) << i << " and " << j;
        EXPECT_EQ(page->pageImages()[std::size_t(t.pageSlot())], &t);
        // The picture's corners land on its place.
        EXPECT_FLOAT_EQ(t.pageU(0) * 256, float(t.pageX()));
        EXPECT_FLOAT_EQ(t.pageU(1) * 256, float(t.pageX() + t.width()));
        EXPECT_FLOAT_EQ(t.pageV(0) * 256, float(t.pageY()));
        EXPECT_FLOAT_EQ(t.pageV(0.5f) * 256, float(t.pageY()) + float(t.height()) / 2);
    }
}

TEST_F(TexturePageTest, WhatDoesNotFitGoesOnAnotherPageOrNone) {
    RefPtr<Texture> wide = image(255, 10);  // with its border wider than a page
    EXPECT_EQ(wide->page(), nullptr);
    RefPtr<Texture> big = image(200, 200);
    RefPtr<Texture> next = image(200, 200);
    ASSERT_TRUE(big->page() && next->page());
    EXPECT_NE(big->page(), next->page());

    Texture::setPageSize(0, 0);  // sharing off for pictures made from now on
    EXPECT_EQ(image(8, 8)->page(), nullptr);
}

TEST_F(TexturePageTest, APictureLetGoLeavesItsPlaceToTheNext) {
    RefPtr<Texture> keep = image(120, 120);
    RefPtr<Texture> gone = image(120, 120);
    const Texture* page = keep->page();
    ASSERT_TRUE(page && gone->page() == page);
    const int slot = gone->pageSlot(), x = gone->pageX(), y = gone->pageY();
    const std::uint64_t serial = gone->serial();
    gone = nullptr;
    AutoreleasePool::get().drain();
    EXPECT_EQ(page->pageImages()[std::size_t(slot)], nullptr);
    RefPtr<Texture> again = image(120, 120);
    EXPECT_EQ(again->page(), page);
    EXPECT_EQ(again->pageSlot(), slot);
    EXPECT_EQ(again->pageX(), x);
    EXPECT_EQ(again->pageY(), y);
    EXPECT_NE(again->serial(), serial) << "a renderer must see the place holds another picture";
}

TEST_F(TexturePageTest, PicturesOfOnePageAndTextsBatchAsOneAcrossWhatTheyOverlap) {
    RefPtr<Texture> a = image(16, 16), b = image(32, 8);
    ASSERT_TRUE(a->page() && a->page() == b->page());
    DrawList list;
    for (int i = 0; i < 10; ++i) list.add(quad(i % 2 ? b.get() : a.get(), float(10 * i)));  // each over the last
    DrawRuns runs;
    runs.build(list, Director::kDesignSize);
    ASSERT_EQ(runs.runs().size(), 1u);
    EXPECT_EQ(runs.runs()[0].texture, a->page());
    runs.build(list, Director::kDesignSize, false);  // a renderer drawing each from its own texture
    EXPECT_EQ(runs.runs().size(), 10u);

    // Texts, each over the last, batch as the text page.
    std::vector<RefPtr<Texture>> texts;
    DrawList labels;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(Texture::createText("label " + std::to_string(i), TextStyle{}, {40, 20}));
        labels.add(quad(texts.back().get(), float(10 * i)));
    }
    runs.build(labels, Director::kDesignSize);
    ASSERT_EQ(runs.runs().size(), 1u);
    EXPECT_EQ(runs.runs()[0].texture, Texture::textPage());
    runs.build(labels, Director::kDesignSize, false);
    EXPECT_EQ(runs.runs().size(), 6u);
}

TEST_F(TexturePageTest, TintBlacksDarkHalfIsDrawnFromThePictureItselfNotItsPage) {
    // The dark half needs the picture inverted, which only a texture of its own can give: its run
    // names the picture, the picture's plain draws keep batching as the page, and each dark half
    // stays after the draw it darkens.
    RefPtr<Texture> a = image(16, 16), b = image(32, 8);
    ASSERT_TRUE(a->page() && a->page() == b->page());
    DrawList list;
    list.add(quad(a.get(), 0, BlendMode::Normal));
    list.add(quad(a.get(), 0, BlendMode::DarkTint));
    list.add(quad(b.get(), 20, BlendMode::Normal));  // over the first's dark half
    DrawRuns runs;
    runs.build(list, Director::kDesignSize);
    ASSERT_EQ(runs.runs().size(), 3u);
    EXPECT_EQ(runs.runs()[0].texture, a->page());
    EXPECT_EQ(runs.runs()[1].texture, a.get());
    EXPECT_EQ(runs.runs()[1].blend, BlendMode::DarkTint);
    EXPECT_EQ(runs.runs()[2].texture, a->page());
}
