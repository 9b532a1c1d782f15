/*
 * Moves, turns, scales, fades, tints and animates nodes over time, and combines such actions into
 * larger ones. Each run reads the node's current state in startWithTarget, and update(t) then sets
 * the state for progress t from 0 to 1, so one action can be run again from wherever the node is
 * by then. Sequence, Spawn and Repeat turn their own t into a local t for the actions they hold,
 * and start and stop those themselves; RepeatForever passes on seconds instead. An inner action
 * may stop its container while it updates, so containers check stopped_ before they go on.
 */
#include "engine/action/IntervalActions.h"

#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
template <class T>
T* make(float duration) {
    T* a = createAutoreleased<T>();
    a->setDuration(duration);
    return a;
}

// Cubic curve from a to d, pulled towards b and c. The four weights add up to 1: at t = 0.5 they
// are 1/8, 3/8, 3/8 and 1/8.
float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

// --- Move ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    MoveBy* a = make<MoveBy>(duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    // Without this reset a second run would first take back the whole offset of the run before.
    applied_ = {};
}

// Adds only what is new since the last update, so other moves of the node in between are kept.
// With a delta of 100, t = 0.25 and then 0.5 move it by 25 each time.
void MoveBy::update(float t) {
    Vec2 offset = delta_ * t;
    target_->setPosition(target_->position() + (offset - applied_));
    applied_ = offset;
}

MoveTo* MoveTo::create(float duration, Vec2 end) {
    MoveTo* a = make<MoveTo>(duration);
    a->end_ = end;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, so the base class must have run first.
    delta_ = end_ - start_;
}

// Sets an absolute position, unlike MoveBy: whatever else moved the node since the last update is
// overwritten.
void MoveTo::update(float t) { target_->setPosition(start_ + delta_ * t); }

// --- Bézier ----------------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* a = make<BezierBy>(duration);
    a->config_ = config;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    applied_ = {};
}

// The curve begins at zero, so config_ must hold points relative to the start position.
Vec2 BezierBy::offsetAt(float t) const {
    return {bezier(0, config_.control1.x, config_.control2.x, config_.end.x, t),
            bezier(0, config_.control1.y, config_.control2.y, config_.end.y, t)};
}

void BezierBy::update(float t) {
    Vec2 offset = offsetAt(t);
    target_->setPosition(target_->position() + (offset - applied_));
    applied_ = offset;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* a = make<BezierTo>(duration);
    a->absolute_ = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Worked out from absolute_ at each start; converting config_ in place would subtract the
    // start again on every repeat.
    config_ = {absolute_.control1 - start_, absolute_.control2 - start_, absolute_.end - start_};
}

void BezierTo::update(float t) { target_->setPosition(start_ + offsetAt(t)); }

// --- Scale -----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    ScaleTo* a = make<ScaleTo>(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    byX_ = endX_ - startX_;
    byY_ = endY_ - startY_;
}

void ScaleTo::update(float t) { target_->setScale(startX_ + byX_ * t, startY_ + byY_ * t); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    ScaleBy* a = make<ScaleBy>(duration);
    a->factorX_ = sx;
    a->factorY_ = sy;
    return a;
}

// The end values must be set before ScaleTo's start, which derives its differences from them.
// Repeats compound: a factor of 2 takes a scale of 1 to 2, then to 4.
void ScaleBy::startWithTarget(Node* target) {
    endX_ = target->scaleX() * factorX_;
    endY_ = target->scaleY() * factorY_;
    ScaleTo::startWithTarget(target);
}

// --- Rotate ----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = make<RotateTo>(duration);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
    // Turn the short way round.
    delta_ = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign and stays within 360 either way, so one correction is enough. From 350
    // to 10 the difference is -340, which becomes +20: the node ends at 370, the same heading as
    // 10.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = make<RotateBy>(duration);
    a->by_ = degrees;
    return a;
}

// The angle is taken whole, not shortened as in RotateTo, so 720 means two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
    delta_ = by_;
}

// --- Fade and tint ---------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    FadeTo* a = make<FadeTo>(duration);
    a->end_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // The difference is taken in float since it may be negative, and rounded rather than cut off:
    // from 255 to 0, t = 0.5 gives 127.5 and so 128.
    target_->setOpacity(std::uint8_t(std::lround(start_ + (float(end_) - float(start_)) * t)));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = make<FadeIn>(duration);
    a->end_ = 255;
    return a;
}

// Fades to 0, not back to the opacity the node had before the fade in.
Action* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = make<FadeOut>(duration);
    a->end_ = 0;
    return a;
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TintTo* a = make<TintTo>(duration);
    a->end_ = {r, g, b};
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(std::lround(a + (float(b) - float(a)) * t)); };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(actions);
}

// Straight from the caller's list: effects make sequences by the dozen a frame.
bool Sequence::init(std::initializer_list<FiniteTimeAction*> actions) {
    append(actions.begin(), actions.end());
    return true;
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    append(actions.data(), actions.data() + actions.size());
    return true;
}

