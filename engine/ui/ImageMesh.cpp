/*
 * Builds image geometry as quads or a triangle fan appended to a UiMesh, so one mesh can hold
 * several shapes. Rectangles have y pointing up while texture coordinates have y pointing down,
 * and each builder has to flip between them. Sliced and Filled fall back to the plain quad when
 * there are no borders to keep or the circle is full.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tt {
namespace {

// Texture coordinates of a point of `rect`.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 p) {
    // A rectangle without width or height maps to its start rather than dividing by zero.
    const float fx = rect.w != 0 ? (p.x - rect.x) / rect.w : 0.0f;
    const float fy = rect.h != 0 ? (p.y - rect.y) / rect.h : 0.0f;
    // The flip: the top of the rectangle (fy = 1) gets uv.y, the first row of the sprite.
    return {uv.x + fx * uv.w, uv.y + (1.0f - fy) * uv.h};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const Rect& rect, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 d{std::cos(rad), std::sin(rad)};
    const float hw = rect.w / 2, hh = rect.h / 2;
    // Distance along the ray to the vertical sides; a ray parallel to them gets a huge value so
    // that the other axis wins the minimum. In a 200 by 100 rectangle at 45 degrees, tx is about
    // 141 and ty about 71, so the ray leaves through the top, 50 right of and 50 above the centre.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    return rect.Center() + d * std::min(tx, ty);
}

}  // namespace

void ImageMesh::Simple(UiMesh& mesh, const Rect& rect, const Rect& uv) {
    mesh.AddQuad(rect, uv);
}

void ImageMesh::Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vec2 spritePixels,
                       const SliceBorder& border, float unitsPerPixel, bool fillCenter) {
    if (border.Empty() || spritePixels.x <= 0 || spritePixels.y <= 0) {
        Simple(mesh, rect, uv);
        return;
    }
    float l = border.left * unitsPerPixel, r = border.right * unitsPerPixel;
    float b = border.bottom * unitsPerPixel, t = border.top * unitsPerPixel;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves a middle
    // column of no width instead of overlapping corners.
    if (l + r > rect.w && l + r > 0) {
        const float k = rect.w / (l + r);
        l *= k, r *= k;
    }
    if (b + t > rect.h && b + t > 0) {
        const float k = rect.h / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.XMax() - r, rect.XMax()};
    // Rows run from bottom to top, so vs below has to run from the largest v to the smallest.
    const float ys[4] = {rect.y, rect.y + b, rect.YMax() - t, rect.YMax()};
    // Texture coordinates, y down: the bottom row of the rectangle is the last row of the sprite.
    const float us[4] = {uv.x, uv.x + uv.w * border.left / spritePixels.x,
                         uv.x + uv.w * (1 - border.right / spritePixels.x), uv.x + uv.w};
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h * (1 - border.bottom / spritePixels.y),
                         uv.y + uv.h * border.top / spritePixels.y, uv.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const Rect p{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // vs falls as the row rises, so the upper line is the origin and the height stays
            // positive.
            const Rect q{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            mesh.AddQuad(p, q);
        }
}

void ImageMesh::Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, FillOrigin origin,
                       float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.w <= 0 || rect.h <= 0) return;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect part = rect;
        if (method == FillMethod::Horizontal) {
            part.w = rect.w * amount;
            if (origin == 1) part.x = rect.XMax() - part.w;
        } else {
            part.h = rect.h * amount;
            if (origin == 1) part.y = rect.YMax() - part.h;
        }
        // Texture coordinates are cut along with the shape, so a bar uncovers the picture instead
        // of squeezing it. a is the bottom left and c the top right, hence c.y as the origin.
        const Vec2 a = UvAt(rect, uv, part.Min()), c = UvAt(rect, uv, part.Max());
        mesh.AddQuad(part, Rect{a.x, c.y, c.x - a.x, a.y - c.y});
        return;
    }
    if (amount >= 1.0f) {
        Simple(mesh, rect, uv);
        return;
    }
    // Start angles in degrees, anticlockwise from the right, indexed by origin: bottom, right,
    // top, left.
    constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    // The corners the sweep passes, by how far along the sweep they lie.
    std::vector<float> along{0.0f};
    const float hw = rect.w / 2, hh = rect.h / 2;
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        const float deg = std::atan2(corner.y, corner.x) * 180.0f / std::numbers::pi_v<float>;
        // Distance from the start to the corner in the direction of the sweep. From the top (90)
        // clockwise, a corner at 45 gives 45 + 720, which wraps to 45. Adding 720 keeps the value
        // positive, because fmod keeps the sign of its input.
        const float off = std::fmod((deg - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) along.push_back(off);
    }
    // The fan needs its rim points in sweep order, while the corners were tested in a fixed order.
    // The sweep's end is larger than all of them and goes last.
    std::sort(along.begin(), along.end());
    along.push_back(sweep);
    // The mesh may already hold vertices, so the fan is told where its own centre lies.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({rect.Center(), UvAt(rect, uv, rect.Center())});
    for (float off : along) {
        const Vec2 p = EdgePoint(rect, start + dir * off);
        mesh.vertices.push_back({p, UvAt(rect, uv, p)});
    }
    mesh.AddFan(centre);
}

Rect ImageMesh::PreserveAspect(const Rect& rect, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.w / rect.h;
    Rect out = rect;
    // A wider sprite keeps the width and loses height; otherwise the height stays. A square sprite
    // in a 200 by 100 rectangle becomes 100 wide, and a pivot of 0.5 moves it 50 to the right.
    if (spriteRatio > rectRatio) {
        out.h = rect.w / spriteRatio;
        out.y = rect.y + (rect.h - out.h) * pivot.y;
    } else {
        out.w = rect.h * spriteRatio;
        out.x = rect.x + (rect.w - out.w) * pivot.x;
    }
    return out;
}

}  // namespace tt
