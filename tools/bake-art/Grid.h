#pragma once
// Positions in a picture or mask kept row by row in one vector, with int coordinates as the drawing
// code uses them; both sizes and coordinates are never negative.
#include <cstddef>

namespace tt::art {

// Position of cell (x, y) in a grid `width` cells wide.
inline std::size_t GridIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Number of cells of a grid `width` by `height`.
inline std::size_t GridSize(int width, int height) {
    return GridIndex(0, height, width);
}

}  // namespace tt::art
