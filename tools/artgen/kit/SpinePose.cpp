/*
 * Poses a Spine skeleton from its JSON at a chosen time and draws it with cairo. Atlas::load()
 * supplies the page images and, for each region, the steps from upright picture pixels to page
 * pixels. Pose keeps current bone and slot values beside the setup values; apply() overwrites the
 * current ones from the timelines and refreshes the world matrices. visible() then resolves slots
 * into placed regions and meshes, and both bounds() and render() work from that list. Choose the
 * skin before apply(), since it decides which deform keys are used. Skeleton space has y up, and
 * the flip to the canvas happens only while drawing.
 */
#include "kit/SpinePose.h"

#include "engine/core/RefPtr.h"
#include "engine/spine/SpineAtlas.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace artkit::spine {

using Json = nlohmann::ordered_json;

namespace {

constexpr double kDeg = M_PI / 180.0;

// A missing field and one of the wrong type both give the fallback, so callers pass the value that
// an omitted field stands for, such as 1 for a scale.
double num(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// A JSON null also reads as empty, which for a slot's attachment means that nothing is shown.
std::string str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Solves a Spine 4 Bezier segment (absolute control points) for the value at time t.
double bezierValue(double t0, double v0, double cx1, double cy1, double cx2, double cy2, double t1, double v1, double t) {
    // Time along the curve is itself a cubic in u, so u is found by halving: 40 rounds narrow it
    // to about 1e-12. This needs time to rise with u, as it does when the control times lie
    // between t0 and t1. With control times at one and two thirds of the span, u is simply the
    // elapsed fraction.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        double u = (lo + hi) / 2, w = 1 - u;
        double x = w * w * w * t0 + 3 * w * w * u * cx1 + 3 * w * u * u * cx2 + u * u * u * t1;
        (x < t ? lo : hi) = u;
    }
    double u = (lo + hi) / 2, w = 1 - u;
    return w * w * w * v0 + 3 * w * w * u * cy1 + 3 * w * u * u * cy2 + u * u * u * v1;
}

// Value number `which` (0 or 1) of a keyed timeline at `time`; `names` are the field names.
double sample(const Json& keys, double time, int which, const char* field, double fallback) {
    size_t n = keys.size();
    if (n == 0) return fallback;
    double firstT = num(keys[0], "time", 0);
    // NaN tells the caller that the timeline has not started, so the bone keeps the value it has;
    // the fallback could not be told apart from a real key.
    if (time < firstT) return std::nan("");
    for (size_t i = 0; i + 1 < n; ++i) {
        double t0 = num(keys[i], "time", 0), t1 = num(keys[i + 1], "time", 0);
        // A key takes over at exactly its own time, so the segment chosen has t0 <= time < t1, and
        // of two keys at one time the later wins.
        if (time >= t1) continue;
        double v0 = num(keys[i], field, fallback), v1 = num(keys[i + 1], field, fallback);
        auto curve = keys[i].find("curve");
        if (curve != keys[i].end()) {
            if (curve->is_string() && curve->get<std::string>() == "stepped") return v0;
            // A curve holds four numbers per value, so the second value reads entries 4 to 7 and
            // needs at least eight. A shorter curve falls through to the straight blend.
            if (curve->is_array() && curve->size() >= static_cast<size_t>(4 * (which + 1))) {
                const Json& c = *curve;
                return bezierValue(t0, v0, c[4 * which].get<double>(), c[4 * which + 1].get<double>(),
                                   c[4 * which + 2].get<double>(), c[4 * which + 3].get<double>(), t1, v1, time);
            }
        }
        // Keys 10 at time 1 and 30 at time 3 give, at time 1.5, a fraction of 0.25 and so the
        // value 15.
        double f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
        return v0 + (v1 - v0) * f;
    }
    // Past the last key its value is held; a lone key ends up here as well.
    return num(keys[n - 1], field, fallback);
}

// A deform key's vertex offsets spread over the whole vertex list (`length` numbers).
std::vector<double> deformOffsets(const Json& key, size_t length) {
    std::vector<double> out(length, 0.0);
    auto vertices = key.find("vertices");
    if (vertices == key.end() || !vertices->is_array()) return out;
    // A key stores just the run of numbers that changed and where it begins: offset 4 with values
    // 1, 2 in a list of 8 gives 0, 0, 0, 0, 1, 2, 0, 0. A negative offset is raised to 0 because
    // it cannot be converted to an unsigned index.
    size_t at = size_t(std::max(0.0, num(key, "offset", 0)));
    for (size_t i = 0; i < vertices->size() && at + i < length; ++i)
        if ((*vertices)[i].is_number()) out[at + i] = (*vertices)[i].get<double>();
    return out;
}

// Numbers of a JSON list (non-numbers read as 0).
std::vector<double> numbers(const Json& j, const char* key) {
    std::vector<double> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const Json& n : *it) out.push_back(n.is_number() ? n.get<double>() : 0.0);
    return out;
}

