#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/PagePacker.h"
#include "engine/render/Texture.h"
#include "frontends/desktop/FontLibrary.h"
#include "frontends/desktop/PictureDecoder.h"
#include "frontends/desktop/QuadBatcher.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// Draws a frame's draw list onto an SDL renderer (a window's, or a software one over a surface),
// the design screen stretched over the whole output. Image textures are loaded from the content
// folder on first use and text textures rasterised by revision; both are dropped after a while
// unused. The SDL renderer is borrowed and must outlive this object.
class SdlRenderer : public eng::Renderer {
public:
    // `fonts` may be null: text is then left undrawn.
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to black and draws the list; the caller presents or reads the pixels.
    void render(const eng::DrawList& list) override;

    // Readies image textures alive in the engine that have not been drawn yet, for at most
    // `budgetMs` milliseconds: called after a frame is shown, it moves the decoding of a scene's
    // pictures off the frame that first draws them (the loading bar's frames have time to spare).
    // Pictures for the shared pages are decoded on threads of their own and copied onto their
    // page here, a band of rows at a time, so the budget holds however big they are; the others
    // are decoded here, one at a time. True when nothing is left to do.
    bool preload(double budgetMs);
    // Readies every such picture now, waiting for them (and helping to decode them).
    void preloadAll();
    // Puts every picture the list draws from a page on it now, waiting for any not there yet
    // (decoded side by side on every thread): what each frame does before it draws.
    void placeDrawnPictures(const eng::DrawList& list);
    // Makes a page's texture ahead, unless one is spare: a page is tens of megabytes, and the
    // frame that first needs a second one (the pictures of a battle loading over the hub's) would
    // wait for it. Pages no picture is on any more are kept the same way, to be used again.
    void makeSparePage();

    // Pictures on shared pages are drawn from their page on a renderer with a device, each from
    // its own texture on SDL's software renderer; this overrides it (tests, with small pages).
    void useSharedPages(bool on) {
        sharedPages_ = on;
        batcher_.setSharedPages(on);
    }
    bool sharedPages() const { return sharedPages_; }

    // Geometry calls in the last frame rendered.
    int drawCalls() const { return drawCalls_; }
    // Textures held at the moment (images, their inverted copies for tint black, shared pages and texts).
    std::size_t cachedTextures() const {
        return images_.size() + inverted_.size() + pages_.size() + sparePages_.size() + texts_.size();
    }

