/*
 * Turns a JSON layout document into a tree of widgets, with its named animations attached to the
 * root. load and loadFromString parse the text and hand it to build, which runs a Builder over the
 * root object; the Builder calls itself for children and stops at the first problem. Animations
 * are read after the tree, because their tracks are checked against the widgets in it. A failure
 * of any step is logged, kept in lastError_ and returned as null, so a caller gets a whole layout
 * or none.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/core/Log.h"
#include "engine/formats/JsonDocument.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace eng {

using nlohmann::json;

namespace {

// The document version this reader understands.
constexpr int kLayoutVersion = 1;

// Numbers a layout may hold: beyond any screen or clip, small enough that every conversion of
// them (to float, to whole pixels or frames) is defined.
constexpr double kNumberLimit = 1e9;
// Fits in a 32-bit int, so a value that passed isWholeNumber with this limit can be read with
// get<int>() without being cut.
constexpr long long kMaxWhole = 1000000000;

// The limit is inclusive and applies to both signs. is_number comes first because get<double>()
// throws on a string, list or object.
bool isLayoutNumber(const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kNumberLimit; }

// The JSON parser stores whole numbers from 0 up as unsigned, and those are compared as unsigned
// so that a huge one cannot wrap to a negative and pass. That branch needs low to be 0 or less, as
// it is in the calls here. A number written as 5.0 is stored as floating point and refused.
bool isWholeNumber(const json& v, long long low, long long high) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(high) && low <= 0;
    if (!v.is_number_integer()) return false;
    long long n = v.get<long long>();
    return n >= low && n <= high;
}

// A string field, or `fallback` when it is absent or not a string (json::value would throw).
std::string textOf(const json& j, const char* key, const char* fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Reads one document into widgets. The first problem found stops the build; `error` says where
// ("widget \"Button_5\" (root/Panel_1/Button_5): ...").
class Builder {
public:
    // Empty until something fails; the caller reads it once widget or clips has reported failure.
    std::string error;

    // Builds one widget and everything under it, or returns null with `error` set. The order is:
    // make the widget by type, read what is special to the type, then the fields shared by all
    // types, then the children.
    RefPtr<Widget> widget(const json& j, const std::string& parentPath) {
        if (!j.is_object()) {
            failAt(parentPath, "a widget must be an object");
            return nullptr;
        }
        // contains has to come before operator[] here and in the other readers: on a const json
        // object, looking up a key that is not there is undefined behaviour, not an exception.
        if (j.contains("name") && !j["name"].is_string()) {
            failAt(parentPath, "\"name\" must be a string");
            return nullptr;
        }
        std::string name = textOf(j, "name", "");
        // A nameless top widget is shown as "root" and a nameless child as "?", so a nameless
        // button in Panel_1 reads "root/Panel_1/?" in messages.
        path_ = parentPath.empty() ? (name.empty() ? "root" : name) : parentPath + "/" + (name.empty() ? "?" : name);
        // A copy is needed because each child's call writes over path_, while the next child still
        // has to be given this widget's path.
        std::string here = path_;
        if (!j.contains("type") || !j["type"].is_string()) return failHere("has no \"type\"");
        std::string type = j["type"].get<std::string>();

        RefPtr<Widget> w;
        Node* contentParent = nullptr;
        if (type == "Panel" || type == "Layout") {
            Layout* l = Layout::create();
            // The RefPtr takes hold of the widget at once, so it stays alive through the reads
            // below and is let go if one of them fails.
            w = l;
            if (!panel(j, l)) return nullptr;
        } else if (type == "ScrollView") {
            ScrollView* s = ScrollView::create();
            w = s;
            if (!panel(j, s)) return nullptr;
            // Children of a scroll view go into its inner container, the part that scrolls, not
            // into the view itself.
            contentParent = s->innerContainer();
        } else if (type == "Button") {
            Button* b = Button::create();
            w = b;
            if (!button(j, b)) return nullptr;
        } else if (type == "Text") {
            Text* t = Text::create();
            w = t;
            if (!text(j, t)) return nullptr;
        } else if (type == "ImageView") {
            ImageView* v = ImageView::create();
            w = v;
            PictureSource p;
            CapInsets c;
            if (!picture(j, "image", p) || !insets(j, c)) return nullptr;
            v->setCapInsets(c);
            // Loading the picture gives a view without a size the picture's size. That has to
            // happen before common, which takes the current size as the default for a missing
            // "size".
            v->loadTexture(p);
        } else if (type == "LoadingBar") {
            LoadingBar* b = LoadingBar::create();
            w = b;
            PictureSource p;
            CapInsets c;
            float percent = 0;
            if (!picture(j, "image", p) || !insets(j, c) || !number(j, "percent", percent)) return nullptr;
            b->setCapInsets(c);
            b->loadTexture(p);
            b->setPercent(percent);
            std::string dir = "leftToRight";
            if (!string(j, "direction", dir)) return nullptr;
            if (dir == "rightToLeft") b->setDirection(LoadingBarDirection::RightToLeft);
            else if (dir != "leftToRight") return failHere("has \"direction\" \"" + dir + "\"; use \"leftToRight\" or \"rightToLeft\"");
        } else if (type == "Widget" || type == "Node") {
            w = Widget::create();
        } else {
            return failHere("has unknown type \"" + type + "\"");
        }
        w->setName(name);
        // Runs after the part for the type, so that what that part set up, such as a size taken
        // from a picture, serves as the default.
        if (!common(j, w.get())) return nullptr;
        // Has to follow common: the inner container's size defaults to the view's own, which
        // common has only now set. The cast holds because this type name made a ScrollView above.
        if (type == "ScrollView" && !scrollView(j, static_cast<ScrollView*>(w.get()))) return nullptr;

        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) return failHere("has \"children\" that is not a list");
            Node* into = contentParent ? contentParent : w.get();
            for (const json& c : children) {
                RefPtr<Widget> child = widget(c, here);
                if (!child) return nullptr;
                // The child's z-order was set by its own common call and is passed on here, so
                // adding it keeps the "zOrder" of the document.
                into->addChild(child.get(), child->localZOrder());
            }
        }
        path_ = here;
        return w;
    }

    // Appends the animations of `list` to `out`. On failure the clips read before the bad one stay
    // in `out`, so the caller has to drop it, as buildChecked does.
    bool clips(const json& list, std::vector<AnimationClip>& out) {
        if (!list.is_array()) return fail("\"animations\" must be a list");
        for (const json& a : list) {
            AnimationClip clip;
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) return fail("an animation has no \"name\"");
            clip.name = a["name"].get<std::string>();
            std::string where = "animation \"" + clip.name + "\"";
            if (!a.contains("length") || !isWholeNumber(a["length"], 0, kMaxWhole))
                return fail(where + " needs a \"length\" in frames (a whole number, 60 a second)");
            // Counted at 60 frames a second, so a length of 90 lasts one and a half seconds. A
            // length of 0 is accepted.
            clip.length = a["length"].get<int>();
            if (!a.contains("tracks") || !a["tracks"].is_array()) return fail(where + " needs a list of \"tracks\"");
            for (const json& t : a["tracks"]) {
                AnimationTrack track;
                if (!t.is_object() || !t.contains("widget") || !t["widget"].is_string())
                    return fail(where + ": a track names no \"widget\"");
                track.widget = t["widget"].get<std::string>();
                // A missing property comes back as an empty string, matches none of the names
                // below and is reported like an unknown one.
                std::string prop = textOf(t, "property", "");
                static const std::pair<const char*, AnimatedProperty> kProps[] = {
                    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
                    {"rotation", AnimatedProperty::Rotation}, {"opacity", AnimatedProperty::Opacity},
                    {"visible", AnimatedProperty::Visible}};
                bool known = false;
                for (const auto& [n, p] : kProps)
                    if (prop == n) { track.property = p; known = true; }
                if (!known)
                    return fail(where + ": track of \"" + track.widget + "\" has property \"" + prop +
                                "\"; use position, scale, rotation, opacity or visible");
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                    return fail(where + ": track " + prop + " of \"" + track.widget + "\" has no \"keys\"");
                for (const json& k : t["keys"]) {
                    Keyframe key;
                    if (!keyframe(k, track.property, key))
                        return fail(where + ": a key of " + prop + " of \"" + track.widget + "\" " + keyError_);
                    track.keys.push_back(key);
                }
                // Tracks promise keys sorted by frame, but the document may list them in any
                // order. The sort is stable, so keys on the same frame keep their written order:
                // frames 30, 0, 30 become 0, then the first 30, then the second.
                std::stable_sort(track.keys.begin(), track.keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; });
                clip.tracks.push_back(std::move(track));
            }
            out.push_back(std::move(clip));
        }
        return true;
    }

private:
    // Path of the widget being read, which failHere, bad and outside put into their messages.
    std::string path_;
    // The end of a sentence only, such as "at frame 10 needs a number"; clips puts the animation,
    // property and widget in front of it.
    std::string keyError_;

    // Keeps the first message, so a later and vaguer one cannot hide the cause. The constant false
    // lets a reader report and return in one statement.
    bool fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
    // For problems met before the widget has a path of its own: it names the parent instead, or
    // the document for the top widget.
    void failAt(const std::string& path, const std::string& message) {
        fail("widget under " + (path.empty() ? std::string("the document") : "\"" + path + "\"") + ": " + message);
    }
    // Returns a null pointer so that widget can return the call directly; the readers that return
    // bool go through bad or outside.
    std::nullptr_t failHere(const std::string& message) {
        fail("widget \"" + path_ + "\" " + message);
        return nullptr;
    }
    bool bad(const std::string& key, const std::string& expected) {
        failHere("has \"" + key + "\" that is not " + expected);
        return false;
    }
    bool outside(const std::string& key, const std::string& name) {
        failHere(outsideContentFolder("has \"" + key + "\"", name));
        return false;
    }

    // Each reader leaves `out` alone when the key is absent and fails on a value of the wrong kind.
    bool number(const json& j, const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!isLayoutNumber(j[key])) return bad(key, "a number");
        out = j[key].get<float>();
        return true;
    }
    bool integer(const json& j, const char* key, int& out) {
        if (!j.contains(key)) return true;
        // Refuses fractions as well as values beyond the limit, so the conversion below is exact.
        if (!isWholeNumber(j[key], -kMaxWhole, kMaxWhole)) return bad(key, "a whole number");
        out = j[key].get<int>();
        return true;
    }
    bool boolean(const json& j, const char* key, bool& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return bad(key, "true or false");
        out = j[key].get<bool>();
        return true;
    }
    bool string(const json& j, const char* key, std::string& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) return bad(key, "a string");
        out = j[key].get<std::string>();
        return true;
    }
    // Reads "key": [a, b], or a single number for both. Both entries are checked before either is
    // written, so a bad second one leaves `a` and `b` as they were.
    bool pair(const json& j, const char* key, float& a, float& b) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (isLayoutNumber(v)) {  // one number for both ("scale": 1.2)
            a = b = v.get<float>();
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !isLayoutNumber(v[0]) || !isLayoutNumber(v[1])) return bad(key, "a pair of numbers");
        a = v[0].get<float>();
        b = v[1].get<float>();
        return true;
    }
    bool color(const json& j, const char* key, Color3B& out) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3) return bad(key, "a list of three numbers 0-255");
        // Collected apart from `out`, so a list such as [255, 0, 300] fails without leaving a
        // half-changed colour.
        std::uint8_t c[3];
        for (int i = 0; i < 3; ++i) {
            if (!isWholeNumber(v[i], 0, 255)) return bad(key, "a list of three numbers 0-255");
            c[i] = std::uint8_t(v[i].get<int>());
        }
        out = {c[0], c[1], c[2]};
        return true;
    }
    bool opacity(const json& j, const char* key, std::uint8_t& out) {
        // Starts from the value in `out`, so a missing key passes the range test and writes the
        // same value back. The range is tested on the int, before the cast could turn 300 into 44.
        int o = out;
        if (!integer(j, key, o)) return false;
        if (o < 0 || o > 255) return bad(key, "a whole number 0-255");
        out = std::uint8_t(o);
        return true;
    }
    // A picture: "ui/file.png" (an image file) or {"frame": "name.png"} (a sprite-sheet frame).
    bool picture(const json& j, const char* key, PictureSource& out) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (v.is_string()) {
            out = PictureSource::file(v.get<std::string>());
            if (leavesContentFolder(out.name, out.name)) return outside(key, out.name);
            // A missing file is logged but does not fail the layout: the widget is still built
            // with that source.
            if (!Director::get().resources().exists(out.name))
                logError("layout picture \"" + out.name + "\" of widget \"" + path_ + "\" is not under the content folder (" +
                         Director::get().resources().fullPath(out.name) + ")");
            return true;
        }
        if (v.is_object() && v.contains("frame") && v["frame"].is_string()) {
            // The frame is not looked up here, so its sheet need not be loaded yet; ImageView, for
            // one, takes the size when it is drawn.
            out = PictureSource::frame(v["frame"].get<std::string>());
            return true;
        }
        if (v.is_object() && v.contains("file") && v["file"].is_string()) {
            out = PictureSource::file(v["file"].get<std::string>());
            if (leavesContentFolder(out.name, out.name)) return outside(key, out.name);
            return true;
        }
        return bad(key, "a file name or {\"frame\": name}");
    }
    bool insets(const json& j, CapInsets& out) {
        if (!j.contains("capInsets")) return true;
        const json& v = j["capInsets"];
        if (!v.is_array() || v.size() != 4) return bad("capInsets", "four numbers (left, bottom, right, top)");
        float f[4];
        for (int i = 0; i < 4; ++i) {
            if (!isLayoutNumber(v[i])) return bad("capInsets", "four numbers (left, bottom, right, top)");
            f[i] = v[i].get<float>();
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    bool align(const json& j, TextStyle& style) {
        // Both start empty, and empty means "keep the style's default", whether the key is absent
        // or holds an empty string.
        std::string h, v;
        if (!string(j, "align", h) || !string(j, "valign", v)) return false;
        if (h == "left") style.align = TextAlign::Left;
        else if (h == "center") style.align = TextAlign::Center;
        else if (h == "right") style.align = TextAlign::Right;
        else if (!h.empty()) return bad("align", "left, center or right");
        if (v == "top") style.valign = TextVAlign::Top;
        else if (v == "center") style.valign = TextVAlign::Center;
        else if (v == "bottom") style.valign = TextVAlign::Bottom;
        else if (!v.empty()) return bad("valign", "top, center or bottom");
        return true;
    }

    // Reads the fields all widget types share. Values are read into locals and applied further
    // down, after they have passed. Position, anchor, size, colour and touch start from what the
    // widget has now, so a Button, whose init turns touch on, stays touchable unless the document
    // says otherwise; the rest start from fixed defaults.
    bool common(const json& j, Widget* w) {
        Vec2 p = w->position(), a = w->anchorPoint();
        Size s = w->contentSize();
        float sx = 1, sy = 1, rotation = 0;
        std::uint8_t alpha = 255;
        bool visible = true, flipX = false, flipY = false, enabled = true, touch = w->isTouchEnabled(), cascade = true;
        int z = 0, tag = -1;
        Color3B c = w->color();
        if (!pair(j, "position", p.x, p.y) || !pair(j, "anchor", a.x, a.y) || !pair(j, "size", s.width, s.height) ||
            !pair(j, "scale", sx, sy) || !number(j, "rotation", rotation) || !opacity(j, "opacity", alpha) ||
            !boolean(j, "visible", visible) || !boolean(j, "flipX", flipX) || !boolean(j, "flipY", flipY) ||
            !boolean(j, "enabled", enabled) || !boolean(j, "touchEnabled", touch) || !integer(j, "zOrder", z) ||
            !integer(j, "tag", tag) || !color(j, "color", c) || !boolean(j, "cascadeOpacity", cascade))
            return false;
        // pair accepts negative numbers, which a position may need, so sizes get this extra test.
        if (s.width < 0 || s.height < 0) return bad("size", "a pair of sizes 0 or more");
        std::string focus;
        if (!string(j, "focus", focus)) return false;
        // Splits on white space, so "start back" gives the widget both roles and an empty string
        // gives none.
        std::istringstream roles(focus);
        for (std::string role; roles >> role;) {
            if (role == "start") w->setFocusStart(true);
            else if (role == "back") w->setFocusBack(true);
            else return bad("focus", "\"start\", \"back\" or both");
        }
        w->setContentSize(s);
        w->setAnchorPoint(a);
        w->setPosition(p);
        w->setScale(sx, sy);
        w->setRotation(rotation);
        w->setOpacity(alpha);
        w->setVisible(visible);
        w->setFlippedX(flipX);
        w->setFlippedY(flipY);
        w->setEnabled(enabled);
        w->setTouchEnabled(touch);
        w->setLocalZOrder(z);
        w->setTag(tag);
        w->setColor(c);
        w->setCascadeOpacityEnabled(cascade);
        return true;
    }

    // Also used for scroll views, which are passed in as a Layout. Without a "background" no
    // colour is set; an empty object there gives opaque black.
    bool panel(const json& j, Layout* l) {
        if (j.contains("background")) {
            const json& b = j["background"];
            if (!b.is_object()) return bad("background", "an object with \"color\" and \"opacity\"");
            Color3B c{0, 0, 0};
            std::uint8_t o = 255;
            if (!color(b, "color", c) || !opacity(b, "opacity", o)) return false;
            l->setBackgroundColor(c, o);
        }
        PictureSource p;
        CapInsets ci;
        if (!picture(j, "image", p) || !insets(j, ci)) return false;
        l->setBackgroundImage(p);
        l->setBackgroundImageCapInsets(ci);
        return true;
    }

    // Call only once the view has its final size. With a 300 by 400 view and no "innerSize", the
    // container is 300 by 400 too, the same as what shows.
    bool scrollView(const json& j, ScrollView* s) {
        std::string dir = "vertical";
        if (!string(j, "direction", dir)) return false;
        if (dir == "horizontal") s->setDirection(ScrollDirection::Horizontal);
        else if (dir == "vertical") s->setDirection(ScrollDirection::Vertical);
        else if (dir == "both") s->setDirection(ScrollDirection::Both);
        else return bad("direction", "horizontal, vertical or both");
        Size inner = s->contentSize();
        if (!pair(j, "innerSize", inner.width, inner.height)) return false;
        s->setInnerContainerSize(inner);
        return true;
    }

    bool button(const json& j, Button* b) {
        PictureSource n, p, d;
        CapInsets ci;
        if (!picture(j, "normal", n) || !picture(j, "pressed", p) || !picture(j, "disabled", d) || !insets(j, ci)) return false;
        b->setCapInsets(ci);
        // A fresh button has no size yet and takes the normal picture's here; a "size" in the
        // document replaces it later, in common.
        b->setNormalPicture(n);
        b->setPressedPicture(p);
        b->setDisabledPicture(d);
        if (j.contains("title")) {
            const json& t = j["title"];
            if (!t.is_object()) return bad("title", "an object with \"text\", \"fontSize\", \"color\"");
            std::string text, key, font = "Arial";
            float size = 20;
            Color3B c;
            Vec2 offset;
            if (!string(t, "text", text) || !string(t, "key", key) || !string(t, "font", font) || !number(t, "fontSize", size) || !color(t, "color", c) ||
                !pair(t, "offset", offset.x, offset.y))
                return false;
            b->setTitleOffset(offset);
            // A key wins over "text" when both are given. setTitleText also clears any key, so
            // only one of the two is called.
            if (key.empty()) b->setTitleText(text);
            else b->setTitleKey(key);
            b->setTitleFontName(font);
            b->setTitleFontSize(size);
            b->setTitleColor(c);
        }
        return true;
    }

    // Reads the text, font, box and shadow of a label. The fields up to the alignment are checked
    // before the first setter runs; the shadow is read after them.
    bool text(const json& j, Text* t) {
        std::string s, key, font = "Arial";
        float size = 20;
        Size box;
        TextStyle style;
        if (!string(j, "text", s) || !string(j, "key", key) || !string(j, "font", font) || !number(j, "fontSize", size) ||
            !pair(j, "box", box.width, box.height) || !align(j, style))
            return false;
        t->setFontName(font);
        t->setFontSize(size);
        t->setTextAreaSize(box);
        t->setTextHorizontalAlignment(style.align);
        t->setTextVerticalAlignment(style.valign);
        // As with button titles, a key takes precedence and "text" is then ignored.
        if (key.empty()) t->setString(s);
        else t->setTextKey(key);
        if (j.contains("shadow")) {
            const json& sh = j["shadow"];
            // Three forms are accepted: true uses the defaults of enableShadow, false adds no
            // shadow, and an object starts from the values below and changes those it names.
            if (sh.is_boolean()) {
                if (sh.get<bool>()) t->enableShadow();
            } else if (sh.is_object()) {
                Color3B c{0, 0, 0};
                std::uint8_t o = 200;
                Vec2 offset{1.5f, -1.5f};
                if (!color(sh, "color", c) || !opacity(sh, "opacity", o) || !pair(sh, "offset", offset.x, offset.y)) return false;
                t->enableShadow({c.r, c.g, c.b, o}, offset);
            } else {
                return bad("shadow", "true, false or {\"color\", \"opacity\", \"offset\"}");
            }
        }
        return true;
    }

    // Reads one key for a track of `property`. On failure it fills keyError_ and not `error`,
    // since it does not know which animation or widget it is working for.
    bool keyframe(const json& k, AnimatedProperty property, Keyframe& key) {
        if (!k.is_object() || !k.contains("frame") || !isWholeNumber(k["frame"], 0, kMaxWhole)) {
            keyError_ = "needs a \"frame\" (a whole number from 0)";
            return false;
        }
        key.frame = k["frame"].get<int>();
        if (!k.contains("value")) {
            keyError_ = "at frame " + std::to_string(key.frame) + " has no \"value\"";
            return false;
        }
        const json& v = k["value"];
        bool twoNumbers = property == AnimatedProperty::Position || property == AnimatedProperty::Scale;
        if (property == AnimatedProperty::Visible) {
            if (!v.is_boolean()) {
                keyError_ = "at frame " + std::to_string(key.frame) + " needs true or false";
                return false;
            }
            // Visibility is stored as a number like the other properties, 1 for shown and 0 for
            // hidden.
            key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        } else if (twoNumbers && v.is_array() && v.size() == 2 && isLayoutNumber(v[0]) && isLayoutNumber(v[1])) {
            key.value[0] = v[0].get<float>();
            key.value[1] = v[1].get<float>();
        } else if (isLayoutNumber(v) && property != AnimatedProperty::Position) {
            key.value[0] = key.value[1] = v.get<float>();
        } else {
            keyError_ = "at frame " + std::to_string(key.frame) + (twoNumbers ? " needs a pair of numbers" : " needs a number");
            return false;
        }
        // Tested before textOf, which would quietly turn an ease of the wrong kind into "linear".
        // Only a missing ease gets that default.
        if (k.contains("ease") && !k["ease"].is_string()) {
            keyError_ = "at frame " + std::to_string(key.frame) + " has an \"ease\" that is not a name";
            return false;
        }
        std::string ease = textOf(k, "ease", "linear");
        static const std::pair<const char*, KeyEase> kEases[] = {
            {"linear", KeyEase::Linear}, {"in", KeyEase::In}, {"out", KeyEase::Out}, {"inOut", KeyEase::InOut}, {"step", KeyEase::Step}};
        for (const auto& [n, e] : kEases)
            if (ease == n) {
                key.ease = e;
                return true;
            }
        keyError_ = "at frame " + std::to_string(key.frame) + " has ease \"" + ease + "\"; use linear, in, out, inOut or step";
        return false;
    }
};

} // namespace

// One reader for the whole program, made on the first call, so its callers share the document
// cache and the last error.
LayoutReader& LayoutReader::get() {
    static LayoutReader reader;
    return reader;
}

// The common way out for failures: it returns null so that the caller can pass the result straight
// on.
Widget* LayoutReader::fail(const std::string& file, const std::string& problem) {
    lastError_ = "layout \"" + file + "\": " + problem;
    logError(lastError_);
    return nullptr;
}

// Keeps parsed documents by file name, not widgets, so each call builds a new tree while the file
// is read and parsed only when it is not in the cache.
Widget* LayoutReader::load(const std::string& file) {
    auto it = cache_.find(file);
    if (it == cache_.end()) {
        std::string text, error;
        // Nothing is cached when reading or parsing fails, so the next call tries the file again.
        // A document that parses but does not build stays cached.
        if (!Director::get().resources().readFile(file, text, &error)) return fail(file, error.empty() ? "cannot be read" : error);
        json document;
        std::string why;
        if (!parseJsonDocument(text, document, why)) return fail(file, "is not valid JSON (" + why + ")");
        it = cache_.emplace(file, std::make_shared<const json>(std::move(document))).first;
    }
    return build(*it->second, file);
}

// Builds from text in memory and leaves the cache alone; `file` serves only as the name in
// messages.
Widget* LayoutReader::loadFromString(const std::string& document, const std::string& file) {
    json parsed;
    std::string why;
    if (!parseJsonDocument(document, parsed, why)) return fail(file, "is not valid JSON (" + why + ")");
    return build(parsed, file);
}

Widget* LayoutReader::build(const json& document, const std::string& file) {
    // The builder checks every value's kind before it reads it; should one slip past, the
    // library's complaint is still this file's error, never an exception out of the reader.
    try {
        return buildChecked(document, file);
    } catch (const json::exception& e) {
        return fail(file, e.what());
    }
}

// Checks the document's header, then builds the tree, then the animations.
Widget* LayoutReader::buildChecked(const json& document, const std::string& file) {
    if (!document.is_object() || !document.contains("root")) return fail(file, "has no \"root\" widget");
    // A document without a "format" is let through; one that has it must match exactly.
    if (document.contains("format") && document["format"] != "zombie-layout")
        return fail(file, "is not a layout (its \"format\" is not \"zombie-layout\")");
    // A missing version, 0 and 1 pass, while 2 is refused before any widget is made.
    if (document.contains("version") && !isWholeNumber(document["version"], 0, kLayoutVersion))
        return fail(file, "is written for a newer layout reader (version " + document["version"].dump() + "; this one reads " +
                              std::to_string(kLayoutVersion) + ")");
    Builder builder;
    // Held here until the end, so that a failure in the animations below lets go of the finished
    // tree.
    RefPtr<Widget> root = builder.widget(document["root"], "");
    if (!root) return fail(file, builder.error);
    auto clips = std::make_shared<std::vector<AnimationClip>>();
    if (document.contains("animations") && !builder.clips(document["animations"], *clips)) return fail(file, builder.error);
    if (!clips->empty()) {
        // Tracks name their widgets as plain text, so a misspelt name is caught here and fails the
        // load, with the animation and the name in the message.
        for (const AnimationClip& c : *clips)
            for (const AnimationTrack& t : c.tracks)
                if (!Widget::seekWidgetByName(root.get(), t.widget))
                    return fail(file, "animation \"" + c.name + "\" moves \"" + t.widget + "\", which is not in the layout");
        // Reached only with at least one clip; a layout with no animations, or an empty list, gets
        // no LayoutAnimation.
        root->setLayoutAnimation(LayoutAnimation::create(std::move(clips)));
    }
    // Cleared only on success, so after a failed load the message stays until the next layout that
    // loads.
    lastError_.clear();
    return root.get();  // still autoreleased by its create(): the pool frees it unless kept
}

} // namespace eng
