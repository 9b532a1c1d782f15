/*
 * Turns a time into changes on a skeleton, one timeline for each animated thing. A timeline does
 * nothing before its first key and holds its last key's value afterwards. Bone and slot colour
 * timelines add (target - base) * alpha, so several animations mixed over one base sum up in any
 * order: from base 0, targets 10 and 20 at weights 0.25 and 0.75 give 17.5. Constraint timelines
 * move from the current value instead, so their order matters. Attachments, inherit modes, draw
 * order and sequence frames cannot be mixed and are set outright, whatever the weight.
 */
#include "engine/spine/SpineTimeline.h"

#include "engine/spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The key whose span holds `time`: the last key at or before it (keys are sorted, time ≥ first).
std::size_t keyAt(const std::vector<float>& times, float time) {
    // upper_bound finds the first key after `time`, so a key exactly at `time` already holds, and
    // of several keys at one time the last wins. Before the first key the subtraction would wrap
    // round, which is why callers test for that first.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return std::size_t(it - times.begin()) - 1;
}

// A cubic Bézier in one coordinate: s 0 gives p0 and s 1 gives p3, while p1 and p2 only pull the
// curve. The same function serves times and values.
float cubic(float p0, float p1, float p2, float p3, float s) {
    float r = 1.0f - s;
    return r * r * r * p0 + 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s * p3;
}

// Angles differ by at most half a turn either way.
float shortestTurn(float degrees) {
    if (degrees >= -180.0f && degrees <= 180.0f) return degrees;  // nearly always: no fmod
    // 350 becomes -10 and 730 becomes 10, so a blend never takes the long way round.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    else if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

// The parameter s in [0, 1] at which a Bézier from t0 over handles c1, c2 to t1 reaches `time`.
// The editor keeps the time coordinate monotonic, so Newton's method from the linear guess
// converges in a few steps; halving the interval is the fallback.
float solveBezier(float t0, float c1, float c2, float t1, float time) {
    float span = t1 - t0;
    // Two keys at one time leave nothing to solve, and the division below would be by zero; the
    // later key's end is taken.
    if (span <= 0) return 1.0f;
    // x(s) = ((ax s + bx) s + cx) s + t0
    float cx = 3.0f * (c1 - t0), bx = 3.0f * (c2 - c1) - cx, ax = span - cx - bx;
    float s = std::clamp((time - t0) / span, 0.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        float err = ((ax * s + bx) * s + cx) * s + t0 - time;
        // The tolerance scales with the span, so short and long spans are solved equally closely.
        if (std::fabs(err) <= span * 1e-6f) return s;
        float slope = (3.0f * ax * s + 2.0f * bx) * s + cx;
        // On a nearly flat stretch the division would throw the step far off, so halving takes
        // over.
        if (std::fabs(slope) < 1e-6f) break;
        s -= err / slope;
        // Outside [0, 1] the polynomial is no longer the keyed curve, so the result cannot be
        // used.
        if (s < 0.0f || s > 1.0f) break;
    }
    // Halving relies on time rising with s. After 24 rounds the interval is about 6e-8 wide, near
    // the limit of a float.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        s = (lo + hi) * 0.5f;
        if (cubic(t0, c1, c2, t1, s) < time) lo = s;
        else hi = s;
    }
    return (lo + hi) * 0.5f;
}

} // namespace

// --- CurveTimeline ---------------------------------------------------------------------------

void CurveTimeline::addKey(float time, const float* values) {
    // Keys must be added in rising time, as keyAt searches times_ as a sorted list. `values` must
    // point at width_ floats.
    times_.push_back(time);
    values_.insert(values_.end(), values, values + width_);
    curves_.insert(curves_.end(), std::size_t(width_), Curve::Linear);
    // Every value of every key has a slot here, used or not, so key * width_ + value indexes
    // values_, curves_ and beziers_ alike.
    beziers_.insert(beziers_.end(), std::size_t(width_), Bezier{});
    // A curve set on the key before, while this one did not exist yet, can be sampled now.
    int before = keyCount() - 2;
    // A curve belongs to the key its span starts at and needs the next key's time as its end.
    if (before >= 0)
        for (int v = 0; v < width_; ++v)
            if (curves_[std::size_t(before) * width_ + v] == Curve::Bezier) sampleBezier(before, v);
}

