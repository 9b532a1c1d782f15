#pragma once

#include "engine/scene/Layer.h"

namespace eng { class Widget; }

namespace game {

extern int m_Charboo_Suc_num;  // victories since launch; every third asks for an advertisement

// The end of a battle: kind 0 after a victory (pays the level's reward, records the level as
// cleared), kind 1 after giving up (costs hunger). Both lead back to the hub. The battle stays
// paused from its creation until the scene is replaced.
class ResultLayer : public eng::Layer {
public:
    static constexpr int kVictory = 0;
    static constexpr int kSurrender = 1;

    // The caller adds it to the battle scene. Null if its layout cannot be loaded.
    static ResultLayer* createResul(int kind);
    bool init(int kind);
    bool init() override { return init(kVictory); }
    ResultLayer();

    // Advertisement 1 was watched: the reward is paid a second time.
    virtual void onVioLis();

    int kind() const { return kind_; }
    int coins() const { return coins_; }
    int diamonds() const { return diamonds_; }

protected:
    ~ResultLayer() override;

private:
    void payVictory();
    void backToHub(int mode);

    int kind_ = kVictory;
    int coins_ = 0;     // the level's reward of this result
    int diamonds_ = 0;
    eng::Widget* layout_ = nullptr;
    eng::Widget* doubleButton_ = nullptr;  // "Button_12"
    bool doubled_ = false;
    bool leaving_ = false;
};

} // namespace game
