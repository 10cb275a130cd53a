/*
 * Checks placement through parent chains, reparenting and a replaced transform, then the matrix
 * and colour helpers. Positions are set locally and read back in world space, so a read depends on
 * the matrices of the ancestors as well. Computed positions are compared within kEps, since
 * rotation brings rounding, while cases with a fixed answer ask for equality.
 */
#include "engine/core/Transform.h"

#include "EngineFixture.h"

namespace tt {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

class Transforms : public EngineFixture {};

TEST_F(Transforms, WorldMatricesFollowParentChangesThroughTheCache) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    Transform& g = grandchild->GetTransform();
    p.SetLocalPosition({10, 0});
    p.SetLocalRotation(90);
    p.SetLocalScale({2, 2});
    c.SetLocalPosition({1, 0});
    g.SetLocalPosition({0, 1});
    // Scale comes first, then rotation, then position: the child's (1, 0) becomes (2, 0), turns 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2). The grandchild sits at (1, 1) in the
    // parent, so (2, 2), (-2, 2), then (8, 2).
    ExpectNear(c.WorldPosition(), {10, 2}, "rotated and scaled by the parent");
    ExpectNear(g.WorldPosition(), {8, 2}, "grandchild");

    // Reading the child cleaned the chain; a change at the top must still reach the bottom.
    const auto version = g.Version();
    p.SetLocalPosition({0, 0});
    ExpectNear(g.WorldPosition(), {-2, 2}, "after the parent moved");
    EXPECT_GT(g.Version(), version);
    EXPECT_EQ(g.Version(), g.Version()) << "an unchanged matrix keeps its version";

    g.SetWorldPosition({5, 5});
    ExpectNear(g.WorldPosition(), {5, 5}, "set in world space");
    ExpectNear(g.InverseTransformPoint(g.TransformPoint({0.25f, -3})), {0.25f, -3}, "round trip");
}

TEST_F(Transforms, ReparentingKeepsLocalOrWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->GetTransform().SetLocalPosition({100, 50});
    a->GetTransform().SetLocalRotation(30);
    a->GetTransform().SetLocalZ(2);
    b->GetTransform().SetLocalPosition({3, 4});
    b->GetTransform().SetLocalZ(1);

    // With true the world placement is kept, so b stays at (3, 4), unrotated and at depth 1,
    // although a is turned 30 degrees and lies at depth 2.
    b->SetParent(a, true);
    ExpectNear(b->GetTransform().WorldPosition(), {3, 4}, "kept its place");
    EXPECT_NEAR(b->GetTransform().WorldRotation(), 0, kEps);
    EXPECT_NEAR(b->GetTransform().WorldZ(), 1, kEps);

    b->SetParent(nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2u);
    // Without the flag the local values stay and the world position follows from a; b also stops
    // being a root, which takes the count from 2 to 1.
    b->SetParent(a);
    const Vec2 local = b->GetTransform().LocalPosition();
    ExpectNear(b->GetTransform().WorldPosition(), a->GetTransform().TransformPoint(local),
               "kept its local values");
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

TEST_F(Transforms, SwappedTransformKeepsValuesAndFeedsTheChildren) {
    // Stands in for the interface's rectangle transform: its pivot offset moves the local matrix.
    struct Offset : Transform {
        using Transform::Transform;
        // The offset exists only in the matrix, so LocalPosition still reads (1, 2) while the
        // child, at local zero, lands at (1, 102).
        Affine2 ComputeLocalMatrix() const override {
            return Affine2::Translate({0, 100}) * Transform::ComputeLocalMatrix();
        }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->GetTransform().SetLocalPosition({1, 2});
    ExpectNear(child->GetTransform().WorldPosition(), {1, 2}, "before the swap");
    Offset& swapped = parent->UseTransform<Offset>();
    EXPECT_EQ(&parent->UseTransform<Offset>(), &swapped) << "a second call keeps it";
    ExpectNear(swapped.LocalPosition(), {1, 2}, "values kept");
    ExpectNear(child->GetTransform().WorldPosition(), {1, 102}, "children see the new matrix");
}

TEST(Affine2, InverseUndoesAndSingularGivesIdentity) {
    const Affine2 m = Affine2::TRS({3, -2}, 37, {2, 0.5f});
    const Affine2 round = m.Inverse() * m;
    EXPECT_NEAR(round.a, 1, kEps);
    EXPECT_NEAR(round.d, 1, kEps);
    EXPECT_NEAR(round.tx, 0, kEps);
    EXPECT_NEAR(m.RotationDegrees(), 37, kEps);
    EXPECT_NEAR(m.ScaleFactors().y, 0.5f, kEps);
    // A zero scale on x makes the determinant 0, so no inverse exists and identity comes back.
    EXPECT_EQ(Affine2::Scale({0, 1}).Inverse(), Affine2::Identity());
}

TEST(Color, ParsesHexAndNamesBadText) {
    struct Case {
        const char* text;
        Color expected;
    };
    // The hash is optional, case does not matter, and a missing alpha means 255; 40 in hex is 64.
    const Case good[] = {
        {"#ff8000", {255, 128, 0, 255}}, {"#FF800040", {255, 128, 0, 64}}, {"0a0b0c", {10, 11, 12, 255}}};
    for (const Case& c : good) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
    for (const char* bad : {"", "#", "#fff", "#ff80zz", "#ff8000401"}) {
        try {
            Color::FromHex(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace tt
