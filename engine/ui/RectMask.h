#pragma once
// Clips everything below it (drawing and pointer hits) to its own rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

class RectMask : public Component {
public:
    // The clipping rectangle in world (canvas screen) space.
    Rect WorldClip() const;
};

}  // namespace tt
