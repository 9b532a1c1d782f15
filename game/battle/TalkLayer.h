#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/TalkBox.h"

#include <vector>

namespace game {

class InScene;

// The battle is drawn beneath its conversations.
constexpr int kTalkZOrder = 1;

// One scripted conversation over the paused battle: a line per tap on the box or a portrait,
// the box switching sides when the speaker changes. The battle stays paused until the end line;
// then, if a camera target was given, the camera pans to it and back.
class TalkLayer : public eng::Layer {
public:
    // The dialogue for conversation `id`; at its end the camera pans to `cameraX` (0 = no pan).
    // The caller adds it to the battle scene at z-order kTalkZOrder. Null, with the battle left
    // running, when the conversation cannot be played (no such group, a line missing a value,
    // or no dialogue layout).
    static TalkLayer* creatTalkLayer(int id, int cameraX);

    // What the level, the soldier and the enemies call: the dialogue for `id`, added to the
    // battle scene at z-order kTalkZOrder. Null when there is no battle or it cannot be played.
    static TalkLayer* openInBattle(int id, int cameraX);

    bool init() override;

    int conversationId() const { return id_; }
    int lineIndex() const { return index_; }
    const std::vector<m_Talk>& lines() const { return lines_; }
    const TalkBox& box() const { return box_; }

    TalkLayer();

protected:
    ~TalkLayer() override;

private:
    void onTouch(eng::Widget* sender, eng::TouchEventType type);
    void showLine(int n);
    void finish();
    void releasePause();

    std::vector<m_Talk> lines_;
    TalkBox box_;
    int id_ = 0;
    int index_ = 0;
    int cameraX_ = 0;        // 0 = no pan at the end
    bool holdsPause_ = false;
    const InScene* battle_ = nullptr;  // the battle it paused; compared, never followed
    bool finished_ = false;
};

} // namespace game
