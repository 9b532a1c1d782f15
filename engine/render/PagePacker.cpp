/*
 * Hands out rectangles of a page by best area fit and takes them back. The constructor seeds the
 * free list with the whole page; place() swaps one free box for at most two leftovers, and free()
 * returns boxes to that list.
 */
#include "engine/render/PagePacker.h"

#include <algorithm>

namespace eng {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) { free_.push_back({0, 0, width, height}); }

bool PagePacker::place(int w, int h, Box& at) {
    if (w <= 0 || h <= 0) return false;
    // An index of free_.size() means that no fit has been found yet.
    std::size_t best = free_.size();
    long long bestLeft = 0;
    for (std::size_t i = 0; i < free_.size(); ++i) {
        const Box& f = free_[i];
        if (f.w < w || f.h < h) continue;
        long long left = (long long)f.w * f.h - (long long)w * h;
        if (best == free_.size() || left < bestLeft) {
            best = i;
            bestLeft = left;
        }
    }
    if (best == free_.size()) return false;
    Box f = free_[best];
    free_.erase(free_.begin() + std::ptrdiff_t(best));
    at = {f.x, f.y, w, h};
    ++placed_;
    // What is left is an L: cut it along whichever line keeps the bigger of the two parts bigger.
    const int rightW = f.w - w, belowH = f.h - h;
    Box right, below;
    // On an empty 100 x 100 page, placing 30 x 20 compares 70 x 100 = 7000 with 100 x 80 = 8000,
    // so `below` takes the full width and `right` is 70 x 20.
    if ((long long)rightW * f.h > (long long)f.w * belowH) {
        right = {f.x + w, f.y, rightW, f.h};
        below = {f.x, f.y + h, w, belowH};
    } else {
        right = {f.x + w, f.y, rightW, h};
        below = {f.x, f.y + h, f.w, belowH};
    }
    if (right.w > 0 && right.h > 0) free_.push_back(right);
    if (below.w > 0 && below.h > 0) free_.push_back(below);
    return true;
}

void PagePacker::free(const Box& box) {
    if (placed_ == 0) return;
    if (--placed_ == 0) {
        free_.assign(1, {0, 0, width_, height_});
        return;
    }
    free_.push_back(box);
}

} // namespace eng
