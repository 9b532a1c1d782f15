// Pictures exported with premultiplied alpha (an atlas page saying "pma: true", a sheet whose
// metadata says premultiplyAlpha), or as WebP, draw as their straight-alpha PNG twins do.
#include "DesktopTestSupport.h"

#include "engine/core/RefPtr.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"
#include "frontends/desktop/Screenshot.h"
#include "frontends/desktop/SdlRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Renders the same scene from two sets of picture files onto a software surface and compares the
// results pixel by pixel. Each call to draw builds a scene, renders it and returns a copy of the
// surface, which largestDifference reduces to the worst channel error. The surface keeps the last
// drawing, so pixelAt after two draws looks at the second. The page size is static state of the
// texture class, so the fixture saves it, changes it for each test and puts it back.
class PremultipliedAlphaTest : public SoftwareRendererTest {
protected:
    void SetUp() override {
        SoftwareRendererTest::SetUp();
        savedW = eng::Texture::pageWidth();
        savedH = eng::Texture::pageHeight();
        // Must come before a test makes its textures, since a picture gets its place on a page
        // when it is created.
        eng::Texture::setPageSize(256, 256);  // pages the software renderer can draw from
    }
    void TearDown() override {
        eng::Texture::setPageSize(savedW, savedH);
        SoftwareRendererTest::TearDown();
    }

    // The soft-edged picture over a grey ground, blown up: as a skeleton's two slots (the second
    // tinted with a dark colour) from `atlasFile`, and as a sprite.
    std::vector<Uint32> draw(const char* atlasFile, eng::Sprite* sprite, bool sharedPages) {
        eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile(atlasFile);
        // ASSERT macros return without a value and cannot be used here, so a failed load is
        // recorded and an empty vector returned, which callers check for.
        EXPECT_TRUE(atlas);
        if (!atlas) return {};
        eng::SkeletonJson json(atlas.get());
        eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile("soft.json");
        EXPECT_TRUE(data) << json.error();
        if (!data) return {};
        eng::Scene* scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data.get());
        node->setPosition(300, 240);
        node->setScale(4);
        scene->addChild(node);
        sprite->setPosition(650, 240);
        sprite->setScale(4);
        scene->addChild(sprite);

        eng::DrawList list;
        // Opaque and as large as the surface, it comes first in the list so that nothing of an
        // earlier drawing shows through.
        list.add(quad(nullptr, eng::BlendMode::Normal, 0, 0, 854, 480, {120, 90, 60, 255}));
        eng::Director::get().draw(list);
        desktop::SdlRenderer renderer(sdl, nullptr);
        renderer.useSharedPages(sharedPages);
        renderer.render(list);
        // The pitch is in bytes, so a quarter of it is the row length in pixels, including any
        // padding.
        return {static_cast<const Uint32*>(surface->pixels),
                static_cast<const Uint32*>(surface->pixels) + surface->h * (surface->pitch / 4)};
    }

    // Compares the three colour channels and ignores the top byte: 0x785A3C against 0x7A5A3B gives
    // 2. Different sizes count as 255, but two empty vectors give 0, so callers must rule those
    // out first.
    static int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
        return a.size() == b.size() ? worst : 255;
    }

    int savedW = 0, savedH = 0;
};

} // namespace

