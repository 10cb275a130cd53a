#pragma once
// A 2D shape for point queries. Enabled colliders of active objects are listed for Physics2D.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {

class Collider2D : public Component {
public:
    // The world point lies inside (edges included).
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Drawing order of what the collider belongs to: the renderer on its object or, failing that,
    // the first one below it; an object without one sorts in "Default" at its own depth.
    RenderOrder Order() const;

    static const std::vector<Collider2D*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tt
