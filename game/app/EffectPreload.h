#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

// The sound effects a battle or the hub can play, decoded ahead a few a frame behind a loading
// bar: decoding an MP3 takes milliseconds (many more in the browser), which the frame that first
// played it would otherwise wait for.
class EffectPreload {
public:
    // Every effect the game plays, content-relative ("sod/sod_ball.mp3"), each once: the fixed
    // ones and every gun's shot.
    static std::vector<std::string> allEffects();

    EffectPreload();
    // Decodes the next effects, enough of them that the rest fit the frames left after this one.
    // An engine that cannot take one yet is asked for it again next time.
    void step(int framesLeft);
    bool done() const { return next_ == paths_.size(); }

private:
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
};

} // namespace game