void CurveTimeline::setStepped(int key) {
    for (int v = 0; v < width_; ++v) curves_[std::size_t(key) * width_ + v] = Curve::Stepped;
}

// The handles are absolute points, not fractions of the span: cx1 and cx2 are times on the same
// scale as the keys, cy1 and cy2 are values.
void CurveTimeline::setBezier(int key, int value, float cx1, float cy1, float cx2, float cy2) {
    std::size_t at = std::size_t(key) * width_ + value;
    curves_[at] = Curve::Bezier;
    Bezier& b = beziers_[at];
    b.cx1 = cx1; b.cy1 = cy1; b.cx2 = cx2; b.cy2 = cy2;
    // On the last key the span has no end yet; addKey fills the table when the next key arrives.
    if (key + 1 < keyCount()) sampleBezier(key, value);
}

// Tabulates s at evenly spaced times across the span, so sample can begin close to the answer
// instead of solving from scratch. The key must have a successor, and changing either key's time
// afterwards would make the table stale.
void CurveTimeline::sampleBezier(int key, int value) {
    Bezier& b = beziers_[std::size_t(key) * width_ + value];
    float t0 = times_[key], t1 = times_[key + 1];
    for (int j = 0; j <= kBezierSamples; ++j)
        b.s[j] = solveBezier(t0, b.cx1, b.cx2, t1, t0 + (t1 - t0) * float(j) / kBezierSamples);
}

// Writes width_ floats to `out`, or returns false and leaves it untouched before the first key or
// when there are none.
bool CurveTimeline::sample(float time, float* out) const {
    if (times_.empty() || time < times_.front()) return false;
    std::size_t k = keyAt(times_, time);
    const float* v0 = &values_[k * width_];
    // The last key has no span after it, so its values hold from there on and its curve is never
    // used.
    if (k + 1 >= times_.size()) {
        std::copy(v0, v0 + width_, out);
        return true;
    }
    const float* v1 = &values_[(k + 1) * width_];
    float t0 = times_[k], t1 = times_[k + 1];
    float span = t1 - t0;
    float linear = span > 0 ? (time - t0) / span : 1.0f;
    for (int v = 0; v < width_; ++v) {
        std::size_t at = k * width_ + v;
        switch (curves_[at]) {
        case Curve::Linear:
            out[v] = v0[v] + (v1[v] - v0[v]) * linear;
            break;
        case Curve::Stepped:
            out[v] = v0[v];
            break;
        case Curve::Bezier: {
            // The parameter from the table made when the curve was set, then Newton steps on
            // the time coordinate held between the two samples around it: from so close a
            // start one or two steps reach the curve.
            const Bezier& b = beziers_[at];
            float u = std::clamp(linear, 0.0f, 1.0f) * kBezierSamples;
            // At the very end of the span u equals kBezierSamples; the cap keeps j + 1 inside the
            // table.
            int j = std::min(int(u), kBezierSamples - 1);
            float lo = b.s[j], hi = b.s[j + 1];
            float s = lo + (hi - lo) * (u - float(j));
            float cx = 3.0f * (b.cx1 - t0), bx = 3.0f * (b.cx2 - b.cx1) - cx, ax = span - cx - bx;
            for (int i = 0; i < 4; ++i) {
                float err = ((ax * s + bx) * s + cx) * s + t0 - time;
                if (std::fabs(err) <= span * 1e-6f) break;
                float slope = (3.0f * ax * s + 2.0f * bx) * s + cx;
                if (std::fabs(slope) < 1e-6f) break;
                // Time rises with s, so the answer lies between the two samples, and a step past
                // either is pulled back.
                s = std::clamp(s - err / slope, lo, hi);
            }
            // s was solved on the time axis; the value axis is now read at that same s.
            out[v] = cubic(v0[v], b.cy1, b.cy2, v1[v], s);
            break;
        }
        }
    }
    return true;
}

// --- BoneTimeline ----------------------------------------------------------------------------

