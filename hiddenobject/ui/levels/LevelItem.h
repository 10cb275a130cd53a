#pragma once
// One level of the home screen's path: its number, one state object per state (passed, current
// by difficulty, locked by difficulty), the stars won, the level's picture on alternating sides
// and the checkpoint reward that winning it reaches. The current level's node breathes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "hiddenobject/ui/levels/LevelPath.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class GameObject;
class Image;
class RectTransform;
class Text;

class LevelItem : public Component {
public:
    static void Describe(FieldTable<LevelItem>& table);

    std::vector<Text*> levelText;
    GameObject* normState = nullptr;
    GameObject* closeState = nullptr;
    GameObject* closeHardState = nullptr;
    GameObject* closeSuperHardState = nullptr;
    GameObject* passState = nullptr;
    GameObject* hardState = nullptr;
    GameObject* superHardState = nullptr;
    std::vector<GameObject*> allStates;
    // The node the states sit on (it pulses while current).
    RectTransform* node = nullptr;
    // Shown for a passed level: one image per star, tinted earned or not.
    GameObject* starsGroup = nullptr;
    std::vector<Image*> stars;
    Color starOnColor{255, 200, 40, 255};
    Color starOffColor{255, 255, 255, 90};
    // The level's picture, placed left or right of the node by the level's number.
    RectTransform* pictureCard = nullptr;
    Image* picture = nullptr;
    float pictureOffset = 190;
    // The checkpoint after this level, on the side opposite the picture.
    RectTransform* checkpoint = nullptr;
    Text* checkpointText = nullptr;

    void Show(const LevelNode& level, AssetDatabase* assets);
    void SetState(LevelPathState state);
    const LevelNode& Shown() const { return shown_; }
    // The state object in view now (null before Show).
    GameObject* ActiveState() const;
    // The picture card fades out as it leaves the path's window at the bottom (`windowBottom`, world
    // y), which would cut it to a thin sliver of its frame above the start button.
    void FadeAtBottom(float windowBottom);
    // How opaque a card is with `share` of its height above the window's bottom edge.
    static float PictureAlphaForShare(float share);

protected:
    void OnDisable() override;

private:
    GameObject* StateObject(LevelPathState state) const;
    void Pulse(bool on);

    LevelNode shown_;
    Tween pulse_;
};

}  // namespace tt
