#pragma once

#include "engine/spine/SkeletonParts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Skeleton;

// One keyed property of an animation. `apply` poses the skeleton at `time` (seconds into the
// animation) with weight `alpha`: bones and colours move by alpha × (keyed − the track's base),
// so a fading-out and a fading-in entry blend linearly; attachments and draw order are set
// outright. Before the first key a timeline leaves the skeleton alone.
class SpineTimeline {
public:
    virtual ~SpineTimeline() = default;
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
    // Time of the last key.
    virtual float lastTime() const = 0;
};

// Keys holding one or more numbers each, with linear, stepped or Bézier transitions.
class CurveTimeline : public SpineTimeline {
public:
    enum class Curve : std::uint8_t { Linear, Stepped, Bezier };

    CurveTimeline(int valuesPerKey) : width_(valuesPerKey) {}

    // Keys are added in time order; the curve set for key i shapes the way to key i + 1.
    void addKey(float time, const float* values);
    void setStepped(int key);
    // A Bézier for one value of key i, control points in (time, value) space as the editor
    // exports them.
    void setBezier(int key, int value, float cx1, float cy1, float cx2, float cy2);
    int keyCount() const { return int(times_.size()); }
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

    // The keyed values at `time` into `out` (valuesPerKey numbers); false before the first key.
    bool sample(float time, float* out) const;

    // Evenly spaced times across a Bézier key span at which the curve's parameter is worked out
    // when the curve is set; sampling then interpolates it and refines it with one Newton step.
    static constexpr int kBezierSamples = 8;

protected:
    struct Bezier {
        float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;  // the handles, in (time, value) space
        float s[kBezierSamples + 1] = {};          // the curve parameter at each sample time
    };
    // Works out the sample table of key `key`'s Bézier for value `value` (needs the next key).
    void sampleBezier(int key, int value);

    int width_;
    std::vector<float> times_;
    std::vector<float> values_;    // keyCount × width_
    std::vector<Curve> curves_;    // per key (the way to the next one), per value
    std::vector<Bezier> beziers_;  // per key, per value
};

// Rotation, translation, scale or shear of one bone; the x or y part alone or both.
class BoneTimeline : public CurveTimeline {
public:
    enum class Property { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

    BoneTimeline(Property property, int bone);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    Property property() const { return property_; }
    int bone() const { return bone_; }

private:
    Property property_;
    int bone_;
};

// A slot's colour: all four channels, the colour without alpha, or alpha alone; or, for tint
// black, the light colour (RGBA or RGB) followed by the dark colour's red, green and blue.
class SlotColorTimeline : public CurveTimeline {
public:
    enum class Channels { RGBA, RGB, Alpha, RGBA2, RGB2 };

    SlotColorTimeline(Channels channels, int slot);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int slot() const { return slot_; }

private:
    Channels channels_;
    int slot_;
};

// Which attachment a slot shows; an empty name shows none.
class AttachmentTimeline : public SpineTimeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}
    void addKey(float time, std::string name);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::string> names_;
};

// What of its parent a bone takes on, switched at each key (no blending between modes).
class InheritTimeline : public SpineTimeline {
public:
    explicit InheritTimeline(int bone) : bone_(bone) {}
    void addKey(float time, BoneInherit inherit);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }
    int bone() const { return bone_; }

private:
    int bone_;
    std::vector<float> times_;
    std::vector<BoneInherit> modes_;
};

// The order slots are drawn in; an empty order restores the setup order.
class DrawOrderTimeline : public SpineTimeline {
public:
    void addKey(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;  // slot indices, back to front
};

struct RegionAttachment;

// Which frame of a picture sequence a slot shows: from a key's frame on, held, or stepping every
// `delay` seconds once, looping or back and forth, forwards or in reverse.
class SequenceTimeline : public SpineTimeline {
public:
    enum class Mode : std::uint8_t { Hold, Once, Loop, PingPong, OnceReverse, LoopReverse, PingPongReverse };
    SequenceTimeline(int slot, const RegionAttachment* attachment, int frameCount)
        : slot_(slot), attachment_(attachment), frames_(frameCount) {}
    void addKey(float time, Mode mode, int index, float delay);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }
    // The frame shown `elapsed` seconds after a key (mode, first frame, delay).
    static int frameAt(Mode mode, int index, float delay, float elapsed, int frameCount);

private:
    int slot_;
    const RegionAttachment* attachment_;
    int frames_;
    std::vector<float> times_;
    std::vector<Mode> modes_;
    std::vector<int> indices_;
    std::vector<float> delays_;
};

// An IK constraint's mix and softness (eased), bend direction and scaling (held from key to key).
class IkTimeline : public CurveTimeline {
public:
    explicit IkTimeline(int constraint) : CurveTimeline(2), constraint_(constraint) {}
    // Alongside each key, in the same order.
    void addFlags(bool bendPositive, bool compress, bool stretch) {
        bends_.push_back(bendPositive);
        compress_.push_back(compress);
        stretch_.push_back(stretch);
    }
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int constraint_;
    std::vector<bool> bends_, compress_, stretch_;
};

// A transform constraint's six mixes: rotate, x, y, scale x, scale y, shear y.
class TransformConstraintTimeline : public CurveTimeline {
public:
    explicit TransformConstraintTimeline(int constraint) : CurveTimeline(6), constraint_(constraint) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int constraint_;
};

// A path constraint's position, spacing, or mixes (rotate, x, y).
class PathConstraintTimeline : public CurveTimeline {
public:
    enum class Property : std::uint8_t { Position, Spacing, Mix };
    PathConstraintTimeline(Property property, int constraint)
        : CurveTimeline(property == Property::Mix ? 3 : 1), property_(property), constraint_(constraint) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    Property property_;
    int constraint_;
};

// A mesh's vertices moved off its setup shape: per key the offsets of every vertex number (x, y
// per vertex, or per bone a vertex weighs when weighted), eased between keys by one curve.
// Applies only while the slot shows that mesh.
class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int slot, const RegionAttachment* mesh, int length) : CurveTimeline(1), slot_(slot), mesh_(mesh), length_(length) {}
    // Keys are added as for any curve timeline, key i holding the value i (so the eased value
    // says which keys to blend and how far); the offsets of each key are added alongside.
    void addOffsets(std::vector<float> offsets);
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int slot() const { return slot_; }

private:
    int slot_;
    const RegionAttachment* mesh_;
    int length_;
    std::vector<std::vector<float>> offsets_;
};

} // namespace eng
