/*
 * Gives a model object its identity, save records, copies and timed actions. The save group name
 * and the processors' id derive from the effective id, so the copy number must be settled before
 * they are used. Copying and creating processors also need the player, which SetPlayer stores.
 */
#include "gamecore/model/GameEntity.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"

namespace tt {

GameEntity::GameEntity() = default;
GameEntity::~GameEntity() = default;

void GameEntity::InjectData(const IGameEntityData& data) {
    id = data.Id();
    name = data.NameEntity();
}

void GameEntity::SetPlayer(GamePlayer& owner) {
    player = &owner;
}

std::int32_t GameEntity::GetId() const {
    // 32-bit wrapping multiplication.
    const auto factor = static_cast<std::uint32_t>(numberCopy) * static_cast<std::uint32_t>(XorIdFactor);
    // Copy number 0 leaves the id unchanged; id 5 with copy number 1 gives 5 XOR 111111 = 111106.
    return id ^ static_cast<std::int32_t>(factor);
}

std::string GameEntity::NameSaveGroup() const {
    return "entity_" + std::to_string(GetId());
}

SaveJson GameEntity::GetArrayValue() const {
    return SaveJson(std::to_string(GetId()));
}

void GameEntity::ProcessSave(SaveItemsGroup& group) {
    group.GetItem(CountCopyKey, true)->SetValue(countCopy);
    group.GetItem(NumberCopyKey, true)->SetValue(numberCopy);
}

void GameEntity::ProcessRestore(SaveItemsGroup& group) {
    countCopy = group.GetItem(CountCopyKey, true)->GetInt();
    numberCopy = group.GetItem(NumberCopyKey, true)->GetInt();
}

std::unique_ptr<GameEntity> GameEntity::CopyEntity() const {
    if (!player) throw std::logic_error("Entity " + NameSaveGroup() + " is copied before it has a player");
    std::unique_ptr<GameEntity> copy = CreateCopyEntity();
    copy->id = id;
    copy->name = name;
    // Reads the original's countCopy without raising it, so repeated calls give the same number
    // until that count changes.
    copy->numberCopy = player->GetListCopiesEntity(id) + 1;
    CopyParamEntity(*copy);
    return copy;
}

TickTimeProcessor& GameEntity::CreateTickTimeProcessor(bool isRootSaveable) {
    if (!player)
        throw std::logic_error("Entity " + NameSaveGroup() + " creates timed actions before it has a player");
    // Held by unique_ptr, so the pointer the player keeps stays valid when the vector grows.
    auto& processor = *processors_.emplace_back(std::make_unique<TickTimeProcessor>(GetId(), true));
    player->AddPausable(processor);
    if (isRootSaveable) {
        player->GetSaveWorker().AddRootSaveable(processor);
    } else {
        player->GetSaveWorker().AddSaveable(processor);
    }
    return processor;
}

}  // namespace tt