    // Texts set on the text page at the moment.
    std::size_t textsOnPage() const { return textSpots_.size(); }
    // Pictures a frame had to decode or wait for because they were not on their page when drawn.
    int lateDecodes() const { return lateDecodes_; }

protected:
    // The one place triangles reach SDL; tests count the calls here.
    virtual void drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;  // null: the picture could not be made (said once)
        std::uint32_t revision = 0;
        std::uint64_t lastUsed = 0;
        float scale = 1;  // texts: how many output pixels a design point had when it was set
    };

    // A shared page: its SDL texture, and per slot the serial of the image whose pixels are there.
    struct Page {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        std::vector<std::uint64_t> placed;
        std::uint64_t lastUsed = 0;
    };

    // A picture on its way to its page: held, so it stays alive until it is there.
    struct Pending {
        eng::RefPtr<eng::Texture> image;
        std::shared_ptr<const PictureDecoder::Picture> picture;  // null until decoded
        int rowsUploaded = 0;
    };

    // A picture's decoded pixels, kept after it is on its page: a screen that opens again (a
    // popup, the loading screen) makes new textures of the same files, and putting those on a page
    // is then a copy, not a decode.
    struct Decoded {
        std::shared_ptr<const PictureDecoder::Picture> picture;
        int width = 0, height = 0;
        bool premultiplied = false;
        std::uint64_t lastUsed = 0;
    };
    // The most decoded pixels kept: every picture the game ships is about 42 MB.
    static constexpr std::size_t kDecodedKeptBytes = std::size_t(64) << 20;

    // A text set on the text page: where, and for which revision and scale.
    struct TextSpot {
        eng::PagePacker::Box box;  // with its border
        std::uint32_t revision = 0;
        float scale = 1;
        int width = 0, height = 0;  // the text's pixels
        std::uint64_t lastUsed = 0;
    };
    static constexpr int kTextPageSide = 1024;

    // Sets `text` on the text page unless it is there as it is now; false when it cannot be (no
    // room, nothing to draw): it is then drawn from a texture of its own.
    bool placeText(const eng::Texture& text, float (&where)[4]);

    // The SDL texture for an engine texture, made on first use; null if it cannot be drawn.
    SDL_Texture* resolve(const eng::Texture* texture);
    // The page's texture, made on first need (from a spare if there is one). Null if the page
    // cannot be made.
    Page* resolvePage(const eng::Texture* page);
    // Pages no image is on any more give their textures up as spares.
    void freeDeadPages();
    SDL_Texture* takePageTexture(int width, int height);
    // Keeps `texture` as a spare page, or lets it go if one of its size is kept already.
    void keepSpare(SDL_Texture* texture);
    static bool onPage(const Page& page, const eng::Texture& image);
    // Hands `image` to the decoder unless it is on its page or on its way there.
    void requestPage(const Page& page, const eng::Texture& image);
    // Puts `image` on its page now: decoded here unless a decoder has it, then copied whole.
    void placeNow(Page& page, const eng::Texture& image);
    // Takes what the decoders finished, and copies decoded pictures onto their pages until the
    // performance counter reaches `until`.
    void uploadDecoded(Uint64 until);
    // Copies up to `rows` more rows of a decoded picture onto its page; true when it is all there.
    bool upload(Pending& pending, int rows);
    // The kept pixels of a picture like `image`, or null.
    std::shared_ptr<const PictureDecoder::Picture> keptPixels(const eng::Texture& image);
    void keepPixels(const eng::Texture& image, std::shared_ptr<const PictureDecoder::Picture> picture);
    SDL_Texture* loadImage(const eng::Texture& image);
    // The image with its colours inverted and its alpha kept, for DarkTint; made on first need.
    SDL_Texture* resolveInverted(const eng::Texture* texture);
    SDL_Texture* loadInvertedImage(const eng::Texture& image);
    SDL_Surface* loadSurface(const std::string& name);
    // The image's pixels as ARGB8888 in straight alpha (premultiplied files straightened); null,
    // said once, if it cannot be read.
    SDL_Surface* loadPixels(const eng::Texture& image);
    SDL_Texture* rasterise(const eng::Texture& texture);
    void evictUnused();

    SDL_Renderer* renderer_;
    std::shared_ptr<FontLibrary> fonts_;
    QuadBatcher batcher_;
    std::map<std::string, Cached> images_;        // by content-relative name
    std::map<std::string, Cached> inverted_;      // the same, inverted, for the images tint black drew
    std::map<const eng::Texture*, Page> pages_;   // by page; the serial tells a reused address
    std::vector<SDL_Texture*> sparePages_;        // pages' textures no page has now
    std::map<const eng::Texture*, Cached> texts_;  // by texture; the revision tells a reused address
    SDL_Texture* textPage_ = nullptr;              // every text drawn, each in its spot
    std::unique_ptr<eng::PagePacker> textPacker_;
    bool textPageFailed_ = false;
    std::map<const eng::Texture*, TextSpot> textSpots_;  // by texture, as texts_
    std::uint64_t frame_ = 0;
    float textScale_ = 1;  // output pixels per design point, in halves, for setting text sharply
    int drawCalls_ = 0;
    bool sharedPages_ = true;  // pictures on shared pages drawn from the page
    std::uint64_t walkedUpTo_ = ~std::uint64_t(0);  // Texture::imagesMade() at the last full walk
    bool ownLeft_ = false;  // pictures of their own the last walk had no time to decode
    std::map<std::uint64_t, Pending> pending_;  // by the picture's serial: oldest first
    std::vector<PictureDecoder::Picture> finished_;  // scratch for uploadDecoded
    std::vector<const eng::Texture*> late_;          // scratch for placeDrawnPictures
    std::map<std::string, Decoded> decoded_;  // by content-relative name
    std::size_t decodedBytes_ = 0;
    std::uint64_t decodedUses_ = 0;
    int lateDecodes_ = 0;
    PictureDecoder decoder_;
};

} // namespace desktop