double hexByte(const std::string& s, size_t at) {
    // A colour too short for this byte reads as full, so six digits without alpha count as opaque.
    // The characters must be hex digits, as std::stoi throws if it can convert none.
    if (s.size() < at + 2) return 1;
    return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0;
}

// A page exported premultiplied holds colours already multiplied by alpha, which is what a cairo
// surface holds; cairo's own PNG reader would multiply them again, so such a page is read as it
// stands (colour kept within alpha, as cairo requires, should a broken file hold more).
cairo_surface_t* readPremultipliedPage(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // This gives a surface in an error state, not a null pointer, so load() can check both page
    // readers with the same status test.
    if (!rgba) return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + std::ptrdiff_t(y) * stride);
            const stbi_uc* in = rgba + std::ptrdiff_t(y) * width * 4;
            for (int x = 0; x < width; ++x, in += 4) {
                uint32_t alpha = in[3];
                // An ARGB32 pixel is one native 32-bit number with alpha in the top byte. With
                // alpha 128, a red of 200 is stored as 128.
                row[x] = alpha << 24 | std::min<uint32_t>(in[0], alpha) << 16 | std::min<uint32_t>(in[1], alpha) << 8 |
                         std::min<uint32_t>(in[2], alpha);
            }
        }
        // Cairo has to be told that the pixels were changed behind its back, or it may use stale
        // cached contents.
        cairo_surface_mark_dirty(surface);
    }
    stbi_image_free(rgba);
    return surface;
}

}  // namespace

// The pages list owns the surfaces; the separate page pointer repeats the first one and must not
// be destroyed as well.
Atlas::~Atlas() {
    for (cairo_surface_t* p : pages) cairo_surface_destroy(p);
}

bool Atlas::load(const std::string& atlasPath, std::string& error) {
    std::ifstream in(atlasPath, std::ios::binary);
    if (!in) {
        error = "cannot read " + atlasPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // For "art/hero.atlas" this keeps "art/", and the next line drops the slash. Without any slash
    // the search gives npos, npos + 1 wraps to 0, and the folder is empty.
    std::string dir = atlasPath.substr(0, atlasPath.find_last_of('/') + 1);
    std::string folder = dir.empty() ? std::string() : dir.substr(0, dir.size() - 1);
    eng::RefPtr<eng::SpineAtlas> read = eng::SpineAtlas::createFromText(text.str(), folder, atlasPath, false);
    if (!read) {
        error = "atlas " + atlasPath + " cannot be read (see above)";
        return false;
    }
    for (const eng::AtlasPage& p : read->pages()) {
        cairo_surface_t* surface = p.premultipliedAlpha ? readPremultipliedPage(p.path)
                                                        : cairo_image_surface_create_from_png(p.path.c_str());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            error = "cannot read page " + p.path;
            // An error surface is destroyed like any other. Pages read before the failure stay in
            // the list and are released by the destructor.
            cairo_surface_destroy(surface);
            return false;
        }
        pages.push_back(surface);
    }
    page = pages.empty() ? nullptr : pages.front();
    for (const eng::AtlasRegion& r : read->regions()) {
        if (regions.count(r.name)) continue;  // a numbered sequence: its first frame
        const eng::AtlasPage& p = read->pages()[std::size_t(r.page)];
        AtlasRegion out;
        out.x = r.x;
        out.y = r.y;
        out.w = r.width;
        out.h = r.height;
        out.page = r.page;
        out.offsetX = r.offsetX;
        out.offsetY = r.offsetY;
        out.originalW = r.originalWidth;
        out.originalH = r.originalHeight;
        // Corners: u[0], v[0] bottom-left, [2] top-right, [3] top-left.
        double pw = p.width, ph = p.height;
        // The corner and two step vectors describe how the upright picture lies on the page. If u
        // grows by 0.25 along the top edge of a 64 pixel wide region on a 256 pixel page, the step
        // is 0.25 * 256 / 64 = 1 page pixel. A region stored on its side gets its right step along
        // page y instead, so drawing needs no special case for it.
        out.topLeftX = r.u[3] * pw;
        out.topLeftY = r.v[3] * ph;
        out.rightX = (r.u[2] - r.u[3]) * pw / r.width;
        out.rightY = (r.v[2] - r.v[3]) * ph / r.width;
        out.downX = (r.u[0] - r.u[3]) * pw / r.height;
        out.downY = (r.v[0] - r.v[3]) * ph / r.height;
        regions[r.name] = out;
    }
    return true;
}

