#pragma once
// The base of every entity: a model object with an id from its data record, a save group of its
// own ("entity_" + effective id), optional timed actions, and events that screens subscribe to.
// Copies of an entity (copy number 1..n) get the effective id id XOR (copy number * 111111).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/impl/IArrayItem.h"
#include "gamecore/model/impl/IGameEntityData.h"
#include "gamecore/model/impl/ISaveable.h"

namespace tt {

class GamePlayer;
class TickTimeProcessor;

class GameEntity : public ISaveable, public IArrayItem {
public:
    static constexpr std::int32_t XorIdFactor = 111111;
    static constexpr const char* CountCopyKey = "cnt_cpy";
    static constexpr const char* NumberCopyKey = "nm_cpy";

    // An entity without data keeps id 0 (or sets its own fixed id).
    GameEntity();
    ~GameEntity() override;
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;

    // Constructs T from `args`, then injects the record through the virtual InjectData, so that
    // every class of T's tree reads its part of the record.
    template <typename T, typename... Args>
    static std::unique_ptr<T> Create(const IGameEntityData& data, Args&&... args) {
        auto entity = std::make_unique<T>(std::forward<Args>(args)...);
        entity->InjectData(data);
        return entity;
    }

    Event<> onCompleteUpgrade;

    // Copies the id and name; subclasses call the base first, then read their own fields.
    virtual void InjectData(const IGameEntityData& data);
    // Stores the player; subclasses that own timed actions create their processor and register
    // the actions here.
    virtual void SetPlayer(GamePlayer& player);
    virtual bool ConditionCanUpgrade() { return true; }
    // Subclasses call the base first and then write (read) their own records.
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    // After every copy has been restored (once per process).
    virtual void RestoreCopiesComplete() {}
    std::string NameSaveGroup() const override;
    void FirstInitSave() override {}
    // Copies this entity's own parameters into a new copy.
    virtual void CopyParamEntity(GameEntity& copy) const { (void)copy; }
    // A new blank entity of the same class, for CopyEntity.
    virtual std::unique_ptr<GameEntity> CreateCopyEntity() const { return std::make_unique<GameEntity>(); }

    // The effective id as decimal text.
    SaveJson GetArrayValue() const final;

    // A copy numbered after the existing copies of this id; the player must be set.
    std::unique_ptr<GameEntity> CopyEntity() const;

    // A processor with the effective id, saved; registered as a pausable of the player and as a
    // saveable of the player's save worker (its group created at once when isRootSaveable).
    // The entity owns it. Needs the player (call from SetPlayer).
    TickTimeProcessor& CreateTickTimeProcessor(bool isRootSaveable);

    std::int32_t GetId() const;
    std::int32_t GetTrueId() const { return id; }
    bool IsCopy() const { return numberCopy > 0; }
    std::int32_t CountCopy() const { return countCopy; }
    std::int32_t NumberCopy() const { return numberCopy; }
    void SetNumberCopy(std::int32_t number) { numberCopy = number; }
    GamePlayer* Player() const { return player; }
    std::int32_t LevelUpgrade() const { return levelUpgrade; }
    const std::string& Name() const { return name; }

    // Entities are equal when their effective ids are.
    friend bool operator==(const GameEntity& a, const GameEntity& b) { return a.GetId() == b.GetId(); }
    // The same for possibly absent entities: two absent ones are equal, one absent equals nothing.
    static bool Same(const GameEntity* a, const GameEntity* b) {
        if (!a || !b) return a == b;
        return *a == *b;
    }

protected:
    std::int32_t id = 0;
    std::string name;
    std::int32_t levelUpgrade = 0;
    std::int32_t numberCopy = 0;
    std::int32_t countCopy = 0;
    GamePlayer* player = nullptr;

private:
    std::vector<std::unique_ptr<TickTimeProcessor>> processors_;
};

}  // namespace tt
