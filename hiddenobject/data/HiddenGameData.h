#pragma once
// Packaged data of the level flow (assets/data/hidden_game.json and the level files it names).
#include "gamecore/data/DefaultEntityData.h"
#include "hiddenobject/data/impl/IHiddenGameData.h"

namespace tt {

class HiddenGameData final : public DefaultEntityData, public IHiddenGameData {
public:
    // The file names the identity "id" and keeps the switch apart from the base's.
    int id = 0;
    bool isDisableAccept1 = false;
    TT_MAIN_PLAY_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
    TT_HIDDEN_GAME_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)

    std::int32_t Id() const override { return id; }
    bool IsDisableAccept() const override { return isDisableAccept1; }

    // Authoring only.
    void UpdateListWorlds(std::vector<WorldData> list) { worlds = std::move(list); }
};

// Every field but the worlds and the test level, which live in files of their own.
template <typename V>
void VisitFields(V& v, HiddenGameData& r) {
    v("id", r.id);
    v("nameEntity", r.nameEntity);
    v("isDisableAccept", r.isDisableAccept1);
    TT_MAIN_PLAY_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
    TT_HIDDEN_GAME_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
