#pragma once
// The rectangle the location's view must stay in, centred on this object. When it starts it
// removes the background pieces that lie wholly outside it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class SpriteRenderer;

class AreaLocationView : public Component {
public:
    static void Describe(FieldTable<AreaLocationView>& table);

    Vec2 size{0, 0};  // world units
    bool isDisableHighlight = false;
    std::vector<SpriteRenderer*> backs;

    // The rectangle in world units.
    Rect WorldRect() const;
    // A sprite stays when its centre lies within half its size of the rectangle on both axes.
    static bool Keeps(const Rect& area, const Rect& sprite);

protected:
    void Start() override;
};

}  // namespace tt
