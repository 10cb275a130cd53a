#pragma once
// Shows `sprite` on its object's SpriteRenderer only while the object is active. Enabling loads the
// atlas (at once when it is loaded already or frames are fixed steps, else in the background) and
// disabling lets go of it, so a large picture that stays covered for long stretches (the home
// background behind a level) does not hold its texture meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/templates/AssetRef.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;

class SpriteWhileActive : public Component {
public:
    static void Describe(FieldTable<SpriteWhileActive>& table);
    void Construct(AssetDatabase& assets);

    // "backgrounds/garden_0.json#back": the atlas and the sprite's name in it.
    AssetRef sprite;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AssetDatabase* assets_ = nullptr;
    ConnectionSet loading_;  // a load that finishes after the object went inactive does nothing
};

}  // namespace tt
