#ifndef TESTS_SUPPORT_E2E_GEOMETRY_H
#define TESTS_SUPPORT_E2E_GEOMETRY_H

#include <ostream>

namespace e2e {

struct Point {
    int x = 0;
    int y = 0;
};

// A rectangle in pixels; `x`, `y` is the top-left corner, as X and
// screenshots count (rows from the top).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
};

inline bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(Point a, Point b)
{
    return !(a == b);
}
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline std::ostream& operator<<(std::ostream& out, Point p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

} // namespace e2e

#endif
