#pragma once

#include <optional>
#include <vector>

namespace platform::gl {

// Places rectangles on square pages in rows ("shelves"), each with a margin all round that no
// other rectangle's margin overlaps. Space given back is used again once its page is empty.
class ShelfPacker {
public:
    struct Place {
        int page = 0;
        int x = 0;  // the rectangle's top-left corner on the page, inside its margin
        int y = 0;
    };

    ShelfPacker(int pageSide, int margin) : side(pageSide), margin(margin) {}

    // Null when the rectangle with its margins is larger than a page.
    std::optional<Place> Add(int width, int height);
    void Remove(const Place& place);
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;  // width taken from the left
    };
    struct Page {
        std::vector<Shelf> shelves;
        int live = 0;
    };

    std::optional<Place> AddToPage(int pageIndex, int wide, int high);

    int side;
    int margin;
    std::vector<Page> pages;
};

}  // namespace platform::gl
