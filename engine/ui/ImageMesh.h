#pragma once
// The geometry of an image: a plain quad, nine slices (corners keep their size, edges and middle
// stretch), or a fill that shows part of the picture (for bars and radial timers).
#include "engine/ui/UiMesh.h"

#include <cstdint>

namespace tt {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

template <typename T>
class FieldTable;

// Slice borders in sprite pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    static void Describe(FieldTable<SliceBorder>& table);
    bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class ImageMesh {
public:
    static void Simple(UiMesh& mesh, const Rect& rect, const Rect& uv);
    // `spritePixels` is the sprite's size in pixels; `unitsPerPixel` how large a sprite pixel is in
    // the rectangle's units. Borders shrink evenly when the rectangle is smaller than they are.
    static void Sliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vec2 spritePixels,
                       const SliceBorder& border, float unitsPerPixel, bool fillCenter);
    static void Filled(UiMesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, FillOrigin origin,
                       float amount, bool clockwise);
    // The largest rectangle of the sprite's proportions inside `rect`, placed by `pivot`.
    static Rect PreserveAspect(const Rect& rect, Vec2 spriteSize, Vec2 pivot);
};

}  // namespace tt
