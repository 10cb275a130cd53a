#pragma once
// The single owner of every entity of the running game. Ticks them once per frame with the game
// clock, pauses and resumes them with the application, forwards currency calls to the currency
// controller and analytics calls to the back-ends, and owns the player's save worker ("pl").
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/IAnalytic.h"
#include "gamecore/model/impl/ICurrency.h"
#include "gamecore/model/impl/IDefaultPlayerStateGenerator.h"
#include "gamecore/model/impl/IPausable.h"
#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/model/impl/ITick.h"

namespace tt {

class MainGameEntity;
class SaveWorker;

class GamePlayer final : public ITick, public ICurrency, public IPausable, public ISaveable {
public:
    static constexpr std::int32_t TimeProcessorId = 3344;
    static constexpr const char* DaysSinceRegParam = "days_since_reg";
    static constexpr const char* InstallDateProperty = "install_date";

    // Builds the player through the generator, then gives every processor the time since the
    // clock was last saved as its restore time.
    GamePlayer(IDefaultPlayerStateGenerator& stateGenerator, MainGameEntity& mainGameEntity);
    ~GamePlayer() override;

    Event<> onCompleteAllTick;
    Event<> onAllCopiesRestored;
    Event<> onPlayerInfo;
    Event<> onFirstInit;

    // Set-up, called by the generator.
    void InitSaveWorker(std::unique_ptr<SaveWorker> worker);
    // The back-ends are not owned (they are data records).
    void InitAnalytics(const std::vector<IAnalytic*>& list);
    void SetCurrencyController(std::unique_ptr<ICurrency> controller);
    void AddPausable(IPausable& pausable) { pausables_.push_back(&pausable); }

    // Registers the entity with the save worker, then calls its SetPlayer. isForceToUsed is unused.
    template <typename T>
    T& AddEntity(std::unique_ptr<T> entity, bool isForceToUsed = false) {
        T& added = *entity;
        AddEntityBase(std::unique_ptr<GameEntity>(std::move(entity)), isForceToUsed);
        return added;
    }

    // The first entity that is a T, cached per requested type. Throws std::out_of_range when the
    // player has none (a programming error).
    template <typename T>
    T& GetOneEntity() {
        const std::type_index type(typeid(T));
        if (auto cached = cacheOneEntity_.find(type); cached != cacheOneEntity_.end())
            return *static_cast<T*>(cached->second);
        for (const auto& entity : allEntities_) {
            if (auto* found = dynamic_cast<T*>(entity.get())) {
                cacheOneEntity_.emplace(type, found);
                return *found;
            }
        }
        throw std::out_of_range(std::string("The player has no entity of type ") + typeid(T).name());
    }

    // The first entity that is a T, or null when the player has none (not cached).
    template <typename T>
    T* FindOneEntity() const {
        for (const auto& entity : allEntities_) {
            if (auto* found = dynamic_cast<T*>(entity.get())) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetList() const {
        std::vector<T*> list;
        for (const auto& entity : allEntities_) {
            if (auto* found = dynamic_cast<T*>(entity.get())) list.push_back(found);
        }
        return list;
    }

    // The first entity with this effective id when it is a T; null otherwise.
    template <typename T>
    T* GetGameEntityById(std::int32_t id) const {
        for (const auto& entity : allEntities_) {
            if (entity->GetId() == id) return dynamic_cast<T*>(entity.get());
        }
        return nullptr;
    }

    // countCopy of the first original entity with this plain id that has copies; 0 when none.
    std::int32_t GetListCopiesEntity(std::int32_t id) const;

    void TickFrame(std::uint64_t passedTime) override;
    void PauseState() override;
    void RestoreState(std::int64_t pausePassedTime) override;
    // The next RestoreState is skipped (the return from an advertisement or a store dialog).
    void PassRestoreState() { isPassRestoreState_ = true; }

    void SendEvent(const std::string& eventName, bool isForce = false);
    // Adds "days_since_reg" to the parameters; throws std::invalid_argument when they hold it.
    void SendEvent(const std::string& eventName, AnalyticParams paramEvent, bool isForce = false);
    void SetUserProperty(const std::string& nameProperty, const std::string& value);
    // Whole days since installation.
    std::int64_t DaysPlay() const;

    void Add(const mpz_class& count, const EnumID& currencyType, std::int32_t level) override;
    void Decrement(const mpz_class& count, const EnumID& currencyType, std::int32_t level) override;
    mpz_class GetValue(const EnumID& currencyType, std::int32_t level) override;

    void SetName(const std::string& text);
    void SetIdIcon(std::int32_t idIcon);
    void SetPresentMode(bool flag) { isPresentMode_ = flag; }

    const std::string& NamePlayer() const { return namePlayer_; }
    std::int32_t IDIcon() const { return idIcon_; }
    bool IsRunAsFirst() const { return isRunAsFirst_; }
    bool IsPresentMode() const { return isPresentMode_; }
    bool IsInstall() const { return isInstall_; }
    std::int32_t CountEnterGame() const { return countEnterGame_; }
    std::int64_t InstallDate() const { return installDate_; }
    std::int64_t StartPassedTime() const { return startPassedTime_; }
    SaveWorker& GetSaveWorker() const;
    TickTimeProcessor& TimeProcessor() { return timeProcessor_; }
    MainGameEntity& GetMainGameEntity() const { return *mainGameEntity_; }
    const std::vector<IPausable*>& Pausables() const { return pausables_; }

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "player"; }
    // Counts the start; on the first run ever also does the first-run set-up.
    void FirstInitSave() override;

private:
    void AddEntityBase(std::unique_ptr<GameEntity> entity, bool isForceToUsed);
    void TickEntities(std::uint64_t passedTime);
    void SetRestoreTimeOfProcessors(std::int64_t restoreTime);
    // Once per process, after the first complete read of the player's save.
    void RestoreCopiesEntity();
    ICurrency& Currency() const;

    std::vector<std::unique_ptr<GameEntity>> allEntities_;
    std::vector<IPausable*> pausables_;
    std::vector<IAnalytic*> analytics_;
    TickTimeProcessor timeProcessor_{TimeProcessorId, true};
    std::unique_ptr<SaveWorker> saveWorker_;
    ScopedConnection allRestored_;
    std::unique_ptr<ICurrency> currency_;
    bool isInstall_ = false;
    std::string namePlayer_;
    std::int32_t idIcon_ = 0;
    std::int32_t countEnterGame_ = 0;
    bool isRestoreCopies_ = false;
    std::int64_t installDate_ = 0;
    bool isCommitPresentMode_ = false;
    std::unordered_map<std::type_index, GameEntity*> cacheOneEntity_;
    bool isPresentMode_ = false;
    std::int64_t startPassedTime_ = 0;
    MainGameEntity* mainGameEntity_ = nullptr;
    bool isPassRestoreState_ = false;
    bool isRunAsFirst_ = false;
};

}  // namespace tt
