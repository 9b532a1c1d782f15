// UI layouts (our JSON widget trees, stored as .csb or .json): the widgets as the layout reader
// builds them, the animations, and the pictures they name. A picture file that is missing, or a
// sheet frame that none of the game's preloaded sheets holds, fails the inspection.
#include "Inspectors.h"
#include "ValueJson.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <set>

namespace {

// The sheets the game loads before any screen that shows sheet frames.
const char* const kPreloadedSheets[] = {"inFram.plist", "inFram_eff.plist"};

// A .csb is taken on its extension alone. Other kinds of file share .json, so there the quoted
// marker must appear somewhere in the text; this is a plain search, the JSON is not parsed.
bool acceptsLayout(const std::string& path, const std::string& text) {
    if (content::hasExtension(path, ".csb")) return true;
    return content::hasExtension(path, ".json") && text.find("\"zombie-layout\"") != std::string::npos;
}

// Gathers everything in one depth-first pass: a parent's entry comes before those of its children.
// The two sets drop repeated picture names and keep them sorted, so inspectLayout checks each name
// once and reports them in a stable order.
struct Walk {
    nlohmann::json widgets = nlohmann::json::array();
    std::set<std::string> files, frames;

    void picture(const eng::PictureSource& p) {
        // An empty source names no picture; let through, its name would be looked up later and
        // could fail the inspection.
        if (p.empty()) return;
        (p.kind == eng::PictureSource::Kind::File ? files : frames).insert(p.name);
    }

    void widget(eng::Node* node, const std::string& parentPath) {
        auto* w = dynamic_cast<eng::Widget*>(node);
        std::string path = parentPath;
        // A plain node or an unnamed widget gets no entry and adds nothing to the path, yet its
        // children are still walked. With "a" holding an unnamed widget that holds "b", the path
        // of "b" is "a/b".
        if (w && !w->name().empty()) {
            path = parentPath.empty() ? w->name() : parentPath + "/" + w->name();
            nlohmann::json entry = {{"name", w->name()},
                                    {"type", w->widgetType()},
                                    {"path", path},
                                    {"position", content::toJson(w->position())},
                                    {"size", content::toJson(w->contentSize())}};
            // Only the unusual state is written: a missing "visible" means visible, a missing
            // "touchEnabled" means no touch.
            if (!w->isVisible()) entry["visible"] = false;
            if (w->isTouchEnabled()) entry["touchEnabled"] = true;
            // These casts are separate tests, not an else chain, so a widget that is several of
            // these classes adds the fields of each.
            if (auto* b = dynamic_cast<eng::Button*>(w)) {
                if (!b->titleText().empty()) entry["title"] = b->titleText();
                picture(b->normalPicture());
            }
            if (auto* t = dynamic_cast<eng::Text*>(w)) entry["text"] = t->string();
            if (auto* i = dynamic_cast<eng::ImageView*>(w)) picture(i->picture());
            if (auto* l = dynamic_cast<eng::LoadingBar*>(w)) {
                entry["percent"] = l->percent();
                picture(l->picture());
            }
            if (auto* s = dynamic_cast<eng::ScrollView*>(w)) entry["innerSize"] = content::toJson(s->innerContainerSize());
            if (auto* p = dynamic_cast<eng::Layout*>(w)) picture(p->backgroundImage());
            widgets.push_back(std::move(entry));
        }
        for (const auto& child : node->children()) widget(child.get(), path);
    }
};

bool inspectLayout(const std::string& path, nlohmann::json& out, std::string& error) {
    eng::Director& d = eng::Director::get();
    eng::LayoutReader& reader = eng::LayoutReader::get();
    // Must come before the load, so that the tree is built from the file and not from something
    // the reader kept.
    reader.purgeCache();
    eng::RefPtr<eng::Widget> root = reader.load(path);
    if (!root) {
        error = reader.lastError();
        return false;
    }
    Walk walk;
    walk.widget(root.get(), "");
    out["root"] = root->name();
    // The count has to be taken before the next line moves the array away.
    out["widgetCount"] = walk.widgets.size();
    out["widgets"] = std::move(walk.widgets);

    nlohmann::json animations = nlohmann::json::array();
    if (eng::LayoutAnimation* a = root->layoutAnimation()) {
        // Indexed by the number of the track's property, so the order must match that enum; a
        // property added there needs its name here too.
        static const char* const kProperties[] = {"position", "scale", "rotation", "opacity", "visible"};
        for (const eng::AnimationClip& clip : a->clips()) {
            nlohmann::json tracks = nlohmann::json::array();
            for (const eng::AnimationTrack& t : clip.tracks)
                tracks.push_back({{"widget", t.widget}, {"property", kProperties[int(t.property)]}, {"keys", t.keys.size()}});
            animations.push_back({{"name", clip.name}, {"length", clip.length}, {"tracks", std::move(tracks)}});
        }
    }
    out["animations"] = std::move(animations);

    // By now `out` already holds the widgets and animations; "pictures" and "frames" are added
    // only once both checks pass.
    for (const std::string& f : walk.files)
        if (!d.resources().exists(f)) {
            error = path + ": picture \"" + f + "\" is not under the content folder";
            return false;
        }
    // If either sheet is absent or does not load, the frame check below is skipped, since a frame
    // not found might belong to that sheet.
    bool sheetsLoaded = true;
    for (const char* sheet : kPreloadedSheets)
        if (!d.resources().exists(sheet) || !d.spriteFrameCache().addSpriteFramesWithFile(sheet)) sheetsLoaded = false;
    for (const std::string& f : walk.frames)
        if (sheetsLoaded && !d.spriteFrameCache().getSpriteFrame(f)) {
            error = path + ": sheet frame \"" + f + "\" is in none of the preloaded sheets";
            return false;
        }
    out["pictures"] = walk.files;
    out["frames"] = walk.frames;
    return true;
}

// Priority 1 beats the default 0. A .json with both this marker and "bones" ties with the skeleton
// reader, and "layout" wins as first in the alphabet.
const content::InspectorRegistrar registrar({"layout", acceptsLayout, inspectLayout, 1});

} // namespace
