/*
 * Appends indexed triangles to a graphic's mesh; indices are offset by the vertices already
 * present.
 */
#include "engine/ui/UiMesh.h"

namespace tt {

void UiMesh::AddQuad(const Rect& p, const Rect& uv) {
    if (p.w <= 0 || p.h <= 0) return;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{p.x, p.y}, {uv.x, uv.y + uv.h}});
    vertices.push_back({{p.x + p.w, p.y}, {uv.x + uv.w, uv.y + uv.h}});
    vertices.push_back({{p.x + p.w, p.y + p.h}, {uv.x + uv.w, uv.y}});
    vertices.push_back({{p.x, p.y + p.h}, {uv.x, uv.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddFan(int first) {
    const int last = static_cast<int>(vertices.size()) - 1;
    // Five vertices with first = 0 give (0,1,2), (0,2,3), (0,3,4); the last is not joined back to
    // vertex 1.
    for (int i = first + 1; i < last; ++i) indices.insert(indices.end(), {first, i, i + 1});
}

}  // namespace tt
