/*
 * Owns the game clock: Init ties it to the menu save, then each frame feeds it whole milliseconds.
 * Init must run before TickFrame, because reaching for the clock earlier throws.
 */
#include "hiddenobject/installer/SaveInitor.h"

#include <cmath>
#include <stdexcept>

namespace tt {

SaveInitor::SaveInitor(std::unique_ptr<SaveWorker> saveMenuWorker)
    : saveMenuWorker_(std::move(saveMenuWorker)) {}

void SaveInitor::Init() {
    if (mainGameEntity_) return;
    mainGameEntity_ = std::make_unique<MainGameEntity>();
    saveMenuWorker_->AddSaveable(*mainGameEntity_);
    saveMenuWorker_->RequireGroup(mainGameEntity_->NameSaveGroup());
    saveMenuWorker_->FirstInit();
}

MainGameEntity& SaveInitor::GetMainGameEntity() {
    if (!mainGameEntity_) throw std::logic_error("SaveInitor::Init has not run: there is no game clock yet");
    return *mainGameEntity_;
}

void SaveInitor::TickFrame() {
    saveMenuWorker_->TickFrame(GetMainGameEntity().MainTime());
}

// Two frames of 16.6 ms add 16 and then 17, leaving 0.2 carried. The negated test also rejects
// NaN, which would otherwise stay in the carry.
void SaveInitor::AddSecond(double frameMs) {
    if (!(frameMs > 0)) return;
    carriedMs_ += frameMs;
    const double whole = std::floor(carriedMs_);
    carriedMs_ -= whole;
    GetMainGameEntity().AddTime(static_cast<std::uint64_t>(whole));
}

}  // namespace tt