Pose::Pose(const Json& doc) : doc_(doc) {
    std::map<std::string, int> index;
    for (const Json& b : doc_.value("bones", Json::array())) {
        BoneState s;
        s.name = str(b, "name");
        std::string parent = str(b, "parent");
        // Only bones listed earlier are in the index, so a parent always has a smaller number than
        // its child, which updateWorld() depends on. A parent that is unknown or comes later makes
        // the bone a root.
        s.parent = parent.empty() || !index.count(parent) ? -1 : index[parent];
        s.sx = num(b, "x", 0);
        s.sy = num(b, "y", 0);
        s.srot = num(b, "rotation", 0);
        s.ssx = num(b, "scaleX", 1);
        s.ssy = num(b, "scaleY", 1);
        index[s.name] = static_cast<int>(bones_.size());
        bones_.push_back(s);
    }
    for (const Json& sl : doc_.value("slots", Json::array())) {
        SlotState s;
        s.name = str(sl, "name");
        std::string bone = str(sl, "bone");
        // A slot on an unknown bone is kept with -1, and visible() passes over it.
        s.bone = index.count(bone) ? index[bone] : -1;
        s.setupAttachment = str(sl, "attachment");
        s.setupColor = sl.contains("color") ? str(sl, "color") : "ffffffff";
        slots_.push_back(s);
    }
    setToSetup();
}

// An unknown name leaves the current skin alone. The change shows at the next lookup of an
// attachment, but deforms already computed by apply() are not redone.
bool Pose::setSkin(const std::string& skin) {
    for (const Json& s : doc_.value("skins", Json::array()))
        if (str(s, "name") == skin) {
            skin_ = skin;
            return true;
        }
    return false;
}

// Returns every current value to its setup value and drops the deforms, so nothing of an earlier
// animation remains.
void Pose::setToSetup() {
    for (BoneState& b : bones_) {
        b.x = b.sx;
        b.y = b.sy;
        b.rot = b.srot;
        b.scx = b.ssx;
        b.scy = b.ssy;
    }
    for (SlotState& s : slots_) {
        s.attachment = s.setupAttachment;
        s.color = s.setupColor;
        s.deform.clear();
    }
    updateWorld();
}

// Looks in the named skin alone, with no fall back to the default, because a linked mesh says
// which skin its parent is in. The pointer leads into doc_, as do those of findAttachment() and
// deformKeys().
const Json* Pose::attachmentIn(const std::string& skin, const std::string& slot, const std::string& name) const {
    auto skins = doc_.find("skins");
    if (skins == doc_.end() || !skins->is_array()) return nullptr;
    for (const Json& s : *skins) {
        if (str(s, "name") != skin) continue;
        auto atts = s.find("attachments");
        if (atts == s.end() || !atts->is_object() || !atts->contains(slot) || !(*atts)[slot].contains(name)) return nullptr;
        return &(*atts)[slot][name];
    }
    return nullptr;
}

const Json* Pose::deformKeys(const Json& animation, const std::string& slot, const std::string& attachment) const {
    // 4.x keys deforms under "attachments" / skin / slot / attachment / "deform"; 3.x under
    // "deform" / skin / slot / attachment.
    for (const std::string& skin : {skin_, std::string("default")}) {
        // No skin has been chosen yet, so only the default is searched.
        if (skin.empty()) continue;
        auto atts = animation.find("attachments");
        if (atts != animation.end() && atts->is_object() && atts->contains(skin)) {
            const Json& bySlot = (*atts)[skin];
            if (bySlot.contains(slot) && bySlot[slot].contains(attachment) && bySlot[slot][attachment].contains("deform"))
                return &bySlot[slot][attachment]["deform"];
        }
        auto old = animation.find("deform");
        if (old != animation.end() && old->is_object() && old->contains(skin)) {
            const Json& bySlot = (*old)[skin];
            if (bySlot.contains(slot) && bySlot[slot].contains(attachment)) return &bySlot[slot][attachment];
        }
    }
    return nullptr;
}

