#pragma once
// One avatar of the profile's choice: its picture and a frame that marks it as chosen. A press
// raises onSelect with its index and then marks it (the profile unmarks the others first).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class GameObject;
class Image;
class Sprite;

class ProfileIcon : public Component {
public:
    static void Describe(FieldTable<ProfileIcon>& table);

    Image* image = nullptr;
    GameObject* selectFrame = nullptr;

    Event<std::int32_t> onSelect;

    void SetSprite(const Sprite& sprite);
    void SetSelect(bool isSelect);
    bool IsSelect() const;
    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) { id_ = id; }
    // What the player's press does.
    void Press();

protected:
    void Start() override;

private:
    std::int32_t id_ = 0;
};

}  // namespace tt