// Stores with each step the time at which it ends, counted from the start of the sequence:
// durations 1, 0.5 and 2 give ends 1, 1.5 and 3.5. Null entries are skipped.
void Sequence::append(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    steps_.reserve(std::size_t(last - first));
    float total = 0;
    for (; first != last; ++first) {
        if (!*first) continue;
        total += (*first)->duration();
        steps_.push_back({*first, total});
    }
    duration_ = total;
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Step& s : steps_)
        if (auto* c = dynamic_cast<FiniteTimeAction*>(s.action->clone())) copies.push_back(c);
    // A step that can't be copied makes the whole copy fail, rather than yield a shorter sequence.
    if (copies.size() != steps_.size()) return nullptr;
    return createAutoreleased<Sequence>(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Finishes every step whose end has passed, then updates the one in progress. With ends 1 and 1.5,
// a jump to 1.2 s gives the first step its update(1) and stop, then starts the second and updates
// it to 0.2 / 0.5 = 0.4. A long frame thus skips no step, and steps of no length run in passing.
void Sequence::update(float t) {
    float now = t * duration_;
    while (current_ < steps_.size()) {
        RefPtr<FiniteTimeAction> a = steps_[current_].action;
        if (!currentStarted_) {
            // Started only when its turn comes, so it reads the node as the steps before it left
            // it.
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float begin = current_ == 0 ? 0 : steps_[current_ - 1].end;
        float end = steps_[current_].end;
        // At t = 1 all remaining steps are finished, even if setDuration has made duration_
        // shorter than their sum.
        if (now >= end || t >= 1) {
            a->update(1);
            if (stopped_) return;  // that action stopped us (it removed our target, say)
            a->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        a->update(end > begin ? (now - begin) / (end - begin) : 1);
        return;
    }
}

// Stops only the step in progress: earlier ones have had their stop and later ones were never
// started. The flag is cleared first, so a nested call can't stop the step twice.
void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) {
        currentStarted_ = false;
        steps_[current_].action->stop();
    }
    ActionInterval::stop();
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(std::initializer_list<FiniteTimeAction*> actions) {
    add(actions.begin(), actions.end());
    return true;
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    add(actions.data(), actions.data() + actions.size());
    return true;
}

void Spawn::add(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    parts_.reserve(std::size_t(last - first));
    for (; first != last; ++first) {
        if (!*first) continue;
        parts_.push_back({*first, false});
        // The longest part sets the length of the whole.
        duration_ = std::max(duration_, (*first)->duration());
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A completed run leaves these flags set, and update passes over such parts.
    for (Part& p : parts_) p.finished = false;
    for (Part& p : parts_) p.action->startWithTarget(target);
}

// Stretches t to each part's own length. In a spawn of 2 s, a part of 0.5 s is at 0.4 when t =
// 0.1, and is finished and stopped at t = 0.25 while the others go on. A part of no length
// finishes on the first update.
void Spawn::update(float t) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].finished) continue;
        RefPtr<FiniteTimeAction> a = parts_[i].action;
        float d = a->duration();
        float local = d > 0 ? std::min(1.0f, t * duration_ / d) : 1.0f;
        a->update(local);
        // Spawn::stop has by then stopped this part too; going on would stop it twice.
        if (stopped_) return;
        if (local >= 1) {
            parts_[i].finished = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (Part& p : parts_)
        if (!p.finished) {
            p.finished = true;
            p.action->stop();
        }
    ActionInterval::stop();
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    // Zero times counts as one.
    times_ = std::max(1u, times);
    duration_ = action->duration() * float(times_);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

// Counts progress in rounds: with 4 times, t = 0.6 is 2.4 rounds, so two are completed and the
// third is updated to 0.4. The loop catches up on rounds that a long frame jumped over, each with
// its own start, update(1) and stop.
void Repeat::update(float t) {
    float rounds = t * float(times_);
    while (completed_ < times_ && (rounds >= float(completed_ + 1) || t >= 1)) {
        inner_->update(1);
        if (stopped_) return;
        inner_->stop();
        ++completed_;
        // No start after the last round, as nothing would stop it again.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(rounds - float(completed_));
}

void Repeat::stop() {
    if (completed_ < times_) {
        // Marks the rounds as used up before the inner stop, so a further call leaves the inner
        // action alone. After a natural end this is already so.
        completed_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Carries the time beyond a round's end into the next round, so the cycle doesn't drift: a 0.5 s
// round that reaches 0.52 begins again at 0.02. At most one restart happens in a call.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (stopped_ || !inner_->isDone()) return;
    // Read before the restart, which begins the elapsed time anew.
    float over = inner_->elapsed() - inner_->duration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over > 0 && inner_->duration() > 0) inner_->step(over);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// --- Animate ---------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    // update divides by the number of frames, so an empty animation is refused here.
    if (!animation || animation->frames().empty()) return false;
    animation_ = animation;
    duration_ = animation->duration();
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->spriteFrame() : nullptr;
    // Matches no frame, so the first update sets one even if it is frame 0.
    lastIndex_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->frames();
    std::size_t n = frames.size();
    // Spreads t over the frames of all loops: 4 frames in 2 loops make 8 places, and t = 0.6 falls
    // on place 4, frame 0 of the second loop. At t = 1 the result would be 8, one too many, so it
    // is held at 7, the last frame.
    std::size_t shown = std::min<std::size_t>(std::size_t(t * float(n * animation_->loops())), n * animation_->loops() - 1);
    int index = int(shown % n);
    if (index != lastIndex_) {
        sprite->setSpriteFrame(frames[index].get());
        lastIndex_ = index;
    }
}

// Puts back the frame seen at the start, if the animation asks for it, both at a natural end and
// when stopped midway.
void Animate::stop() {
    if (animation_->restoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    ActionInterval::stop();
}

} // namespace eng
