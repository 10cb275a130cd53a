/*
 * Carries the whole set of entities through start, ticks, pause and save. The constructor lets the
 * generator build the player; the save worker must exist before the first entity is added, because
 * adding registers the entity there. When the worker reports a complete restore, the saved copies
 * are rebuilt from their originals. Each frame ticks the player's own timed actions, then the
 * entities, then the save worker. Entities are owned here, while pausables and analytics back-ends
 * are plain pointers that must stay valid as long as the player uses them.
 */
#include "gamecore/model/GamePlayer.h"

#include <ctime>

#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {
namespace {

constexpr std::int64_t kDayMs = 86400000;

// The device's local date of a UTC time as "yyyy-M-d", without leading zeros.
std::string LocalDate(std::int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so year 124, month 0, day 5 become "2024-1-5".
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

}  // namespace

GamePlayer::GamePlayer(IDefaultPlayerStateGenerator& stateGenerator, MainGameEntity& mainGameEntity) {
    // The upper bound is exclusive, so the number lies in 10000 to 99998. A restored save replaces
    // this default name.
    namePlayer_ = "User" + std::to_string(SRandom::Range(10000, 99999));
    stateGenerator.Generate(*this);
    if (!saveWorker_) throw std::logic_error("The player generator did not create the player's save worker");
    // Stays null while the generator runs, so GetMainGameEntity must not be called during
    // generation.
    mainGameEntity_ = &mainGameEntity;
    startPassedTime_ = mainGameEntity.GetPassedTime();
    SetRestoreTimeOfProcessors(startPassedTime_);
}

GamePlayer::~GamePlayer() = default;

void GamePlayer::InitSaveWorker(std::unique_ptr<SaveWorker> worker) {
    saveWorker_ = std::move(worker);
    allRestored_ = saveWorker_->onAllRestore.Subscribe([this] { RestoreCopiesEntity(); });
    saveWorker_->AddSaveable(*this);
    saveWorker_->RequireGroup(NameSaveGroup());
    AddPausable(*saveWorker_);
    saveWorker_->AddSaveable(timeProcessor_);
}

void GamePlayer::InitAnalytics(const std::vector<IAnalytic*>& list) {
    for (IAnalytic* analytic : list) {
        // Null entries are dropped here, so the sending loops can use each pointer unchecked.
        if (analytic) analytics_.push_back(analytic);
    }
}

void GamePlayer::SetCurrencyController(std::unique_ptr<ICurrency> controller) {
    currency_ = std::move(controller);
}

SaveWorker& GamePlayer::GetSaveWorker() const {
    if (!saveWorker_) throw std::logic_error("The player's save worker is not created yet (InitSaveWorker)");
    return *saveWorker_;
}

ICurrency& GamePlayer::Currency() const {
    if (!currency_) throw std::logic_error("The player has no currency controller");
    return *currency_;
}

void GamePlayer::AddEntityBase(std::unique_ptr<GameEntity> entity, bool) {
    GameEntity& added = *allEntities_.emplace_back(std::move(entity));
    // Registered before SetPlayer, so the entity precedes any processors that SetPlayer creates
    // and registers with the same worker.
    GetSaveWorker().AddSaveable(added);
    added.SetPlayer(*this);
}

std::int32_t GamePlayer::GetListCopiesEntity(std::int32_t id) const {
    for (const auto& entity : allEntities_) {
        // Copies carry the same plain id as their original, so the copy number is what tells them
        // apart.
        if (entity->NumberCopy() == 0 && entity->GetTrueId() == id && entity->CountCopy() > 0)
            return entity->CountCopy();
    }
    return 0;
}

void GamePlayer::SetRestoreTimeOfProcessors(std::int64_t restoreTime) {
    for (IPausable* pausable : pausables_) {
        if (auto* processor = dynamic_cast<TickTimeProcessor*>(pausable))
            processor->SetPassedRestoreTime(restoreTime);
    }
}

void GamePlayer::TickEntities(std::uint64_t passedTime) {
    // By index, the count read again each step: an entity added during the walk is ticked too.
    for (std::size_t i = 0; i < allEntities_.size(); ++i) {
        if (auto* tick = dynamic_cast<ITick*>(allEntities_[i].get())) tick->TickFrame(passedTime);
    }
}

void GamePlayer::TickFrame(std::uint64_t passedTime) {
    timeProcessor_.TickFrame(passedTime);
    TickEntities(passedTime);
    // Comes after the entities, so whatever the worker saves in this tick sees their state for the
    // current frame.
    saveWorker_->TickFrame(passedTime);
    onCompleteAllTick.Invoke();
}

void GamePlayer::RestoreCopiesEntity() {
    // FirstInitSave sets this flag too, so on a first run the copy step is skipped.
    if (isRestoreCopies_) return;
    // Fixed before the loop because AddEntity appends to the same vector; otherwise the new copies
    // would be walked as if they were originals.
    const std::size_t originals = allEntities_.size();
    for (std::size_t i = 0; i < originals; ++i) {
        GameEntity& original = *allEntities_[i];
        for (std::int32_t number = 1; number <= original.CountCopy(); ++number) {
            std::unique_ptr<GameEntity> copy = original.CopyEntity();
            // With countCopy 3, CopyEntity numbers every copy 4. The real number, 1 to 3, must be
            // set before AddEntity, since the effective id and the save group name depend on it.
            copy->SetNumberCopy(number);
            GameEntity& added = AddEntity(std::move(copy), true);
            saveWorker_->AddRootSaveable(added);
        }
    }
    isRestoreCopies_ = true;
    // Processors created for the copies were not yet registered when the constructor handed out
    // this time, so it is handed out again.
    SetRestoreTimeOfProcessors(startPassedTime_);
    // Gives the entities, copies included, a tick at the current clock before they are told that
    // the copies are complete.
    TickEntities(mainGameEntity_->MainTime());
    for (std::size_t i = 0; i < allEntities_.size(); ++i) allEntities_[i]->RestoreCopiesComplete();
    saveWorker_->TryRestoreSaves(true);
    onAllCopiesRestored.Invoke();
}

void GamePlayer::FirstInitSave() {
    ++countEnterGame_;
    // Relies on the flag read by ProcessRestore, so an existing save must be restored before this
    // call; otherwise a returning player would get a new install date.
    if (!isInstall_) {
        isRestoreCopies_ = true;
        installDate_ = TimeUtil::GetCurrentUtcTime();
        SetUserProperty(InstallDateProperty, LocalDate(installDate_));
        isInstall_ = true;
        isRunAsFirst_ = true;
    }
    onFirstInit.Invoke();
}

void GamePlayer::PauseState() {
    for (IPausable* pausable : pausables_) pausable->PauseState();
}

void GamePlayer::RestoreState(std::int64_t pausePassedTime) {
    // A requested skip covers one return only: the flag is cleared here and the next call restores
    // as usual.
    if (isPassRestoreState_) {
        isPassRestoreState_ = false;
        return;
    }
    for (IPausable* pausable : pausables_) pausable->RestoreState(pausePassedTime);
    // The clock has already been advanced by the paused time: restored actions count their time
    // left from the current clock, so they lose the paused time once (it is taken off their time
    // left), not a second time through a deadline counted from the tick before the pause.
    for (IPausable* pausable : pausables_) {
        if (auto* processor = dynamic_cast<TickTimeProcessor*>(pausable))
            processor->AdvanceClock(mainGameEntity_->MainTime());
    }
    saveWorker_->TryRestoreSaves(false);
    // Drops a skip requested while the steps above ran, so it cannot swallow the next resume.
    isPassRestoreState_ = false;
}

void GamePlayer::SendEvent(const std::string& eventName, bool isForce) {
    for (IAnalytic* analytic : analytics_) {
        analytic->SendEvent(eventName);
        if (isForce) analytic->ForceSend();
    }
}

void GamePlayer::SendEvent(const std::string& eventName, AnalyticParams paramEvent, bool isForce) {
    // Checked before anything is sent, so a rejected event reaches none of the back-ends.
    for (const auto& [key, value] : paramEvent) {
        if (key == DaysSinceRegParam)
            throw std::invalid_argument(std::string("The event parameters already hold ") +
                                        DaysSinceRegParam);
    }
    // The list was taken by value, so the caller's parameters do not gain this entry.
    paramEvent.emplace_back(DaysSinceRegParam, std::to_string(DaysPlay()));
    for (IAnalytic* analytic : analytics_) {
        analytic->SendEvent(eventName, paramEvent);
        if (isForce) analytic->ForceSend();
    }
}

void GamePlayer::SetUserProperty(const std::string& nameProperty, const std::string& value) {
    for (IAnalytic* analytic : analytics_) analytic->SetUserProperty(nameProperty, value);
}

std::int64_t GamePlayer::DaysPlay() const {
    // Integer division drops the started day: 36 hours are 129600000 ms and give 1.
    return (TimeUtil::GetCurrentUtcTime() - installDate_) / kDayMs;
}

void GamePlayer::Add(const mpz_class& count, const EnumID& currencyType, std::int32_t level) {
    Currency().Add(count, currencyType, level);
}

void GamePlayer::Decrement(const mpz_class& count, const EnumID& currencyType, std::int32_t level) {
    Currency().Decrement(count, currencyType, level);
}

mpz_class GamePlayer::GetValue(const EnumID& currencyType, std::int32_t level) {
    return Currency().GetValue(currencyType, level);
}

void GamePlayer::SetName(const std::string& text) {
    namePlayer_ = text;
    onPlayerInfo.Invoke();
}

void GamePlayer::SetIdIcon(std::int32_t idIcon) {
    idIcon_ = idIcon;
    onPlayerInfo.Invoke();
}

void GamePlayer::ProcessSave(SaveItemsGroup& group) {
    // The keys are repeated as literals in ProcessRestore; renaming one on one side only would
    // lose the saved value.
    group.GetItem("inst_date", true)->SetValue(installDate_);
    group.GetItem("s_ins_date", true)->SetValue(isInstall_);
    group.GetItem("commit_present", true)->SetValue(isCommitPresentMode_);
    group.GetItem("cnt_e_gme", true)->SetValue(countEnterGame_);
    group.GetItem("id_icon", true)->SetValue(idIcon_);
    group.GetItem("name", true)->SetValue(namePlayer_);
}

void GamePlayer::ProcessRestore(SaveItemsGroup& group) {
    idIcon_ = group.GetItem("id_icon", true)->GetInt();
    onPlayerInfo.Invoke();
    installDate_ = group.GetItem("inst_date", true)->GetLong();
    countEnterGame_ = group.GetItem("cnt_e_gme", true)->GetInt();
    isCommitPresentMode_ = group.GetItem("commit_present", true)->GetBool();
    isInstall_ = group.GetItem("s_ins_date", true)->GetBool();
    namePlayer_ = group.GetItem("name", true)->GetString();
}

}  // namespace tt