namespace {
// Timelines for a single axis hold one value, so apply finds it in v[0] even for a Y property.
int widthOf(BoneTimeline::Property p) {
    using P = BoneTimeline::Property;
    return p == P::Translate || p == P::Scale || p == P::Shear ? 2 : 1;
}
} // namespace

BoneTimeline::BoneTimeline(Property property, int bone)
    : CurveTimeline(widthOf(property)), property_(property), bone_(bone) {}

// Reads the target from the setup pose and the keys, but adds the weighted distance from base to
// the current pose, so what other animations have already added stays.
void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float v[2];
    if (!sample(time, v)) return;
    Bone& bone = skeleton.bones()[bone_];
    const BoneData& setup = bone.data();
    BonePose& pose = bone.pose;
    const BonePose& base = bone.base;
    // Rotation, translation and shear are keyed as offsets from the setup pose; scale as factors.
    auto blend = [alpha](float& value, float baseValue, float target) { value += (target - baseValue) * alpha; };
    switch (property_) {
    case Property::Rotate:
        // From a base of 170 to a target of -170 the plain difference is -340; shortestTurn makes
        // it 20, so the bone crosses the half-turn mark instead of spinning back.
        pose.rotation += shortestTurn(setup.rotation + v[0] - base.rotation) * alpha;
        break;
    case Property::Translate:
        blend(pose.x, base.x, setup.x + v[0]);
        blend(pose.y, base.y, setup.y + v[1]);
        break;
    case Property::TranslateX: blend(pose.x, base.x, setup.x + v[0]); break;
    case Property::TranslateY: blend(pose.y, base.y, setup.y + v[0]); break;
    case Property::Scale:
        // A factor of 1 means the setup scale: setup 2 with key 1.5 aims for 3.
        blend(pose.scaleX, base.scaleX, setup.scaleX * v[0]);
        blend(pose.scaleY, base.scaleY, setup.scaleY * v[1]);
        break;
    case Property::ScaleX: blend(pose.scaleX, base.scaleX, setup.scaleX * v[0]); break;
    case Property::ScaleY: blend(pose.scaleY, base.scaleY, setup.scaleY * v[0]); break;
    case Property::Shear:
        blend(pose.shearX, base.shearX, setup.shearX + v[0]);
        blend(pose.shearY, base.shearY, setup.shearY + v[1]);
        break;
    case Property::ShearX: blend(pose.shearX, base.shearX, setup.shearX + v[0]); break;
    case Property::ShearY: blend(pose.shearY, base.shearY, setup.shearY + v[0]); break;
    }
}

// --- SlotColorTimeline -----------------------------------------------------------------------

SlotColorTimeline::SlotColorTimeline(Channels channels, int slot)
    : CurveTimeline(channels == Channels::RGBA ? 4 : channels == Channels::RGB ? 3 : channels == Channels::RGBA2 ? 7
                  : channels == Channels::RGB2 ? 6 : 1),
      channels_(channels), slot_(slot) {}

// The sampled values come in a fixed order: red, green, blue, then alpha if keyed, then the dark
// red, green and blue.
void SlotColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float v[7];
    if (!sample(time, v)) return;
    Slot& slot = skeleton.slots()[slot_];
    Color4F& c = slot.color;
    const Color4F& base = slot.base;
    // The lone value is an alpha here and must not reach the red channel below.
    if (channels_ == Channels::Alpha) {
        c.a += (v[0] - base.a) * alpha;
        return;
    }
    c.r += (v[0] - base.r) * alpha;
    c.g += (v[1] - base.g) * alpha;
    c.b += (v[2] - base.b) * alpha;
    const bool withAlpha = channels_ == Channels::RGBA || channels_ == Channels::RGBA2;
    if (withAlpha) c.a += (v[3] - base.a) * alpha;
    if (channels_ != Channels::RGBA2 && channels_ != Channels::RGB2) return;
    // The dark colour starts at v[4] after RGBA, or at v[3] when no alpha is keyed.
    const float* d = v + (withAlpha ? 4 : 3);
    Color4F& dark = slot.dark;
    const Color4F& darkBase = slot.darkBase;
    dark.r += (d[0] - darkBase.r) * alpha;
    dark.g += (d[1] - darkBase.g) * alpha;
    dark.b += (d[2] - darkBase.b) * alpha;
}

