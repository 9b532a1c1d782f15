#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Fast start, slow finish: progress t becomes t^(1/rate).
class EaseOut : public ActionInterval {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    bool init(ActionInterval* action, float rate);

private:
    RefPtr<ActionInterval> inner_;
    float rate_ = 1;
};

} // namespace eng
