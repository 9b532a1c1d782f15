#include "skeletons/Rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
constexpr double kDeg = M_PI / 180.0;
// Room around a part's box so a painting that strays outside it is never cut; the canvas is
// cropped to the painted pixels afterwards.
constexpr double kMargin = 60;
}  // namespace

double Rig::worldRotationOf(const std::string& bone) const {
    auto it = world_.find(bone);
    return it == world_.end() ? 0 : it->second.rot;
}

void Rig::bone(const std::string& name, const std::string& parent, double wx, double wy, double worldRotation, double length) {
    World w{wx, wy, worldRotation};
    artkit::spine::Bone b{name, parent};
    b.length = length;
    if (parent.empty()) {
        b.x = wx;
        b.y = wy;
        b.rotation = worldRotation;
    } else {
        auto it = world_.find(parent);
        if (it == world_.end()) std::fprintf(stderr, "artgen: %s: bone %s before its parent %s\n", name_.c_str(), name.c_str(), parent.c_str());
        World p = it == world_.end() ? World{} : it->second;
        double dx = wx - p.x, dy = wy - p.y, r = -p.rot * kDeg;
        b.x = dx * std::cos(r) - dy * std::sin(r);
        b.y = dx * std::sin(r) + dy * std::cos(r);
        b.rotation = worldRotation - p.rot;
    }
    world_[name] = w;
    skeleton_.bone(b);
}

void Rig::slot(const std::string& slot, const std::string& bone, const std::string& setupAttachment) {
    if (slots_.count(slot)) return;
    slots_[slot] = true;
    skeleton_.slot({slot, bone, setupAttachment});
}

void Rig::part(const std::string& slotName, const std::string& boneName, Box box, const Painter& paint, const std::string& skin,
               const std::string& attachment, bool shown) {
    std::string att = attachment.empty() ? slotName : attachment;
    if (!slots_.count(slotName)) slot(slotName, boneName, shown ? att : "");

    double x0 = std::floor(box.x0 - kMargin), y0 = std::floor(box.y0 - kMargin);
    double x1 = std::ceil(box.x1 + kMargin), y1 = std::ceil(box.y1 + kMargin);
    int w = int(x1 - x0), h = int(y1 - y0);
    artkit::Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, -x0, y1);
    cairo_scale(cr, 1, -1);
    paint(canvas);
    cairo_restore(cr);

    // Keep only the painted pixels (and a pixel around them), so the region's quad, and with it
    // the skeleton's bounding box the game hit-tests, hugs the drawing.
    artkit::Canvas::Box keep = canvas.opaqueBounds();
    if (keep.w > 0) {
        int kx = std::max(0, keep.x - 1), ky = std::max(0, keep.y - 1);
        int kw = std::min(w - kx, keep.w + 2), kh = std::min(h - ky, keep.h + 2);
        artkit::Canvas cropped(kw, kh);
        cropped.blit(canvas, -kx, -ky);
        canvas = std::move(cropped);
        x0 += kx;
        y1 -= ky;
        x1 = x0 + kw;
        y0 = y1 - kh;
        w = kw;
        h = kh;
    }

    // One atlas region per picture: the skin's name keeps pictures of different skins apart.
    std::string region = skin == "default" ? slotName + (att == slotName ? "" : "_" + att) : skin + "_" + slotName + (att == slotName ? "" : "_" + att);
    sheet_.add(region, std::move(canvas), false);

    auto it = world_.find(boneName);
    World b = it == world_.end() ? World{} : it->second;
    double cx = (x0 + x1) / 2 - b.x, cy = (y0 + y1) / 2 - b.y, r = -b.rot * kDeg;
    artkit::spine::Region reg;
    reg.skin = skin;
    reg.slot = slotName;
    reg.attachment = att;
    reg.path = region == att ? "" : region;
    reg.x = cx * std::cos(r) - cy * std::sin(r);
    reg.y = cx * std::sin(r) + cy * std::cos(r);
    reg.rotation = -b.rot;
    reg.width = w;
    reg.height = h;
    skeleton_.region(reg);
}

bool Rig::write(const std::string& dir) { return artkit::spine::writeSkeleton(dir, name_, skeleton_, sheet_); }

}  // namespace artgen