// --- SequenceTimeline ------------------------------------------------------------------------

void SequenceTimeline::addKey(float time, Mode mode, int index, float delay) {
    times_.push_back(time);
    modes_.push_back(mode);
    indices_.push_back(index);
    delays_.push_back(delay);
}

// Counts the steps since the key, adds them to its start index, then folds the result into 0 to
// count - 1 as the mode asks.
int SequenceTimeline::frameAt(Mode mode, int index, float delay, float elapsed, int count) {
    if (count <= 0) return 0;
    int i = index;
    // The small addition catches quotients that rounding leaves just under a whole number, which
    // would show the previous frame for too long.
    if (mode != Mode::Hold && delay > 0) i += int(std::floor(elapsed / delay + 1e-4f));
    // The end frames are not repeated, so 4 frames make a cycle of 6: 0 1 2 3 2 1.
    const int bounce = 2 * count - 2;  // a back-and-forth cycle
    switch (mode) {
    case Mode::Hold: break;
    case Mode::Once: i = std::min(i, count - 1); break;
    case Mode::Loop: i %= count; break;
    case Mode::PingPong:
        // A single frame gives a cycle of 0, and a modulo by that must be avoided.
        i = bounce > 0 ? i % bounce : 0;
        // The way back: with 4 frames, step 4 becomes 6 - 4 = 2.
        if (i >= count) i = bounce - i;
        break;
    case Mode::OnceReverse: i = std::max(count - 1 - i, 0); break;
    // With 4 frames, step 5 wraps to 1 and is counted from the end, giving frame 2.
    case Mode::LoopReverse: i = count - 1 - i % count; break;
    case Mode::PingPongReverse:
        // Starting count - 1 steps into the cycle puts the last frame first: 3 2 1 0 1 2 for 4
        // frames.
        i = bounce > 0 ? (i + count - 1) % bounce : 0;
        if (i >= count) i = bounce - i;
        break;
    }
    // Catches what the modes let through, such as a held index beyond the sequence.
    return std::clamp(i, 0, count - 1);
}

void SequenceTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (times_.empty() || time < times_.front()) return;
    Slot& slot = skeleton.slots()[std::size_t(slot_)];
    // The keys belong to one attachment, and another one's frames would not match. A timeline that
    // swaps the slot's attachment therefore has to be applied before this one.
    if (slot.attachment() != attachment_) return;
    std::size_t k = keyAt(times_, time);
    slot.sequenceIndex = frameAt(modes_[k], indices_[k], delays_[k], time - times_[k], frames_);
}

// --- IkTimeline ------------------------------------------------------------------------------

void IkTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float v[2] = {0, 0};
    // The cast turns a negative index into a huge one, so this one test covers both ends of the
    // range.
    if (!sample(time, v) || std::size_t(constraint_) >= skeleton.ikMix.size()) return;
    const std::size_t c = std::size_t(constraint_);
    // Moves from the current mix, not from a base: two half-weight steps from 0 towards 10 and
    // then 20 give 5, then 12.5.
    skeleton.ikMix[c] += (v[0] - skeleton.ikMix[c]) * alpha;
    skeleton.ikSoftness[c] += (v[1] - skeleton.ikSoftness[c]) * alpha;
    std::size_t k = keyAt(times_, time);
    // Flags cannot be half set, so they switch only when this animation has at least half the
    // weight. They step from key to key and ignore the curves.
    if (alpha >= 0.5f && k < bends_.size()) {
        skeleton.ikBendPositive[c] = bends_[k];
        skeleton.ikCompress[c] = compress_[k];
        skeleton.ikStretch[c] = stretch_[k];
    }
}

// --- TransformConstraintTimeline ---------------------------------------------------------------

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float v[6];
    if (!sample(time, v) || std::size_t(constraint_) >= skeleton.transformMix.size()) return;
    ConstraintMix& m = skeleton.transformMix[std::size_t(constraint_)];
    // This order must match the order of the six values in each key.
    float* mixes[6] = {&m.rotate, &m.x, &m.y, &m.scaleX, &m.scaleY, &m.shearY};
    for (int i = 0; i < 6; ++i) *mixes[i] += (v[i] - *mixes[i]) * alpha;
}