// An unknown animation returns false before anything changes. Without fromSetup the timelines are
// laid over the present pose: what they do not key stays, which lets one animation be put on top
// of another.
bool Pose::apply(const std::string& animation, double time, bool loop, bool fromSetup) {
    auto anims = doc_.find("animations");
    if (anims == doc_.end() || !anims->contains(animation)) return false;
    const Json& a = (*anims)[animation];
    if (fromSetup) setToSetup();
    double dur = duration(animation);
    // With a duration of 2, time 5 becomes 1 and time 2 becomes 0, so a loop asked for its exact
    // end shows its start. Without looping, times past the end hold the last keys.
    if (loop && dur > 0) time = std::fmod(time, dur);
    if (a.contains("bones")) {
        for (auto it = a["bones"].begin(); it != a["bones"].end(); ++it) {
            BoneState* bone = nullptr;
            for (BoneState& b : bones_)
                if (b.name == it.key()) bone = &b;
            if (!bone) continue;
            const Json& lines = it.value();
            if (lines.contains("rotate")) {
                double v = sample(lines["rotate"], time, 0, "value", 0);
                // Keys are relative to the setup pose: a setup angle of 30 and a key of 15 give
                // 45. Translation is added in the same way, while scale multiplies, so its missing
                // fields default to 1.
                if (!std::isnan(v)) bone->rot = bone->srot + v;
            }
            if (lines.contains("translate")) {
                double x = sample(lines["translate"], time, 0, "x", 0), y = sample(lines["translate"], time, 1, "y", 0);
                // Testing x is enough: both values come from the same keys, so they are NaN
                // together, when the time lies before the first key.
                if (!std::isnan(x)) {
                    bone->x = bone->sx + x;
                    bone->y = bone->sy + y;
                }
            }
            if (lines.contains("scale")) {
                double x = sample(lines["scale"], time, 0, "x", 1), y = sample(lines["scale"], time, 1, "y", 1);
                if (!std::isnan(x)) {
                    bone->scx = bone->ssx * x;
                    bone->scy = bone->ssy * y;
                }
            }
        }
    }
    if (a.contains("slots")) {
        for (auto it = a["slots"].begin(); it != a["slots"].end(); ++it) {
            for (SlotState& s : slots_) {
                if (s.name != it.key()) continue;
                const Json& lines = it.value();
                if (lines.contains("attachment")) {
                    // Keys must be in time order: each one reached replaces the one before, and
                    // the first later key ends the search. Before the first key the attachment
                    // stays as it was, and a null name hides the slot.
                    for (const Json& k : lines["attachment"]) {
                        if (num(k, "time", 0) > time) break;
                        s.attachment = k["name"].is_string() ? k["name"].get<std::string>() : std::string();
                    }
                }
                if (lines.contains("rgba")) {
                    // Blend each channel between keys unless the key is stepped.
                    const Json& keys = lines["rgba"];
                    for (size_t i = 0; i < keys.size(); ++i) {
                        double t0 = num(keys[i], "time", 0);
                        if (t0 > time) break;
                        s.color = str(keys[i], "color");
                        // A curve given as text holds the colour until the next key; a curve given
                        // as numbers is blended in a straight line here.
                        bool stepped = keys[i].contains("curve") && keys[i]["curve"].is_string();
                        if (i + 1 < keys.size() && !stepped) {
                            double t1 = num(keys[i + 1], "time", 0);
                            if (time < t1 && t1 > t0) {
                                std::string a = s.color, b = str(keys[i + 1], "color");
                                double f = (time - t0) / (t1 - t0);
                                // Room for eight digits and a final null. Each snprintf writes two
                                // digits and a null that the next channel overwrites. Halfway from
                                // alpha ff to 00 the value is 0.5, 127.5 rounds to 128, and the
                                // digits are 80.
                                char out[9];
                                for (int c = 0; c < 4; ++c) {
                                    double v = hexByte(a, c * 2) + (hexByte(b, c * 2) - hexByte(a, c * 2)) * f;
                                    std::snprintf(out + c * 2, 3, "%02x", int(std::lround(v * 255)));
                                }
                                s.color = std::string(out, 8);
                            }
                        }
                    }
                }
            }
        }
    }
    // Deform keys of the meshes shown now: offsets from the setup vertices, eased between keys by
    // one curve for the whole list.
    // 3.x gives a curve as fractions of the key span ("curve", "c2".."c4"): read as linear here.
    const std::string version = str(doc_.value("skeleton", Json::object()), "spine");
    // rfind with position 0 tests for a prefix, so "3.8" counts as legacy and "4.1" does not.
    const bool legacy = version.rfind("3.", 0) == 0 || version.rfind("2.", 0) == 0;
    // This must follow the slot timelines, because the keys are looked up for the attachment those
    // have just selected.
    for (SlotState& s : slots_) {
        if (s.attachment.empty()) continue;
        const Json* keys = deformKeys(a, s.name, s.attachment);
        const Json* att = findAttachment(s.name, s.attachment);
        if (!keys || !keys->is_array() || keys->empty() || !att) continue;
        const Json* shape = att;
        if (str(*att, "type") == "linkedmesh") {
            std::string parentSkin = att->contains("skin") ? str(*att, "skin") : "default";
            shape = attachmentIn(parentSkin, s.name, str(*att, "parent"));
            if (!shape) continue;
        }
        // The length is that of the whole vertex list, including the bone counts and weights of a
        // weighted mesh. visible() compares sizes with the same list before using the deform.
        const size_t length = numbers(*shape, "vertices").size();
        if (length == 0 || time < num((*keys)[0], "time", 0)) continue;
        // Ends on the last key at or before the time. The check above has already ruled out times
        // before the first key.
        size_t k = 0;
        while (k + 1 < keys->size() && num((*keys)[k + 1], "time", 0) <= time) ++k;
        std::vector<double> d0 = deformOffsets((*keys)[k], length);
        if (k + 1 < keys->size()) {
            double t0 = num((*keys)[k], "time", 0), t1 = num((*keys)[k + 1], "time", 0);
            double f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
            // The value axis of this curve runs from 0 to 1, so the result is a blend fraction
            // shared by all the offsets; a stepped key leaves it at 0.
            auto curve = (*keys)[k].find("curve");
            if (curve != (*keys)[k].end() && curve->is_string() && curve->get<std::string>() == "stepped") f = 0;
            else if (curve != (*keys)[k].end() && curve->is_array() && curve->size() >= 4 && !legacy)
                f = bezierValue(t0, 0, (*curve)[0].get<double>(), (*curve)[1].get<double>(), (*curve)[2].get<double>(),
                                (*curve)[3].get<double>(), t1, 1, time);
            std::vector<double> d1 = deformOffsets((*keys)[k + 1], length);
            for (size_t i = 0; i < length; ++i) d0[i] += (d1[i] - d0[i]) * f;
        }
        s.deform = std::move(d0);
    }
    // Bones hold only local values up to here; without this call visible() would still place
    // everything by the previous pose.
    updateWorld();
    return true;
}

