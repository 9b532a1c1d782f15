#include "frontends/desktop/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/StraightAlpha.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <thread>

namespace desktop {
namespace {

// How long a texture may go undrawn before it is let go, in frames: text changes often and is cheap
// to redo; pictures are kept for a minute so a menu revisited does not decode its sheets again.
constexpr std::uint64_t kTextKeptFrames = 120;
constexpr std::uint64_t kImageKeptFrames = 3600;
// Pixels copied onto a page in one go while preloading: about a millisecond's worth on a software
// GL driver, well under that on a GPU's.
constexpr int kUploadPixels = 1 << 18;

// Threads decoding pictures for the pages: enough to keep ahead of a loading bar, leaving the
// game thread a core of its own. A browser build without threads decodes them as it did, a
// picture at a time in the preload's time.
int decoderThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    return int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1;
#endif
}

SDL_BlendMode toSdl(eng::BlendMode blend) {
    switch (blend) {
    case eng::BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case eng::BlendMode::Multiply: return SDL_BLENDMODE_MUL;  // colour x behind, by the picture's alpha
    case eng::BlendMode::Screen:
        // 1 - (1 - colour)(1 - behind), as the editors draw it.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    case eng::BlendMode::DarkTint: return SDL_BLENDMODE_ADD;  // over the inverted picture
    case eng::BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Sets a blend mode the renderer may not have (the software renderer knows only SDL's own modes):
// screen then falls back to adding light, the nearest it has; said once.
template <class Set>
void setBlend(Set set, eng::BlendMode blend) {
    if (set(toSdl(blend)) == 0 || blend != eng::BlendMode::Screen) return;
    eng::logErrorOnce("renderer:screen", "renderer: this renderer has no screen blending; screen-blended pictures add their light instead");
    set(SDL_BLENDMODE_ADD);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), decoder_(decoderThreads()) {
    // Shared pages no bigger than the device takes. SDL's software renderer draws every picture
    // from its own texture: it fills triangles on the CPU, so calls cost it nothing, and its
    // triangle filler breaks on textures of a page's size.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        sharedPages_ = false;
        batcher_.setSharedPages(false);
    } else {
        int w = eng::Texture::pageWidth(), h = eng::Texture::pageHeight();
        if (info.max_texture_width > 0) w = std::min(w, info.max_texture_width);
        if (info.max_texture_height > 0) h = std::min(h, info.max_texture_height);
        eng::Texture::setPageSize(w, h);
    }
    batcher_.setTextPlacer([this](const eng::Texture& text, float (&where)[4]) { return placeText(text, where); });
}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, c] : images_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [name, c] : inverted_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [texture, c] : texts_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [texture, p] : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (SDL_Texture* spare : sparePages_) SDL_DestroyTexture(spare);
    if (textPage_) SDL_DestroyTexture(textPage_);
}

void SdlRenderer::render(const eng::DrawList& list) {
    ++frame_;
    drawCalls_ = 0;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    ScreenMapping mapping(eng::Director::kDesignSize, {float(width), float(height)});
    // Labels are set at the window's scale, not stretched up from the design size, so they stay
    // sharp full screen; halves keep a window being dragged bigger from re-setting them every frame.
    textScale_ = std::clamp(std::round(std::max(mapping.scaleX(), mapping.scaleY()) * 2) / 2, 1.0f, 4.0f);
    if (sharedPages_) placeDrawnPictures(list);
    batcher_.build(list, mapping);
    for (const QuadBatcher::Batch& batch : batcher_.batches()) {
        SDL_Texture* texture = nullptr;
        if (batch.blend == eng::BlendMode::DarkTint) {
            // Only pictures have a dark half; a solid fill's inverted colour is nothing.
            texture = batch.texture ? resolveInverted(batch.texture) : nullptr;
            if (!texture) continue;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        } else if (batch.texture) {
            texture = resolve(batch.texture);
            if (!texture) continue;  // a picture that cannot be drawn is left out, not filled in
            setBlend([&](SDL_BlendMode mode) { return SDL_SetTextureBlendMode(texture, mode); }, batch.blend);
        } else {
            setBlend([&](SDL_BlendMode mode) { return SDL_SetRenderDrawBlendMode(renderer_, mode); }, batch.blend);
        }
        drawGeometry(texture, &batcher_.vertices()[batch.firstVertex], batch.quadCount * 4,
                     batcher_.indices(batch.quadCount), batch.quadCount * 6);
    }
    evictUnused();
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    ++drawCalls_;
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

SDL_Texture* SdlRenderer::resolve(const eng::Texture* texture) {
    if (texture == eng::Texture::textPage()) return textPage_;
    if (texture->kind() == eng::Texture::Kind::Page) {  // only while pages are shared
        Page* page = resolvePage(texture);
        return page ? page->texture : nullptr;
    }
    if (texture->kind() == eng::Texture::Kind::Image) {
        auto it = images_.find(texture->name());
        if (it == images_.end()) it = images_.emplace(texture->name(), Cached{loadImage(*texture)}).first;
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    auto it = texts_.find(texture);
    if (it != texts_.end() && (it->second.revision != texture->revision() || it->second.scale != textScale_)) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        texts_.erase(it);
        it = texts_.end();
    }
    if (it == texts_.end())
        it = texts_.emplace(texture, Cached{rasterise(*texture), texture->revision(), 0, textScale_}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SdlRenderer::Page* SdlRenderer::resolvePage(const eng::Texture* page) {
    auto it = pages_.find(page);
    if (it != pages_.end() && it->second.serial != page->serial()) {  // another page at a freed one's address
        keepSpare(it->second.texture);
        pages_.erase(it);
        it = pages_.end();
    }
    if (it == pages_.end()) {
        freeDeadPages();
        Page made;
        made.serial = page->serial();
        made.texture = takePageTexture(page->width(), page->height());
        // Not cleared: nothing reads between the pictures (their borders take what smooth scaling
        // reads past their edges), nor a picture before it is placed.
        it = pages_.emplace(page, std::move(made)).first;
    }
    Page& p = it->second;
    p.lastUsed = frame_;
    return p.texture ? &p : nullptr;
}

void SdlRenderer::freeDeadPages() {
    // A page lives while an image is on it.
    std::set<const eng::Texture*> live;
    for (const eng::Texture* t = eng::Texture::firstImage(); t; t = t->nextImage())
        if (t->page()) live.insert(t->page());
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (live.count(it->first) && it->first->serial() == it->second.serial) {
            ++it;
            continue;
        }
        keepSpare(it->second.texture);
        it = pages_.erase(it);
    }
}

SDL_Texture* SdlRenderer::takePageTexture(int width, int height) {
    for (auto it = sparePages_.begin(); it != sparePages_.end(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        if (w != width || h != height) continue;
        SDL_Texture* texture = *it;
        sparePages_.erase(it);
        return texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        eng::logErrorOnce("page:" + std::to_string(width) + "x" + std::to_string(height),
                          "renderer: cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                              " page for the pictures: " + SDL_GetError());
    return texture;
}

void SdlRenderer::keepSpare(SDL_Texture* texture) {
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    for (SDL_Texture* spare : sparePages_) {
        int sw = 0, sh = 0;
        SDL_QueryTexture(spare, nullptr, nullptr, &sw, &sh);
        if (sw == w && sh == h) {  // one of a size is enough
            SDL_DestroyTexture(texture);
            return;
        }
    }
    sparePages_.push_back(texture);
}

void SdlRenderer::makeSparePage() {
    if (!sharedPages_ || eng::Texture::pageWidth() <= 0 || eng::Texture::pageHeight() <= 0) return;
    keepSpare(takePageTexture(eng::Texture::pageWidth(), eng::Texture::pageHeight()));
}

bool SdlRenderer::onPage(const Page& page, const eng::Texture& image) {
    const std::size_t at = std::size_t(image.pageSlot());
    return at < page.placed.size() && page.placed[at] == image.serial();
}

void SdlRenderer::requestPage(const Page& page, const eng::Texture& image) {
    if (onPage(page, image) || pending_.count(image.serial())) return;
    if (auto kept = keptPixels(image)) {
        Pending& pending = pending_[image.serial()];
        pending.image = const_cast<eng::Texture*>(&image);
        pending.picture = std::move(kept);
        return;
    }
    // What the decoder needs is gathered here: the engine's resources are the game thread's.
    const eng::Resources& resources = eng::Director::get().resources();
    PictureDecoder::Request request;
    request.id = image.serial();
    request.name = image.name();
    request.path = resources.fullPath(image.name());
    request.inMemory = resources.isMemoryFile(image.name());  // a picture embedded in another file
    if (request.inMemory) resources.readFile(image.name(), request.bytes);
    request.width = image.width();
    request.height = image.height();
    request.premultiplied = image.premultipliedAlpha();
    pending_[image.serial()].image = const_cast<eng::Texture*>(&image);
    decoder_.add(std::move(request));
}

void SdlRenderer::placeDrawnPictures(const eng::DrawList& list) {
    // Every picture missing is handed over (ahead of any the decoders have not begun) before this
    // thread waits for the first, so they are decoded side by side: the first frame of a scene
    // whose pictures nobody readied waits for the slowest of them, not for all in turn.
    late_.clear();
    const eng::Texture* lastPage = nullptr;
    Page* page = nullptr;
    for (const eng::DrawCommand& command : list.commands()) {
        const eng::Texture* image = command.texture;
        if (!image || !image->page()) continue;
        if (image->page() != lastPage) {
            lastPage = image->page();
            page = resolvePage(lastPage);
        }
        if (!page || onPage(*page, *image) || (!late_.empty() && late_.back() == image)) continue;
        requestPage(*page, *image);
        decoder_.hurry(image->serial());
        late_.push_back(image);
    }
    for (const eng::Texture* image : late_)
        if (Page* on = resolvePage(image->page()); on && !onPage(*on, *image)) placeNow(*on, *image);
}

void SdlRenderer::placeNow(Page& page, const eng::Texture& image) {
    ++lateDecodes_;
    requestPage(page, image);
    Pending& pending = pending_.at(image.serial());
    if (!pending.picture) pending.picture = std::make_shared<const PictureDecoder::Picture>(decoder_.take(image.serial()));
    upload(pending, pending.picture->height);
    pending_.erase(image.serial());
}

bool SdlRenderer::upload(Pending& pending, int rows) {
    const eng::Texture& image = *pending.image;
    const PictureDecoder::Picture& picture = *pending.picture;
    Page* page = resolvePage(image.page());
    if (!page) return true;  // no page to put it on: said when it was made
    const std::size_t at = std::size_t(image.pageSlot());
    if (page->placed.size() <= at) page->placed.resize(at + 1, 0);
    if (picture.pixels.empty()) {
        // Tried once: a picture that fails is said once, not retried.
        eng::logErrorOnce("image:" + image.name(), "renderer: " + picture.error);
        page->placed[at] = image.serial();
        return true;
    }
    const int from = pending.rowsUploaded, to = std::min(picture.height, from + std::max(rows, 0));
    if (to > from) {
        SDL_Rect where{image.pageX() - 1, image.pageY() - 1 + from, picture.width, to - from};
        if (SDL_UpdateTexture(page->texture, &where, &picture.pixels[std::size_t(from) * std::size_t(picture.width)],
                              picture.width * 4) != 0)
            eng::logErrorOnce("image:" + image.name(), "renderer: cannot put " + image.name() + " on its page: " + SDL_GetError());
        pending.rowsUploaded = to;
    }
    if (pending.rowsUploaded < picture.height) return false;
    if (!picture.error.empty()) eng::logErrorOnce("image-size:" + image.name(), "renderer: " + picture.error);
    page->placed[at] = image.serial();
    keepPixels(image, pending.picture);
    return true;
}

void SdlRenderer::uploadDecoded(Uint64 until) {
    if (!decoder_.threaded())
        while (SDL_GetPerformanceCounter() < until && decoder_.decodeOne()) {
        }
    decoder_.takeFinished(finished_);
    for (PictureDecoder::Picture& picture : finished_) {
        auto it = pending_.find(picture.id);
        if (it == pending_.end()) continue;
        it->second.picture = std::make_shared<const PictureDecoder::Picture>(std::move(picture));
    }
    finished_.clear();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (SDL_GetPerformanceCounter() >= until) return;
        if (!it->second.picture) {
            ++it;
            continue;
        }
        // A band at a time, so one big picture does not take a frame's time at once.
        const int rows = std::max(1, kUploadPixels / std::max(1, it->second.picture->width));
        if (upload(it->second, rows)) it = pending_.erase(it);
    }
}

std::shared_ptr<const PictureDecoder::Picture> SdlRenderer::keptPixels(const eng::Texture& image) {
    auto it = decoded_.find(image.name());
    if (it == decoded_.end()) return nullptr;
    const Decoded& d = it->second;
    if (d.width != image.width() || d.height != image.height() || d.premultiplied != image.premultipliedAlpha())
        return nullptr;
    it->second.lastUsed = ++decodedUses_;
    return d.picture;
}

void SdlRenderer::keepPixels(const eng::Texture& image, std::shared_ptr<const PictureDecoder::Picture> picture) {
    if (!picture || picture->pixels.empty()) return;
    const std::size_t bytes = picture->pixels.size() * sizeof(std::uint32_t);
    if (bytes > kDecodedKeptBytes) return;
    auto size = [](const Decoded& d) { return d.picture->pixels.size() * sizeof(std::uint32_t); };
    auto it = decoded_.find(image.name());
    if (it != decoded_.end()) {
        decodedBytes_ -= size(it->second);
        decoded_.erase(it);
    }
    while (decodedBytes_ + bytes > kDecodedKeptBytes) {  // the longest unused go first
        auto oldest = std::min_element(decoded_.begin(), decoded_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        decodedBytes_ -= size(oldest->second);
        decoded_.erase(oldest);
    }
    decoded_[image.name()] = {std::move(picture), image.width(), image.height(), image.premultipliedAlpha(), ++decodedUses_};
    decodedBytes_ += bytes;
}

bool SdlRenderer::preload(double budgetMs) {
    const Uint64 until =
        SDL_GetPerformanceCounter() + Uint64(std::max(0.0, budgetMs) * double(SDL_GetPerformanceFrequency()) / 1000.0);
    if (walkedUpTo_ != eng::Texture::imagesMade() || ownLeft_) {
        ownLeft_ = false;
        for (const eng::Texture* t = eng::Texture::firstImage(); t; t = t->nextImage()) {
            if (t->page() && sharedPages_) {
                if (Page* page = resolvePage(t->page())) requestPage(*page, *t);
                continue;
            }
            if (images_.count(t->name())) continue;
            if (SDL_GetPerformanceCounter() >= until) {
                ownLeft_ = true;
                continue;
            }
            // Marked as used now, so it is not let go before the scene that made it draws it.
            images_.emplace(t->name(), Cached{loadImage(*t), 0, frame_});
        }
        walkedUpTo_ = eng::Texture::imagesMade();
    }
    uploadDecoded(until);
    return !ownLeft_ && pending_.empty();
}

void SdlRenderer::preloadAll() {
    preload(1e9);
    while (!pending_.empty()) {
        // The decoders work from the oldest picture on, this thread from the newest back.
        auto last = std::prev(pending_.end());
        if (!last->second.picture)
            last->second.picture = std::make_shared<const PictureDecoder::Picture>(decoder_.take(last->first));
        uploadDecoded(~Uint64(0));
    }
}

SDL_Surface* SdlRenderer::loadSurface(const std::string& name) {
    const eng::Resources& resources = eng::Director::get().resources();
    std::string path = resources.fullPath(name);
    SDL_Surface* surface = nullptr;
    if (resources.isMemoryFile(name)) {  // a picture that came embedded in another file
        std::string bytes;
        resources.readFile(name, bytes);
        surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) eng::logErrorOnce("image:" + path, "renderer: cannot load " + path + ": " + IMG_GetError());
    return surface;
}

SDL_Surface* SdlRenderer::loadPixels(const eng::Texture& image) {
    SDL_Surface* loaded = loadSurface(image.name());
    if (!loaded) return nullptr;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) {
        eng::logErrorOnce("image:" + image.name(), "renderer: cannot read the pixels of " + image.name() + ": " + SDL_GetError());
        return nullptr;
    }
    if (image.premultipliedAlpha()) {
        SDL_LockSurface(pixels);
        eng::straightenAlpha(static_cast<std::uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4);
        SDL_UnlockSurface(pixels);
    }
    return pixels;
}

SDL_Texture* SdlRenderer::loadImage(const eng::Texture& image) {
    if (image.premultipliedAlpha()) {  // straightened on the way, as on a page
        SDL_Surface* pixels = loadPixels(image);
        if (!pixels) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        SDL_FreeSurface(pixels);
        if (!texture) eng::logErrorOnce("image:" + image.name(), "renderer: cannot make a texture of " + image.name() + ": " + SDL_GetError());
        return texture;
    }
    const std::string& name = image.name();
    const eng::Resources& resources = eng::Director::get().resources();
    std::string path = resources.fullPath(name);
    if (resources.isMemoryFile(name)) {  // a picture that came embedded in another file
        std::string bytes;
        resources.readFile(name, bytes);
        SDL_Texture* texture =
            IMG_LoadTexture_RW(renderer_, SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!texture) eng::logErrorOnce("image:" + path, "renderer: cannot load " + path + ": " + IMG_GetError());
        return texture;
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
    if (!texture) eng::logErrorOnce("image:" + path, "renderer: cannot load " + path + ": " + IMG_GetError());
    return texture;
}

SDL_Texture* SdlRenderer::resolveInverted(const eng::Texture* texture) {
    if (texture->kind() != eng::Texture::Kind::Image) return nullptr;
    auto it = inverted_.find(texture->name());
    if (it == inverted_.end()) it = inverted_.emplace(texture->name(), Cached{loadInvertedImage(*texture)}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* SdlRenderer::loadInvertedImage(const eng::Texture& image) {
    SDL_Surface* surface = loadPixels(image);
    if (!surface) return nullptr;
    // Straight alpha, as the pictures are drawn: added with the picture's own alpha as the weight,
    // (1 - rgb) x dark is what the dark colour contributes.
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) row[x] ^= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture)
        eng::logErrorOnce("image-dark:" + image.name(), "renderer: cannot make the tint-black copy of " + image.name() + ": " + SDL_GetError());
    return texture;
}

bool SdlRenderer::placeText(const eng::Texture& text, float (&where)[4]) {
    if (!fonts_ || textPageFailed_) return false;
    auto it = textSpots_.find(&text);
    if (it != textSpots_.end() && (it->second.revision != text.revision() || it->second.scale != textScale_)) {
        textPacker_->free(it->second.box);
        textSpots_.erase(it);
        it = textSpots_.end();
    }
    if (it == textSpots_.end()) {
        if (!textPage_) {
            textPage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextPageSide,
                                          kTextPageSide);
            if (!textPage_) {
                eng::logErrorOnce("text-page", std::string("renderer: cannot make the page for texts: ") + SDL_GetError());
                textPageFailed_ = true;  // texts go on drawing, each from its own texture
                return false;
            }
            textPacker_ = std::make_unique<eng::PagePacker>(kTextPageSide, kTextPageSide);
        }
        SDL_Surface* composed = fonts_->compose(text.text(), text.textStyle(), text.width(), text.height(), textScale_);
        if (!composed) return false;  // empty text, or a size of nothing: drawn as nothing either way
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(composed, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(composed);
        if (!pixels) return false;
        TextSpot spot;
        spot.revision = text.revision();
        spot.scale = textScale_;
        spot.width = pixels->w;
        spot.height = pixels->h;
        if (!textPacker_->place(spot.width + 2, spot.height + 2, spot.box)) {
            // Full: texts not drawn this frame give up their room (those drawn this frame keep
            // theirs, their corners are already written).
            for (auto old = textSpots_.begin(); old != textSpots_.end();) {
                if (old->second.lastUsed == frame_) {
                    ++old;
                    continue;
                }
                textPacker_->free(old->second.box);
                old = textSpots_.erase(old);
            }
            if (!textPacker_->place(spot.width + 2, spot.height + 2, spot.box)) {  // more than a page this frame
                SDL_FreeSurface(pixels);
                return false;
            }
        }
        // Bordered by its own edge pixels, as the pictures on their pages.
        const int bw = spot.box.w, bh = spot.box.h;
        std::vector<Uint32> out(std::size_t(bw) * std::size_t(bh));
        SDL_LockSurface(pixels);
        for (int y = 0; y < bh; ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                                std::clamp(y - 1, 0, spot.height - 1) * pixels->pitch);
            for (int x = 0; x < bw; ++x) out[std::size_t(y) * std::size_t(bw) + std::size_t(x)] = row[std::clamp(x - 1, 0, spot.width - 1)];
        }
        SDL_UnlockSurface(pixels);
        SDL_FreeSurface(pixels);
        SDL_Rect rect{spot.box.x, spot.box.y, bw, bh};
        SDL_UpdateTexture(textPage_, &rect, out.data(), bw * 4);
        it = textSpots_.emplace(&text, spot).first;
    }
    TextSpot& spot = it->second;
    spot.lastUsed = frame_;
    const float side = float(kTextPageSide);
    where[0] = float(spot.box.x + 1) / side;
    where[1] = float(spot.box.y + 1) / side;
    where[2] = float(spot.box.x + 1 + spot.width) / side;
    where[3] = float(spot.box.y + 1 + spot.height) / side;
    return true;
}

SDL_Texture* SdlRenderer::rasterise(const eng::Texture& texture) {
    if (!fonts_) return nullptr;
    SDL_Surface* surface =
        fonts_->compose(texture.text(), texture.textStyle(), texture.width(), texture.height(), textScale_);
    if (!surface) return nullptr;  // empty text, or a size of nothing
    SDL_Texture* out = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return out;
}

void SdlRenderer::evictUnused() {
    // Texts are made new whenever a label changes, so their old pictures must not pile up; the
    // pointer of a freed texture may come back with another text, which the revision tells apart.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeptFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textSpots_.begin(); it != textSpots_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeptFrames) {
            textPacker_->free(it->second.box);
            it = textSpots_.erase(it);
        } else {
            ++it;
        }
    }
    if (frame_ % 60 != 0) return;
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (frame_ - it->second.lastUsed > kImageKeptFrames) {
            keepSpare(it->second.texture);
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* cache : {&images_, &inverted_})
        for (auto it = cache->begin(); it != cache->end();) {
            // A picture that failed stays remembered, so its error is not retried every frame.
            if (it->second.texture && frame_ - it->second.lastUsed > kImageKeptFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
}

} // namespace desktop
