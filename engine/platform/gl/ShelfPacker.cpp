#include "platform/gl/ShelfPacker.h"

namespace platform::gl {

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height)
{
    const int wide = width + 2 * margin;
    const int high = height + 2 * margin;
    if (width <= 0 || height <= 0 || wide > side || high > side)
        return std::nullopt;
    for (int page = 0; page < PageCount(); ++page)
        if (const std::optional<Place> place = AddToPage(page, wide, high))
            return place;
    pages.emplace_back();
    return AddToPage(PageCount() - 1, wide, high);
}

// On the lowest shelf it fits, one no more than half as tall again as the rectangle so that small
// pictures do not fill tall shelves; otherwise on a new shelf below the others.
std::optional<ShelfPacker::Place> ShelfPacker::AddToPage(int pageIndex, int wide, int high)
{
    Page& page = pages[static_cast<size_t>(pageIndex)];
    if (page.live == 0)
        page.shelves.clear();
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= high && shelf.height <= high + high / 2 && side - shelf.used >= wide) {
            const Place place{pageIndex, shelf.used + margin, shelf.top + margin};
            shelf.used += wide;
            ++page.live;
            return place;
        }
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().top + page.shelves.back().height;
    if (side - top < high)
        return std::nullopt;
    page.shelves.push_back({top, high, wide});
    ++page.live;
    return Place{pageIndex, margin, top + margin};
}

void ShelfPacker::Remove(const Place& place)
{
    if (place.page >= 0 && place.page < PageCount() && pages[static_cast<size_t>(place.page)].live > 0)
        --pages[static_cast<size_t>(place.page)].live;
}

}  // namespace platform::gl
