#include "platform/gl/ScreenArea.h"

#include <array>
#include <cmath>

namespace platform::gl {

namespace {

struct Point {
    double x;
    double y;
};

// A quad cut by the four edges of the frame has eight corners at most.
struct Polygon {
    std::array<Point, 8> points{};
    size_t size = 0;
    void push_back(const Point& point) { points[size++] = point; }
};

// The part of the polygon on the inner side of one edge of the frame (Sutherland-Hodgman).
template <typename Inside, typename Cross>
void ClipTo(Polygon& polygon, Inside inside, Cross cross)
{
    Polygon kept;
    for (size_t i = 0; i < polygon.size; ++i) {
        const Point& from = polygon.points[i];
        const Point& to = polygon.points[(i + 1) % polygon.size];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to))
            kept.push_back(cross(from, to));
    }
    polygon = kept;
}

Point Crossing(const Point& a, const Point& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

double ScreenArea(const Quad& quad, const ViewTransform& view)
{
    // As the view places it: about the frame's centre turned and zoomed, after the shift.
    const double centreX = view.width / 2;
    const double centreY = view.height / 2;
    const double turn = view.angle * 3.14159265358979 / 180.0;
    const double cosine = std::cos(turn) * view.zoom;
    const double sine = std::sin(turn) * view.zoom;
    Polygon polygon;
    for (const Vertex& corner : quad.corners) {
        const double x = corner.x + view.offsetX - centreX;
        const double y = corner.y + view.offsetY - centreY;
        polygon.push_back({centreX + x * cosine - y * sine, centreY + x * sine + y * cosine});
    }
    const double right = view.width;
    const double top = view.height;
    ClipTo(polygon, [](const Point& p) { return p.x >= 0.0; },
           [](const Point& a, const Point& b) { return Crossing(a, b, a.x / (a.x - b.x)); });
    ClipTo(polygon, [&](const Point& p) { return p.x <= right; },
           [&](const Point& a, const Point& b) { return Crossing(a, b, (a.x - right) / (a.x - b.x)); });
    ClipTo(polygon, [](const Point& p) { return p.y >= 0.0; },
           [](const Point& a, const Point& b) { return Crossing(a, b, a.y / (a.y - b.y)); });
    ClipTo(polygon, [&](const Point& p) { return p.y <= top; },
           [&](const Point& a, const Point& b) { return Crossing(a, b, (a.y - top) / (a.y - b.y)); });
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size; ++i) {
        const Point& a = polygon.points[i];
        const Point& b = polygon.points[(i + 1) % polygon.size];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace platform::gl
