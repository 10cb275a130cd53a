#include "engine/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tt {
namespace {

float Area(const UiMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto corner = [&mesh](std::size_t k) {
            return mesh.vertices[static_cast<std::size_t>(mesh.indices[k])].position;
        };
        const Vec2 a = corner(i), b = corner(i + 1), c = corner(i + 2);
        area += (b - a).Cross(c - a) / 2;  // counter-clockwise triangles count positive
    }
    return area;
}

const Rect kUnitUv{0, 0, 1, 1};

TEST(UiImageMesh, SlicedCornersKeepTheirSize) {
    UiMesh mesh;
    // A 40x40 sprite with 10-pixel borders on a 200x100 rectangle, one unit per pixel.
    ImageMesh::Sliced(mesh, {0, 0, 200, 100}, kUnitUv, {40, 40}, {10, 10, 10, 10}, 1.0f, true);
    ASSERT_EQ(mesh.vertices.size(), 36u);
    // The bottom-left quad: 10x10 units showing the sprite's bottom-left 10x10 pixels.
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{0, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{10, 10}));
    EXPECT_EQ(mesh.vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vec2{0.25f, 0.75f}));
    // The top-right quad.
    EXPECT_EQ(mesh.vertices[32].position, (Vec2{190, 90}));
    EXPECT_EQ(mesh.vertices[34].position, (Vec2{200, 100}));
    EXPECT_EQ(mesh.vertices[34].uv, (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100);

    UiMesh hollow;
    ImageMesh::Sliced(hollow, {0, 0, 200, 100}, kUnitUv, {40, 40}, {10, 10, 10, 10}, 1.0f, false);
    EXPECT_FLOAT_EQ(Area(hollow), 200 * 100 - 180 * 80);

    // Smaller than its borders: they shrink evenly and nothing turns inside out.
    UiMesh small;
    ImageMesh::Sliced(small, {0, 0, 10, 100}, kUnitUv, {40, 40}, {10, 10, 10, 10}, 1.0f, true);
    EXPECT_EQ(small.vertices[2].position, (Vec2{5, 10}));
    EXPECT_FLOAT_EQ(Area(small), 10 * 100);
}

TEST(UiImageMesh, LinearFillsShowTheRightPart) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect expected;
        Vec2 uvTopLeft;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0, 0, 75, 40}, {0, 0}},
        {FillMethod::Horizontal, 1, {25, 0, 75, 40}, {0.25f, 0}},
        {FillMethod::Vertical, 0, {0, 0, 100, 30}, {0, 0.25f}},
        {FillMethod::Vertical, 1, {0, 10, 100, 30}, {0, 0}},
    };
    for (const Case& c : cases) {
        UiMesh mesh;
        ImageMesh::Filled(mesh, {0, 0, 100, 40}, kUnitUv, c.method, c.origin, 0.75f, true);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        EXPECT_EQ(mesh.vertices[0].position, c.expected.Min());
        EXPECT_EQ(mesh.vertices[2].position, c.expected.Max());
        EXPECT_EQ(mesh.vertices[3].uv, c.uvTopLeft);
    }
    UiMesh none;
    ImageMesh::Filled(none, {0, 0, 100, 40}, kUnitUv, FillMethod::Horizontal, 0, 0.0f, true);
    EXPECT_TRUE(none.vertices.empty());
}

TEST(UiImageMesh, RadialFillCoversItsShareOfTheRectangle) {
    const Rect rect{10, 20, 100, 60};
    for (FillOrigin origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 0.99f, 1.0f}) {
                UiMesh mesh;
                ImageMesh::Filled(mesh, rect, kUnitUv, FillMethod::Radial360, origin, amount, clockwise);
                // A sector of a rectangle through its centre covers the share of the perimeter angle,
                // not of the area; but each half-turn from an edge midpoint covers half the area.
                const float area = std::abs(Area(mesh));
                if (amount == 0.25f || amount == 0.5f || amount == 1.0f) {
                    EXPECT_NEAR(area, rect.w * rect.h * amount, 0.5f) << origin << " " << amount;
                }
                EXPECT_GT(area, 0.0f);
                EXPECT_LE(area, rect.w * rect.h + 0.5f);
                for (const UiVertex& v : mesh.vertices) {
                    EXPECT_GE(v.position.x, rect.x - 1e-3f);
                    EXPECT_LE(v.position.x, rect.XMax() + 1e-3f);
                    EXPECT_GE(v.position.y, rect.y - 1e-3f);
                    EXPECT_LE(v.position.y, rect.YMax() + 1e-3f);
                }
            }
    // From the top, clockwise: a quarter covers the upper right quarter of the area.
    UiMesh quarter;
    ImageMesh::Filled(quarter, {0, 0, 100, 100}, kUnitUv, FillMethod::Radial360, 2, 0.25f, true);
    for (const UiVertex& v : quarter.vertices) {
        EXPECT_GE(v.position.x, 50 - 1e-3f);
        EXPECT_GE(v.position.y, 50 - 1e-3f);
    }
}

TEST(UiImageMesh, PreserveAspectFitsInsideByThePivot) {
    struct Case {
        Rect rect;
        Vec2 sprite, pivot;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}, {50, 0, 100, 100}},
        {{0, 0, 200, 100}, {50, 50}, {0, 0}, {0, 0, 100, 100}},
        {{0, 0, 100, 200}, {100, 50}, {0.5f, 1}, {0, 150, 100, 50}},
        {{0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}, {0, 0, 100, 100}},  // no sprite: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(ImageMesh::PreserveAspect(c.rect, c.sprite, c.pivot), c.expected);
}

}  // namespace
}  // namespace tt