// One pass from front to back is enough because each parent stands before its children and so
// already has its new world matrix.
void Pose::updateWorld() {
    for (BoneState& b : bones_) {
        double r = b.rot * kDeg;
        Affine local;
        // Points map as x' = a * x + b * y and y' = c * x + d * y, so a, c is the bone's x axis. A
        // turn of 90 degrees with scale 2 makes that axis (0, 2).
        local.a = std::cos(r) * b.scx;
        local.b = -std::sin(r) * b.scy;
        local.c = std::sin(r) * b.scx;
        local.d = std::cos(r) * b.scy;
        if (b.parent < 0) {
            local.x = b.x;
            local.y = b.y;
            b.world = local;
            continue;
        }
        const Affine& p = bones_[static_cast<size_t>(b.parent)].world;
        Affine w;
        w.a = p.a * local.a + p.b * local.c;
        w.b = p.a * local.b + p.b * local.d;
        w.c = p.c * local.a + p.d * local.c;
        w.d = p.c * local.b + p.d * local.d;
        // The bone's position is a point in its parent's space. Under a parent at (10, 0) turned
        // by 90 degrees, a child at (5, 0) ends up at (10, 5).
        w.x = p.a * b.x + p.b * b.y + p.x;
        w.y = p.c * b.x + p.d * b.y + p.y;
        b.world = w;
    }
}

const Pose::BoneState* Pose::findBone(const std::string& name) const {
    for (const BoneState& b : bones_)
        if (b.name == name) return &b;
    return nullptr;
}

const Json* Pose::findAttachment(const std::string& slot, const std::string& name) const {
    const Json* found = nullptr;
    auto skins = doc_.find("skins");
    if (skins == doc_.end() || !skins->is_array()) return nullptr;
    for (const Json& s : *skins) {
        std::string skin = str(s, "name");
        if (skin != "default" && skin != skin_) continue;
        auto atts = s.find("attachments");
        if (atts == s.end() || !atts->contains(slot) || !(*atts)[slot].contains(name)) continue;
        found = &(*atts)[slot][name];
        // A default match is only remembered, since the chosen skin may come later in the list.
        if (skin != "default") return found;  // the chosen skin wins over the default
    }
    return found;
}

