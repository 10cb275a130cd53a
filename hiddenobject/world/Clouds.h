#pragma once
// Clouds drifting across a location's sky. Now and then a copy of one of the cloud templates
// enters just outside one side of the bounds, crosses them in a straight line and goes once it is
// out on the far side. The copies fly inside a band of the sky (the part of the painted backdrop
// above the horizon), each wholly between the band's edges, so none ever hangs over the ground or
// outside the bounds. The templates themselves are hidden when the location starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace tt {

template <typename T>
class FieldTable;
class AreaLocationView;
class SpriteRenderer;

class Clouds : public Component {
public:
    static void Describe(FieldTable<Clouds>& table);

    Vec2 waitTimeShow{4, 9};  // seconds between two clouds (least, most)
    Vec2 speedFly{30, 45};    // seconds a cloud takes to cross (least, most)
    // The band's upper and lower edges, in fractions of the bounds' height counted from the top.
    Vec2 bandShow{0, 1};
    std::vector<SpriteRenderer*> clouds;  // the templates
    AreaLocationView* boundShow = nullptr;

    // One cloud's way across: from just outside one side to just outside the other.
    struct Flight {
        Vec2 from, to;
        float duration = 0;
    };
    // Draws in [0, 1]: the height within the band, the side (above one half: from the right, moving
    // left) and the speed within speedFly.
    struct Draws {
        float height = 0, side = 0, speed = 0;
    };
    // The cloud's centre stays at least half its height inside the band; a band lower than the
    // cloud keeps it on the band's middle line.
    static Flight Plan(const Rect& bounds, Vec2 band, Vec2 cloudSize, Vec2 speedFly, const Draws& draws);

    // The copies on their way now.
    int CountFlying() const;

protected:
    void Start() override;

private:
    Routine Drift();
    void Launch(const SpriteRenderer& look);
};

}  // namespace tt
