#pragma once

#include <vector>

namespace eng {

// Places rectangles on a page of fixed size and takes them back: a free list of rectangles, each
// placement cut from the free one it fits best (least area left over), the rest split in two so
// the larger part stays as large as it can. Freed rectangles go back on the list as they are; a
// page emptied is whole again.
class PagePacker {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    PagePacker(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Finds room for `w` x `h`; false (and `at` untouched) when there is none.
    bool place(int w, int h, Box& at);
    // Gives back a box `place` returned.
    void free(const Box& box);
    bool empty() const { return placed_ == 0; }

private:
    int width_, height_;
    int placed_ = 0;
    std::vector<Box> free_;
};

} // namespace eng