// --- PathConstraintTimeline --------------------------------------------------------------------

void PathConstraintTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    float v[3];
    // c also indexes pathPosition and pathSpacing, so those must be as long as pathMix.
    if (!sample(time, v) || std::size_t(constraint_) >= skeleton.pathMix.size()) return;
    const std::size_t c = std::size_t(constraint_);
    switch (property_) {
    case Property::Position: skeleton.pathPosition[c] += (v[0] - skeleton.pathPosition[c]) * alpha; break;
    case Property::Spacing: skeleton.pathSpacing[c] += (v[0] - skeleton.pathSpacing[c]) * alpha; break;
    case Property::Mix: {
        ConstraintMix& m = skeleton.pathMix[c];
        m.rotate += (v[0] - m.rotate) * alpha;
        m.x += (v[1] - m.x) * alpha;
        m.y += (v[2] - m.y) * alpha;
        break;
    }
    }
}

// --- DeformTimeline --------------------------------------------------------------------------

void DeformTimeline::addOffsets(std::vector<float> offsets) {
    // Every list gets exactly length_ floats, which lets apply walk two lists and the slot's
    // deform with one index.
    offsets.resize(std::size_t(length_), 0.0f);
    offsets_.push_back(std::move(offsets));
}

void DeformTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    // The curve yields a position in the list of shapes, not an offset: 2.25 means shape 2 moved a
    // quarter of the way to shape 3.
    float at = 0;
    if (!sample(time, &at)) return;
    Slot& slot = skeleton.slots()[std::size_t(slot_)];
    if (slot.attachment() != mesh_ || offsets_.empty()) return;
    const int last = int(offsets_.size()) - 1;
    int k = std::clamp(int(std::floor(at)), 0, last);
    // There is no shape after the last to move towards, so a position beyond it stays on the last.
    float between = k < last ? at - float(k) : 0.0f;
    // Offsets left from another mesh mean nothing for this one, so the sum starts again from zero.
    if (slot.deform.size() != std::size_t(length_) || slot.deformFor != mesh_) {
        slot.deform.assign(std::size_t(length_), 0.0f);
        slot.deformFor = mesh_;
    }
    const std::vector<float>& from = offsets_[std::size_t(k)];
    const std::vector<float>& to = offsets_[std::size_t(k < last ? k + 1 : k)];
    // Adds to what other animations contributed this frame, so deform has to be cleared between
    // frames or the offsets would pile up.
    for (std::size_t i = 0; i < from.size(); ++i) slot.deform[i] += (from[i] + (to[i] - from[i]) * between) * alpha;
}

// --- AttachmentTimeline ----------------------------------------------------------------------

void AttachmentTimeline::addKey(float time, std::string name) {
    times_.push_back(time);
    names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (times_.empty() || time < times_.front()) return;
    // Passes on a name rather than an attachment, since the same name can stand for different
    // attachments in different skins.
    skeleton.setSlotAttachment(slot_, names_[keyAt(times_, time)]);
}

// --- InheritTimeline -----------------------------------------------------------------------

void InheritTimeline::addKey(float time, BoneInherit inherit) {
    times_.push_back(time);
    modes_.push_back(inherit);
}

void InheritTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (times_.empty() || time < times_.front()) return;
    // Written straight to the pose with no weight, so among several timelines for one bone the
    // last applied wins.
    skeleton.bones()[std::size_t(bone_)].pose.inherit = modes_[keyAt(times_, time)];
}

// --- DrawOrderTimeline -----------------------------------------------------------------------

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (times_.empty() || time < times_.front()) return;
    const std::vector<int>& order = orders_[keyAt(times_, time)];
    std::vector<int>& drawOrder = skeleton.drawOrder();
    // An empty order stands for the setup order, with slot i drawn at place i.
    if (order.empty()) {
        for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = int(i);
    } else {
        // Replaces the whole list, length included, so a key must name all slots and not just
        // those that moved.
        drawOrder = order;
    }
}

} // namespace eng
