#pragma once
// Triangles of one graphic in its own rectangle's space (units, y up) with texture coordinates
// (fractions of the texture, y down).
#include "engine/core/Math.h"

#include <vector>

namespace tt {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // `uv` is (u, v) of the top-left corner and the extent; the rectangle's top edge gets v = uv.y.
    void AddQuad(const Rect& position, const Rect& uv);
    // A fan around vertices[first], over the vertices added after it.
    void AddFan(int first);
};

}  // namespace tt
