#pragma once
// The tutorial's dark overlay. Elements moved "here" show through holes in it: an interface
// element through a hole over its rectangle, a world object through a hole over its outline's
// bounds seen through the main camera (both followed every frame, so an element that moves keeps
// its hole). A tap outside the holes lands on the tint and goes no further; a tap in a hole goes
// to what lies below. ClearElements closes the holes and hides the tint.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/ui/TintScreenType.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;

class TintScreen : public Component {
public:
    static void Describe(FieldTable<TintScreen>& table);
    static constexpr const char* TintScreenLayer = "TintScreen";
    // Space left around an element, in screen pixels.
    static constexpr float kHolePadding = 14;

    GameObject* tintImage = nullptr;
    GameObject* tintImageDark = nullptr;
    TintScreenType tintType = TintScreenType::UI;
    TintScreenType TintType() const { return tintType; }

    void MoveElementHere(GameObject* element, bool isDarkImage);
    void ClearElements();
    bool IsShown() const;

    // The holes now, in screen pixels with the origin at the bottom-left (canvas space).
    std::vector<Rect> Holes() const;
    // The last overlay in the scene whose type matches, else the last one; null when none.
    static TintScreen* FindLast(TintScreenType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Element {
        ObjectRef object;
        TintScreenType type;
    };
    std::vector<Element> elements_;
};

// The tint's picture: its rectangle less the holes of the TintScreen above it.
class TintImage : public Graphic {
public:
    void BuildMesh(UiMesh& mesh) override;
    bool HitTest(Vec2 world) const override;

    // The rectangle split into cells that avoid every hole (exposed for tests).
    static std::vector<Rect> CellsOutside(const Rect& whole, const std::vector<Rect>& holes);
};

void RegisterTintScreenComponents(class ComponentRegistry& registry);

}  // namespace tt