// The result follows slot order, and since render() paints it from first to last, later slots
// cover earlier ones.
std::vector<Pose::Visible> Pose::visible() const {
    std::vector<Visible> out;
    for (const SlotState& s : slots_) {
        if (s.attachment.empty() || s.bone < 0) continue;
        const Json* att = findAttachment(s.name, s.attachment);
        if (!att) continue;
        const std::string type = att->contains("type") ? str(*att, "type") : "region";
        if (type != "region" && type != "mesh" && type != "linkedmesh") continue;  // nothing to draw
        Visible v;
        v.slot = s.name;
        v.attachment = s.attachment;
        // An attachment may name its picture separately, so several attachments can share one
        // atlas region.
        v.region = att->contains("path") ? str(*att, "path") : s.attachment;
        if (type != "region") {
            // A linked mesh takes its parent's shape (from the skin it names) with its own picture.
            const Json* shape = att;
            if (type == "linkedmesh") {
                std::string parentSkin = att->contains("skin") ? str(*att, "skin") : "default";
                shape = attachmentIn(parentSkin, s.name, str(*att, "parent"));
                if (!shape) continue;
            }
            v.mesh = true;
            v.alpha = hexByte(s.color, 6);
            v.uvs = numbers(*shape, "uvs");
            for (double t : numbers(*shape, "triangles")) v.triangles.push_back(int(t));
            std::vector<double> local = numbers(*shape, "vertices");
            // The sizes differ when the slot has no deform, or has one made for a mesh of another
            // size; the plain vertices are used then.
            const bool deformed = s.deform.size() == local.size();
            const size_t count = v.uvs.size() / 2;
            // The two layouts are told apart by length alone. A plain list has two numbers per
            // vertex, just like the texture points, while a vertex tied to one bone already takes
            // five.
            if (local.size() == v.uvs.size()) {
                // Plain: x, y in the slot's bone.
                const Affine& bone = bones_[static_cast<size_t>(s.bone)].world;
                for (size_t i = 0; i < count; ++i) {
                    double x = local[2 * i] + (deformed ? s.deform[2 * i] : 0), y = local[2 * i + 1] + (deformed ? s.deform[2 * i + 1] : 0);
                    double wx, wy;
                    bone.apply(x, y, wx, wy);
                    v.vertices.push_back(wx);
                    v.vertices.push_back(wy);
                }
            } else {
                // Weighted: per vertex a bone count, then bone, x, y, weight for each; a deform
                // moves each bone's x, y.
                size_t at = 0, entry = 0;
                for (size_t i = 0; i < count && at < local.size(); ++i) {
                    int n = int(local[at++]);
                    double wx = 0, wy = 0;
                    // The entry counter runs on across vertices, since a deform's x, y pairs are
                    // numbered by bone influence: the third influence in the mesh uses offsets 4
                    // and 5. Checking at + 3 stops a list that breaks off in the middle of a
                    // group.
                    for (int b = 0; b < n && at + 3 < local.size(); ++b, ++entry) {
                        size_t bone = size_t(local[at]);
                        double x = local[at + 1], y = local[at + 2], w = local[at + 3];
                        at += 4;
                        if (deformed && 2 * entry + 1 < s.deform.size()) {
                            x += s.deform[2 * entry];
                            y += s.deform[2 * entry + 1];
                        }
                        // An unknown bone adds nothing, but the position has already moved on and
                        // the loop still counts the entry, so later offsets stay matched.
                        if (bone >= bones_.size()) continue;
                        double bx, by;
                        bones_[bone].world.apply(x, y, bx, by);
                        // Each bone places the vertex by its own matrix and the weights mix the
                        // results: x 10 at weight 0.75 and x 20 at 0.25 give 12.5. The weights are
                        // used as given, so they should sum to 1.
                        wx += bx * w;
                        wy += by * w;
                    }
                    v.vertices.push_back(wx);
                    v.vertices.push_back(wy);
                }
            }
            if (v.vertices.size() != v.uvs.size()) continue;  // a broken list: not drawn
            out.push_back(std::move(v));
            continue;
        }
        v.width = num(*att, "width", 0);
        v.height = num(*att, "height", 0);
        v.alpha = hexByte(s.color, 6);
        double r = num(*att, "rotation", 0) * kDeg, sx = num(*att, "scaleX", 1), sy = num(*att, "scaleY", 1);
        Affine local{std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, num(*att, "x", 0), num(*att, "y", 0)};
        const Affine& p = bones_[static_cast<size_t>(s.bone)].world;
        // The attachment's own placement is applied first and the bone's world matrix after it.
        // Width and height stay out of the matrix, so the rectangle spans half of each on either
        // side of its centre.
        v.transform = {p.a * local.a + p.b * local.c, p.a * local.b + p.b * local.d, p.c * local.a + p.d * local.c,
                       p.c * local.b + p.d * local.d, p.a * local.x + p.b * local.y + p.x, p.c * local.x + p.d * local.y + p.y};
        out.push_back(v);
    }
    return out;
}