TEST_F(PremultipliedAlphaTest, PicturesExportedPremultipliedDrawAsTheirStraightTwins) {
    ASSERT_TRUE(eng::Director::get().spriteFrameCache().addSpriteFramesWithFile("soft-pma.plist"));
    eng::Sprite* pmaSprite = eng::Sprite::createWithSpriteFrameName("soft.png");
    ASSERT_TRUE(pmaSprite);
    // Held by reference because the texture is needed after the loop, when its flag is changed.
    eng::RefPtr<eng::Texture> pmaPicture = pmaSprite->texture();
    EXPECT_TRUE(pmaPicture->premultipliedAlpha()) << "the sheet's metadata says so";

    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "from shared pages" : "from their own textures");
        std::vector<Uint32> straight = draw("soft.atlas", eng::Sprite::create("soft.png"), shared);
        std::vector<Uint32> pma = draw("soft-pma.atlas", eng::Sprite::createWithSpriteFrameName("soft.png"), shared);
        ASSERT_FALSE(straight.empty());
        EXPECT_LE(largestDifference(straight, pma), 2) << "drawn within rounding of the straight picture";
        // Equal drawings could both be bare ground, so a point 80 pixels left of the skeleton's
        // position must differ from the ground colour, 120, 90, 60.
        EXPECT_NE(pixelAt(300 - 80, 240), 0x785A3Cu) << "the picture was drawn";
        std::string error;
        EXPECT_TRUE(desktop::saveRendererPng(sdl, ::testing::TempDir() + "premultiplied.png", error)) << error;
    }

    // The same file taken as straight alpha comes out visibly darker at its soft edge: the
    // fixture shows the fault the flag mends.
    std::vector<Uint32> straight = draw("soft.atlas", eng::Sprite::create("soft.png"), false);
    // This changes the texture object itself, so it waits until the comparisons above are done.
    pmaPicture->setPremultipliedAlpha(false);
    std::vector<Uint32> wrong = draw("soft.atlas", eng::Sprite::createWithTexture(pmaPicture.get()), false);
    // Both drawings use the straight atlas, so the sprite alone makes the difference. Alpha is
    // applied twice: a white pixel at alpha 128 adds about 64 instead of 128.
    EXPECT_GT(largestDifference(straight, wrong), 40);
}

TEST_F(PremultipliedAlphaTest, TheAtlasAndTheSheetSayWhichPicturesArePremultiplied) {
    eng::RefPtr<eng::SpineAtlas> pma = eng::SpineAtlas::createFromFile("soft-pma.atlas");
    eng::RefPtr<eng::SpineAtlas> straight = eng::SpineAtlas::createFromFile("soft.atlas");
    ASSERT_TRUE(pma && straight);
    // The flag is checked on the page record and on the texture made from it.
    EXPECT_TRUE(pma->pages()[0].premultipliedAlpha);
    EXPECT_TRUE(pma->pages()[0].texture->premultipliedAlpha());
    EXPECT_FALSE(straight->pages()[0].premultipliedAlpha);
    EXPECT_FALSE(straight->pages()[0].texture->premultipliedAlpha());

    eng::SpriteSheetInfo sheet;
    ASSERT_TRUE(eng::readSpriteSheet("soft-pma.plist", sheet));
    EXPECT_TRUE(sheet.premultipliedAlpha);
}

TEST_F(PremultipliedAlphaTest, WebpPagesAndSheetsDrawAsTheirPngTwins) {
    ASSERT_TRUE(eng::Director::get().spriteFrameCache().addSpriteFramesWithFile("soft-webp.plist"));
    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile("soft-webp.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages()[0].texture->width(), 32);
    EXPECT_EQ(atlas->pages()[0].texture->height(), 32);
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "from shared pages" : "from their own textures");
        std::vector<Uint32> png = draw("soft.atlas", eng::Sprite::create("soft.png"), shared);
        // The frame name differs from the PNG's, so the lookup cannot return the PNG sheet's
        // frame.
        std::vector<Uint32> webp = draw("soft-webp.atlas", eng::Sprite::createWithSpriteFrameName("soft-webp"), shared);
        ASSERT_FALSE(png.empty());
        EXPECT_LE(largestDifference(png, webp), 1) << "a lossless WebP draws as its PNG";
        // Looks 40 pixels left of the sprite's centre, in the WebP drawing, which was made last.
        EXPECT_NE(pixelAt(650 - 40, 240), 0x785A3Cu) << "the sheet's picture was drawn";
    }
}
