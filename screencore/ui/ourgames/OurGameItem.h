#pragma once
// One game of the other-games list: its picture, its name and the store address a press opens
// (through the platform's opener; only web addresses are opened).
#include <string>

#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class IUrlOpener;
class Image;
class Sprite;
class Text;
struct GameLink;

class OurGameItem : public Component {
public:
    static void Describe(FieldTable<OurGameItem>& table);

    void Construct(IUrlOpener* opener) { opener_ = opener; }

    Image* img = nullptr;
    Text* nameText = nullptr;
    std::string openUrl;

    void SetName(const std::string& name);
    // A missing sprite leaves the template's picture.
    void SetSprite(const Sprite* sprite);
    // The name and the address of a game (its Android store address).
    void SetLink(const GameLink& link);
    // What the player's press does; false when nothing was opened.
    bool Press();

protected:
    void Start() override;

private:
    IUrlOpener* opener_ = nullptr;
};

}  // namespace tt
