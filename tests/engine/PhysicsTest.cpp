/*
 * Places L-shaped colliders in a scene and asks which of them lie under a point. The fixture
 * builds objects with a renderer and a collider, then turns query results into names, so a test
 * compares plain lists in front-to-back order. Covered are concave outlines, transforms, sorting,
 * disabled colliders and outlines taken from a sprite.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {
namespace {

// An L shape (concave): the notch at the top right is outside.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

class PhysicsTest : public EngineFixture {
protected:
    // The renderer is there for its sorting layer and order, which together with z decide where
    // the collider stands in the results.
    PolygonCollider2D& Add(const std::string& name, Vec2 position, int layer, int order, float z = 0) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalZ(z);
        SpriteRenderer& r = o->AddComponent<SpriteRenderer>();
        r.SetSortingLayer(layer);
        r.SetSortingOrder(order);
        PolygonCollider2D& c = o->AddComponent<PolygonCollider2D>();
        c.SetPoints(kL);
        return c;
    }
    // The size of the buffer is the cap: the query fills at most that many slots and returns how
    // many it used, so only the first n pointers are read.
    std::vector<std::string> Hits(Vec2 at, std::size_t cap = 10) {
        std::vector<Collider2D*> results(cap, nullptr);
        const int n = Physics2D::OverlapPointAll(at, results);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(results[static_cast<std::size_t>(i)]->GetGameObject().Name());
        return names;
    }
};

TEST_F(PhysicsTest, ConcaveShapesAnswerOnlyInsideTheirOutline) {
    Add("L", {10, 10}, SortingLayers::kDefault, 0);
    // Less the position (10, 10) this is the local point (0.5, 1.5), left of the notch.
    EXPECT_EQ(Hits({10.5f, 11.5f}), (std::vector<std::string>{"L"}));  // upper arm
    EXPECT_EQ(Hits({11.5f, 10.5f}), (std::vector<std::string>{"L"}));  // foot
    EXPECT_TRUE(Hits({11.5f, 11.5f}).empty());                         // the notch
    EXPECT_TRUE(Hits({9.5f, 10.5f}).empty());
}

TEST_F(PhysicsTest, TransformsMoveTurnAndScaleTheShape) {
    PolygonCollider2D& c = Add("L", {0, 0}, SortingLayers::kDefault, 0);
    // Scaling by 2 and turning by 90 degrees takes a local (x, y) to (-2y, 2x). So (-1, 3) is
    // local (1.5, 0.5), in the foot, and (1, 1) is local (0.5, -0.5), outside.
    c.GetTransform().SetLocalRotation(90);  // the foot now points up along +y
    c.GetTransform().SetLocalScale({2, 2});
    EXPECT_EQ(Hits({-1, 3}), (std::vector<std::string>{"L"}));
    EXPECT_TRUE(Hits({1, 1}).empty());
    // The shape moves 5 along its local x, so local (1.5, 0.5) now corresponds to (-3.5, 0.5) in
    // the outline and misses.
    c.SetOffset({5, 0});  // local offset, before the transform
    EXPECT_TRUE(Hits({-1, 3}).empty());
}

TEST_F(PhysicsTest, ResultsComeFrontMostFirstAndAreCapped) {
    // Added in mixed order, so the result can't just follow creation. The layer decides first
    // ("ui" wins with order -10, "background" loses with 50), then the higher order, then the
    // smaller z.
    Add("default back", {0, 0}, SortingLayers::kDefault, 0, 1);
    Add("ui", {0, 0}, SortingLayers::kUI, -10);
    Add("default order 2", {0, 0}, SortingLayers::kDefault, 2);
    Add("default near", {0, 0}, SortingLayers::kDefault, 0, -1);
    Add("default", {0, 0}, SortingLayers::kDefault, 0);
    Add("background", {0, 0}, SortingLayers::IdOf("Background"), 50);
    EXPECT_EQ(Hits({0.5f, 0.5f}), (std::vector<std::string>{"ui", "default order 2", "default near",
                                                            "default", "default back", "background"}));
    // A cap keeps the front-most ones.
    EXPECT_EQ(Hits({0.5f, 0.5f}, 2), (std::vector<std::string>{"ui", "default order 2"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->GetGameObject().Name(), "ui");
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreSkipped) {
    PolygonCollider2D& a = Add("a", {0, 0}, SortingLayers::kDefault, 0);
    PolygonCollider2D& b = Add("b", {0, 0}, SortingLayers::kDefault, 1);
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    EXPECT_TRUE(Hits({0.5f, 0.5f}).empty());
    a.SetEnabled(true);
    EXPECT_EQ(Hits({0.5f, 0.5f}), (std::vector<std::string>{"a"}));
}

TEST_F(PhysicsTest, ColliderWithoutPointsTakesTheSpriteOutline) {
    GameObject* o = GameObject::Create("star");
    // Kept inactive so that the components wake only once the sprite is set and both exist.
    o->SetActive(false);
    auto frame = std::make_shared<SpriteFrame>();
    frame->rect = {0, 0, 100, 100};
    frame->pivot = {0.5f, 0.5f};
    frame->outline = {{0, 100}, {100, 100}, {50, 0}};  // a triangle pointing up (y down in pixels)
    o->AddComponent<SpriteRenderer>().SetSprite(Sprite(frame));
    o->AddComponent<PolygonCollider2D>();
    o->SetActive(true);
    // Taken at 100 pixels to a unit, this is pixel (50, 10), where the triangle spans x 45 to 55.
    // The next point is pixel (5, 5), where it spans only 47.5 to 52.5.
    EXPECT_EQ(Hits({0, 0.4f}), (std::vector<std::string>{"star"}));
    EXPECT_TRUE(Hits({-0.45f, 0.45f}).empty());  // inside the rectangle, outside the outline
}

}  // namespace
}  // namespace tt
