#pragma once

#include <string>
#include <vector>

namespace eng {

// Sound as the game uses it: one-shot or looping effects with ids, and one background music.
// Paths are content-relative ("sod/shot.mp3").
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Returns the effect's id (> 0), or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop = false) = 0;
    // Decodes an effect ahead, so the frame that first plays it does not wait for its decoding.
    // True when nothing is left to do for it (ready, unreadable, or no sound at all); false while
    // the engine cannot take it yet (its device still to open): ask again later.
    virtual bool preloadEffect(const std::string&) { return true; }
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

// Silent: hands out ids and keeps nothing.
class NullAudioEngine : public AudioEngine {
public:
    int playEffect(const std::string&, bool) override { return ++lastId_; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool) override { playing_ = true; }
    void stopMusic() override { playing_ = false; }
    void pauseMusic() override { playing_ = false; }
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return playing_; }

private:
    int lastId_ = 0;
    bool playing_ = false;
};

// Remembers every call, for tests: what was played, stopped, paused.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string what;  // "effect", "preload", "stop", "stopAll", "music", "stopMusic", "pauseMusic", "resumeMusic"
        std::string path;
        bool loop = false;
        int id = 0;
    };

    int playEffect(const std::string& path, bool loop) override {
        calls.push_back({"effect", path, loop, ++lastId_});
        return lastId_;
    }
    bool preloadEffect(const std::string& path) override {
        if (preloadsRefused > 0) {
            --preloadsRefused;
            return false;
        }
        calls.push_back({"preload", path, false, 0});
        return true;
    }
    void stopEffect(int id) override { calls.push_back({"stop", "", false, id}); }
    void stopAllEffects() override { calls.push_back({"stopAll", "", false, 0}); }
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back({"music", path, loop, 0});
        music = path;
        musicPlaying = true;
    }
    void stopMusic() override { calls.push_back({"stopMusic", "", false, 0}); musicPlaying = false; }
    void pauseMusic() override { calls.push_back({"pauseMusic", "", false, 0}); musicPlaying = false; }
    void resumeMusic() override { calls.push_back({"resumeMusic", "", false, 0}); musicPlaying = !music.empty(); }
    bool isMusicPlaying() const override { return musicPlaying; }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const Call& c : calls) if (c.what == "effect") out.push_back(c.path);
        return out;
    }

    std::vector<std::string> effectsPreloaded() const {
        std::vector<std::string> out;
        for (const Call& c : calls) if (c.what == "preload") out.push_back(c.path);
        return out;
    }

    std::vector<Call> calls;
    int preloadsRefused = 0;  // preloads to refuse first, as a device still opening does
    std::string music;
    bool musicPlaying = false;

private:
    int lastId_ = 0;
};

} // namespace eng