Bounds Pose::bounds() const {
    // Starts inside out, so the first point sets all four limits, and x1 still below x0 at the end
    // means nothing was visible.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Visible& v : visible()) {
        if (v.mesh) {
            for (size_t i = 0; i + 1 < v.vertices.size(); i += 2) {
                x0 = std::min(x0, v.vertices[i]);
                y0 = std::min(y0, v.vertices[i + 1]);
                x1 = std::max(x1, v.vertices[i]);
                y1 = std::max(y1, v.vertices[i + 1]);
            }
            continue;
        }
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of the corner number picks left or right and bit 1 bottom or top, so corner 3
            // is the top right. All four are needed because a turned rectangle can have any of
            // them outermost.
            double lx = (corner & 1 ? 0.5 : -0.5) * v.width, ly = (corner & 2 ? 0.5 : -0.5) * v.height, wx, wy;
            v.transform.apply(lx, ly, wx, wy);
            x0 = std::min(x0, wx);
            y0 = std::min(y0, wy);
            x1 = std::max(x1, wx);
            y1 = std::max(y1, wy);
        }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::string> Pose::animationNames() const {
    std::vector<std::string> out;
    auto anims = doc_.find("animations");
    if (anims != doc_.end())
        for (auto it = anims->begin(); it != anims->end(); ++it) out.push_back(it.key());
    return out;
}

// The length is the largest "time" found at any depth, so every kind of timeline counts, including
// those apply() does not use. An unknown name gives 0, which also turns off the wrap for looping.
double Pose::duration(const std::string& animation) const {
    auto anims = doc_.find("animations");
    if (anims == doc_.end() || !anims->contains(animation)) return 0;
    double d = 0;
    std::function<void(const Json&)> walk = [&](const Json& j) {
        if (j.is_object()) {
            if (j.contains("time") && j["time"].is_number()) d = std::max(d, j["time"].get<double>());
            for (auto it = j.begin(); it != j.end(); ++it) walk(it.value());
        } else if (j.is_array()) {
            for (const Json& e : j) walk(e);
        }
    };
    walk((*anims)[animation]);
    return d;
}

void Pose::render(cairo_t* cr, const Atlas& atlas, double originX, double originY, double scale) const {
    for (const Visible& v : visible()) {
        auto it = atlas.regions.find(v.region);
        // A picture missing from the atlas is left out while the rest of the pose is still drawn.
        if (it == atlas.regions.end() || it->second.page < 0 || std::size_t(it->second.page) >= atlas.pages.size()) continue;
        const AtlasRegion& r = it->second;
        if (v.mesh) {
            renderMesh(cr, v, r, atlas.pages[std::size_t(r.page)], originX, originY, scale);
            continue;
        }
        cairo_save(cr);
        // Screen = flipY(origin + scale * world(local)); the region's pixels run y down from its top.
        cairo_matrix_t m;
        const Affine& t = v.transform;
        // The second row is negated to turn y up into y down: with originY 300, scale 2 and a
        // world y of 10, the point lands at 300 - 20 = 280.
        cairo_matrix_init(&m, scale * t.a, -scale * t.c, scale * t.b, -scale * t.d, originX + scale * t.x, originY - scale * t.y);
        cairo_transform(cr, &m);
        // Now in region-local space with y up, centred; flip to the picture's untrimmed frame
        // (y down), then to where its trimmed part sits in it.
        const int ow = r.originalW > 0 ? r.originalW : r.w, oh = r.originalH > 0 ? r.originalH : r.h;
        // From here one unit is one pixel of the untrimmed picture. Sizing by the original and not
        // by the trimmed part keeps trimmed and untrimmed art equally large.
        cairo_scale(cr, v.width / ow, -v.height / oh);
        cairo_translate(cr, -ow / 2.0, -oh / 2.0);
        // The atlas measures offsetY from the bottom, so the top margin is what remains: original
        // height 100, offset 30 and kept height 60 leave 10.
        cairo_translate(cr, r.offsetX, oh - r.offsetY - r.h);
        // Limits painting to the region's own pixels; otherwise its neighbours on the page would
        // be drawn too.
        cairo_rectangle(cr, 0, 0, r.w, r.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, atlas.pages[std::size_t(r.page)], 0, 0);
        // The upright picture's pixel (px, py) is page pixel topLeft + px * right + py * down.
        cairo_matrix_t toPage;
        cairo_matrix_init(&toPage, r.rightX, r.rightY, r.downX, r.downY, r.topLeftX, r.topLeftY);
        // A pattern matrix leads from drawing space to source pixels, so the picture-to-page steps
        // go in as they are, without inverting them.
        cairo_pattern_set_matrix(cairo_get_source(cr), &toPage);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, v.alpha);
        cairo_restore(cr);
    }
}

