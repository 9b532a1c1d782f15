#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SmallBlocks.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Animation;
class SpriteFrame;

// Relative moves add each step's share of their offset to wherever the node is now, so moves
// made together (a knock-back beside a hop, five pellets' pushes) add up, and a position set
// meanwhile is kept. Absolute moves (MoveTo, BezierTo) go to their point whatever else moved.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, delta_); }
    // A delta of (10, -5) reverses to (-10, 5) over the same duration. start_ is not passed on, so
    // the new action carries no position from this one.
    Action* reverse() const override { return create(duration_, -delta_); }

protected:
    Vec2 delta_, start_;
    Vec2 applied_;  // the part of delta_ already added to the node
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, end_); }
    Action* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

// Cubic Bézier from the start position: control points and end relative to it (BezierBy) or
// absolute (BezierTo).
struct BezierConfig {
    Vec2 control1, control2, end;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, config_); }

protected:
    Vec2 offsetAt(float t) const;

    BezierConfig config_;
    Vec2 start_;
    Vec2 applied_;  // the offset along the curve already added to the node
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, absolute_); }

private:
    BezierConfig absolute_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
    float byX_ = 0, byY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    Action* clone() const override { return create(duration_, factorX_, factorY_); }
    // Inverse factors undo the scaling: 2 becomes 0.5 and 4 becomes 0.25, so running both brings
    // the scale back to where it began.
    Action* reverse() const override { return create(duration_, 1 / factorX_, 1 / factorY_); }

private:
    // Kept apart from the inherited endX_ and endY_, which are target scales rather than factors;
    // clone and reverse need the factors.
    float factorX_ = 1, factorY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, end_); }

protected:
    float start_ = 0, end_ = 0, delta_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    Action* clone() const override { return create(duration_, by_); }
    // Negates the turn itself, not the inherited end_: 90 degrees becomes -90, whatever angle the
    // node had.
    Action* reverse() const override { return create(duration_, -by_); }

private:
    float by_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, end_); }

protected:
    std::uint8_t start_ = 255, end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* clone() const override { return create(duration_); }
    // Only declared here because FadeOut is not yet known at this point, whereas FadeOut::reverse
    // can call FadeIn::create inline.
    Action* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* clone() const override { return create(duration_); }
    Action* reverse() const override { return FadeIn::create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return create(duration_, end_.r, end_.g, end_.b); }

private:
    Color3B start_, end_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    Action* clone() const override { return create(duration_); }
    // A wait is the same backwards, so this gives a fresh action of equal length rather than this
    // one.
    Action* reverse() const override { return create(duration_); }
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Lets callers pass actions of different classes without braces. Each pointer converts to
    // FiniteTimeAction* in the list, and no terminating null is needed.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) { return create({first, rest...}); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

    bool init(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    void append(FiniteTimeAction* const* first, FiniteTimeAction* const* last);

    struct Step {
        RefPtr<FiniteTimeAction> action;
        float end;  // cumulative end time
    };
    // Effects make sequences by the dozen a frame: their steps come from the small blocks.
    std::vector<Step, SmallBlockAllocator<Step>> steps_;
    std::size_t current_ = 0;
    // Needed beside current_, because an index alone cannot tell a child that is waiting from one
    // already started.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) { return create({first, rest...}); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    bool init(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    void add(FiniteTimeAction* const* first, FiniteTimeAction* const* last);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished;
    };
    std::vector<Part, SmallBlockAllocator<Part>> parts_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    bool init(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, completed_ = 0;
};

// Restarts its action whenever it ends, carrying the overshoot into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    // Takes elapsed time, not a fraction, as there is no total to divide by. If a round of 1.0
    // stands at 0.9 and dt is 0.3, the next round begins at 0.2.
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    bool init(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
};

// Changes a sprite's frame through an animation's frames.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    bool init(Animation* animation);

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    // -1 matches no frame index, so even frame 0 differs from it at first.
    int lastIndex_ = -1;
};

} // namespace eng
