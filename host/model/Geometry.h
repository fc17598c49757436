// Points and rectangles in document points, the vertical axis growing upwards.
#pragma once

#include <algorithm>

namespace host::model {

struct Point {
    double h = 0;
    double v = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The host's order: left, top, right, bottom; top >= bottom for a normalised rectangle.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect RectAround(Point p) { return {p.h, p.v, p.h, p.v}; }

inline void Include(Rect& r, Point p) {
    r.left = std::min(r.left, p.h);
    r.right = std::max(r.right, p.h);
    r.bottom = std::min(r.bottom, p.v);
    r.top = std::max(r.top, p.v);
}

inline Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

inline bool Contains(const Rect& r, Point p) {
    return p.h >= r.left && p.h <= r.right && p.v >= r.bottom && p.v <= r.top;
}

}  // namespace host::model
