/*
 * Decodes picture files into bordered 32-bit pixels, on worker threads or on the caller's own. A
 * request waits in queue_, is listed in busy_ while a worker decodes it, and ends in done_ until
 * takeFinished or take moves it out. One mutex guards these lists and the stop flag, and is
 * released during decoding so that other threads can go on adding and collecting.
 */
#include "frontends/desktop/PictureDecoder.h"

#include "engine/render/StraightAlpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace desktop {

// A negative count becomes 0; then nothing is decoded until decodeOne or take is called.
PictureDecoder::PictureDecoder(int threads) : threads_(std::max(0, threads)) {}

PictureDecoder::~PictureDecoder() {
    {
        // Set under the lock so that a worker about to sleep cannot miss it. Workers finish the
        // picture in hand; requests still queued are dropped.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::add(Request request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(request));
        // Threads start with the first request, and they wait for this lock before looking at the
        // queue.
        if (workers_.empty())
            for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void PictureDecoder::hurry(std::uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(), [id](const Request& r) { return r.id == id; });
    // Nothing to do when the request has already left the queue or is first in it.
    if (queued == queue_.end() || queued == queue_.begin()) return;
    Request request = std::move(*queued);
    queue_.erase(queued);
    queue_.push_front(std::move(request));
}

bool PictureDecoder::decodeOne() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (queue_.empty()) return false;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Picture picture = decode(request);
    lock.lock();
    done_.push_back(std::move(picture));
    return true;
}

void PictureDecoder::takeFinished(std::vector<Picture>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Picture& picture : done_) out.push_back(std::move(picture));
    done_.clear();
}

// Returns one picture, blocking if need be: it decodes a queued request on this thread, or waits
// for the worker that has it. A picture can be taken once.
PictureDecoder::Picture PictureDecoder::take(std::uint64_t id) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(), [id](const Request& r) { return r.id == id; });
    if (queued != queue_.end()) {  // not begun: quicker here than waiting for the rest before it
        Request request = std::move(*queued);
        queue_.erase(queued);
        lock.unlock();
        return decode(request);
    }
    for (;;) {
        auto done = std::find_if(done_.begin(), done_.end(), [id](const Picture& p) { return p.id == id; });
        if (done != done_.end()) {
            Picture picture = std::move(*done);
            done_.erase(done);
            return picture;
        }
        // Neither queued, done nor with a worker, so waiting would never end.
        if (std::find(busy_.begin(), busy_.end(), id) == busy_.end()) {
            Picture unknown;
            unknown.id = id;
            unknown.error = "no such picture was asked for";
            return unknown;
        }
        finished_.wait(lock);
    }
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        // Listed under the same lock that took it off the queue, so take never sees it in neither
        // place.
        busy_.push_back(request.id);
        lock.unlock();
        Picture picture = decode(request);
        lock.lock();
        busy_.erase(std::find(busy_.begin(), busy_.end(), request.id));
        done_.push_back(std::move(picture));
        // Wakes every waiter, since each may be waiting for a different id.
        finished_.notify_all();
    }
}

PictureDecoder::Picture PictureDecoder::decode(const Request& request) {
    Picture out;
    out.id = request.id;
    // The 1 has SDL_image close the memory stream itself; the request's bytes must outlive the
    // call, as the stream does not copy them.
    SDL_Surface* loaded = request.inMemory
                              ? IMG_Load_RW(SDL_RWFromConstMem(request.bytes.data(), int(request.bytes.size())), 1)
                              : IMG_Load(request.path.c_str());
    if (!loaded) {
        out.error = "cannot load " + request.path + ": " + IMG_GetError();
        return out;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) {
        out.error = "cannot read the pixels of " + request.name + ": " + SDL_GetError();
        return out;
    }
    SDL_LockSurface(pixels);
    // Division by 4 turns the pitch from bytes into 32-bit pixels.
    if (request.premultiplied)
        eng::straightenAlpha(static_cast<std::uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4);
    // The picture and a border of its own edge pixels: smooth scaling reads just past a picture's
    // edge, which on a texture of its own is the edge again. A file that changed since the engine
    // read its size is drawn as it was, cut or stretched at its edge into the room it was given.
    const int w = request.width, h = request.height;
    // One pixel on each side: a 4 × 3 picture gives 6 × 5.
    out.width = w + 2;
    out.height = h + 2;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    const int srcW = std::max(1, std::min(w, pixels->w)), srcH = std::max(1, std::min(h, pixels->h));
    // This error comes with usable pixels, so a set error alone does not mean that the picture
    // failed.
    if (pixels->w != w || pixels->h != h) out.error = request.name + " changed size since it was read; drawn as it was";
    for (int y = 0; y < out.height; ++y) {
        // Shifts past the border and repeats the end rows: with 3 source rows, y of 0 to 4 reads
        // rows 0, 0, 1, 2, 2.
        const int sy = std::clamp(y - 1, 0, srcH - 1);
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(pixels->pixels) + sy * pixels->pitch);
        std::uint32_t* dst = &out.pixels[std::size_t(y) * std::size_t(out.width)];
        dst[0] = row[0];
        std::copy(row, row + srcW, dst + 1);
        // Fills the right border and any width the file lacks: for a width of 4 and a file 2 wide,
        // columns 3 to 5 repeat its last pixel.
        std::fill(dst + 1 + srcW, dst + out.width, row[srcW - 1]);
    }
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return out;
}

} // namespace desktop