void Pose::renderMesh(cairo_t* cr, const Visible& v, const AtlasRegion& r, cairo_surface_t* page, double originX,
                      double originY, double scale) const {
    const int ow = r.originalW > 0 ? r.originalW : r.w, oh = r.originalH > 0 ? r.originalH : r.h;
    const size_t count = v.vertices.size() / 2;
    // Each triangle is its own affine piece: the picture is mapped from the triangle's three page
    // points onto its three canvas points and painted inside it.
    for (size_t t = 0; t + 2 < v.triangles.size(); t += 3) {
        double sx[3], sy[3], px[3], py[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int i = v.triangles[t + size_t(k)];
            // One bad index drops its triangle only, and the rest of the mesh is still drawn.
            if (i < 0 || size_t(i) >= count) {
                valid = false;
                break;
            }
            sx[k] = originX + scale * v.vertices[2 * size_t(i)];
            sy[k] = originY - scale * v.vertices[2 * size_t(i) + 1];
            // The upright picture's pixel, then the page's: the region may be trimmed and turned.
            double ux = v.uvs[2 * size_t(i)] * ow - r.offsetX, uy = v.uvs[2 * size_t(i) + 1] * oh - (oh - r.offsetY - r.h);
            // Texture points are fractions of the untrimmed picture, so the trim is taken off
            // first: 0.5 of a width of 64 with offsetX 10 is column 22 of the kept part. The
            // region's steps then carry it to the page.
            px[k] = r.topLeftX + ux * r.rightX + uy * r.downX;
            py[k] = r.topLeftY + ux * r.rightY + uy * r.downY;
        }
        if (!valid) continue;
        const double a = sx[1] - sx[0], b = sx[2] - sx[0], c = sy[1] - sy[0], d = sy[2] - sy[0];
        // This is twice the signed area of the canvas triangle. A mirrored triangle makes it
        // negative, which the mapping handles, so only its size is tested.
        const double det = a * d - b * c;
        if (std::fabs(det) < 0.1) continue;  // under a twentieth of a pixel: nothing to see
        // Canvas -> page: P * S^-1, where S and P hold the triangles' edge vectors.
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        const double e = px[1] - px[0], f = px[2] - px[0], g = py[1] - py[0], h = py[2] - py[0];
        const double xx = e * ia + f * ic, xy = e * ib + f * id, yx = g * ia + h * ic, yy = g * ib + h * id;
        cairo_matrix_t toPage;
        // The shift is chosen so that the first canvas corner falls exactly on the first page
        // corner. For canvas (0,0), (20,0), (0,20) and page (5,5), (15,5), (5,15), xx is 0.5 and
        // the shift 5, so canvas x 10 reads page x 10.
        cairo_matrix_init(&toPage, xx, yx, xy, yy, px[0] - (xx * sx[0] + xy * sy[0]), py[0] - (yx * sx[0] + yy * sy[0]));
        // A triangle squeezed to a line in the picture (two equal texture points) maps nothing:
        // cairo refuses a matrix it cannot invert, and stops drawing altogether after one.
        cairo_matrix_t check = toPage;
        // A triangle drawn far thinner than its picture needs a matrix cairo's fixed-point
        // pattern sampling cannot hold, which puts the whole picture in an error state.
        const double most = std::max({std::fabs(xx), std::fabs(xy), std::fabs(yx), std::fabs(yy)});
        // The inversion is tried on a copy because cairo_matrix_invert() overwrites its argument,
        // and the pattern needs the matrix as it was.
        if (!std::isfinite(most) || most > 1e4 || cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) continue;
        cairo_save(cr);
        // Whole pixels to one triangle or its neighbour (no antialiasing on the cut): shared edges
        // leave no seam and are not painted twice. The hull's own edge is where the picture is
        // usually clear already.
        cairo_new_path(cr);
        cairo_move_to(cr, sx[0], sy[0]);
        cairo_line_to(cr, sx[1], sy[1]);
        cairo_line_to(cr, sx[2], sy[2]);
        cairo_close_path(cr);
        // This has to be set before the clip, which takes its edge quality from it; the restore
        // below brings the caller's setting back.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(cr);
        cairo_set_source_surface(cr, page, 0, 0);
        cairo_pattern_set_matrix(cairo_get_source(cr), &toPage);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, v.alpha);
        cairo_restore(cr);
    }
}

}  // namespace artkit::spine
