#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

// Turns picture files into the pixels a renderer uploads, on threads of its own: the file read,
// the PNG decoded, premultiplied colour straightened, a border of the picture's own edge pixels
// added. The frame that puts a picture on its page then only copies finished pixels. Requests
// carry everything the work needs (no engine object is touched off the game thread), and errors
// come back as text for the caller to say.
class PictureDecoder {
public:
    struct Request {
        std::uint64_t id = 0;  // the caller's: a picture's serial
        std::string name;      // content-relative, for messages
        std::string path;      // the file, unless `inMemory`
        bool inMemory = false;
        std::string bytes;     // the file's bytes when it lives in memory
        int width = 0, height = 0;  // as the engine read them from the header
        bool premultiplied = false;
    };
    struct Picture {
        std::uint64_t id = 0;
        int width = 0, height = 0;  // with the border: a pixel all round
        std::vector<std::uint32_t> pixels;  // ARGB8888, straight alpha, rows of `width`; empty: failed
        std::string error;                  // why it failed, or that the file changed size
    };

    // `threads` decoders, started with the first request. With none (a build without threads)
    // the caller decodes the requests itself, with decodeOne().
    explicit PictureDecoder(int threads);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void add(Request request);
    // Moves request `id`, if no decoder has begun it, ahead of the others.
    void hurry(std::uint64_t id);
    // Moves the pictures finished since the last call onto `out`.
    void takeFinished(std::vector<Picture>& out);
    // The picture for request `id` now: decoded on the calling thread if no decoder has begun it,
    // else waited for. `id` must have been added and not taken.
    Picture take(std::uint64_t id);
    bool threaded() const { return threads_ > 0; }
    // Decodes the oldest request not begun on the calling thread; false if there is none.
    bool decodeOne();

    // The work itself, on whichever thread calls it.
    static Picture decode(const Request& request);

private:
    void work();

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;      // a request came, or stop
    std::condition_variable finished_;  // a picture is done
    std::deque<Request> queue_;
    std::vector<std::uint64_t> busy_;   // ids being decoded
    std::vector<Picture> done_;
    bool stop_ = false;
};

} // namespace desktop
