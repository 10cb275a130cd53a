/*
 * Keeps balances under text keys, one plain balance per currency kind and optional numbered ones
 * per level, with an index from key to position. Add and Decrement reach a balance through Touch,
 * which creates it when missing, and then notify the views. The last added amount is kept apart so
 * that UpdateProgressViewAdd can count a display up from the old balance to the new. Restoring
 * reads the level numbers first, because they decide which numbered balances are read.
 */
#include "gamecore/model/currency/CurrencyController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/util/BigIntegerExtension.h"
#include "gamecore/util/FormatDigits.h"

namespace tt {

CurrencyController* CurrencyController::instance = nullptr;

CurrencyController::CurrencyController(std::vector<EnumID> allValuesOfCurrency, FormatKey format)
    : allCurrency_(std::move(allValuesOfCurrency)), formatKey_(std::move(format)) {
    // Every listed kind gets its plain balance at once, so GetValue does not throw for it.
    for (const EnumID& kind : allCurrency_) Insert(BalanceKey(kind), ProtectBigIntegerVar());
    instance = this;
}

CurrencyController::~CurrencyController() {
    // A newer controller may have taken over the pointer, and destroying this one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

CurrencyController& CurrencyController::Instance() {
    if (!instance) throw std::logic_error("The currency controller has not been created");
    return *instance;
}

std::string CurrencyController::BalanceKey(const EnumID& currencyType) const {
    return formatKey_ ? formatKey_(currencyType) : currencyType.ToString();
}

std::string CurrencyController::LevelKey(const EnumID& currencyType, std::int32_t level) const {
    const std::string key = BalanceKey(currencyType);
    // For a kind whose key is "gold", the plain level gives "gold" and level 3 gives "gold_3".
    return level == PlainLevel ? key : key + "_" + std::to_string(level);
}

ProtectBigIntegerVar* CurrencyController::Find(const std::string& key) {
    const auto found = currencyIndex_.find(key);
    return found == currencyIndex_.end() ? nullptr : &currency_[found->second].second;
}

ProtectBigIntegerVar& CurrencyController::Insert(const std::string& key, ProtectBigIntegerVar value) {
    // The size before the append is the new entry's position, so this line must come first. Since
    // the index stores positions, entries must not be removed or reordered.
    currencyIndex_.emplace(key, currency_.size());
    currency_.emplace_back(key, std::move(value));
    return currency_.back().second;
}

ProtectBigIntegerVar& CurrencyController::Touch(const std::string& key, const EnumID& currencyType,
                                                std::int32_t level) {
    if (ProtectBigIntegerVar* found = Find(key)) return *found;
    // A known key has already returned, so here the level changes only when a balance is created.
    if (std::int32_t* recorded = FindLevel(currencyType)) {
        *recorded = level;
    } else {
        currencyLevel_.emplace_back(currencyType, level);
    }
    return Insert(key, ProtectBigIntegerVar());
}

std::int32_t* CurrencyController::FindLevel(const EnumID& currencyType) {
    for (auto& [kind, level] : currencyLevel_) {
        if (kind == currencyType) return &level;
    }
    return nullptr;
}

// Creates a zero record for a new kind, unlike LastAdd, which only reads.
mpz_class& CurrencyController::LastAddOf(const EnumID& currencyType) {
    for (auto& [kind, amount] : lastAdd_) {
        if (kind == currencyType) return amount;
    }
    lastAdd_.emplace_back(currencyType, mpz_class(0));
    return lastAdd_.back().second;
}

void CurrencyController::Add(const mpz_class& count, const EnumID& currencyType, std::int32_t level) {
    ProtectBigIntegerVar& balance = Touch(LevelKey(currencyType, level), currencyType, level);
    balance = balance + count;
    // While a display is counting up, the lock stops another Add from replacing the amount being
    // shown.
    if (!isLockAddLast_) LastAddOf(currencyType) = count;
    isDecrement_ = false;
    // Raised last, so listeners read the new balance.
    onUpdateView.Invoke(currencyType);
}

void CurrencyController::Decrement(const mpz_class& count, const EnumID& currencyType, std::int32_t level) {
    ProtectBigIntegerVar& balance = Touch(LevelKey(currencyType, level), currencyType, level);
    balance = balance - count;
    // A balance does not stay negative: taking 80 from 50 clears it, while the recorded decrement
    // remains 80.
    if (balance < 0) balance = ProtectBigIntegerVar();
    lastDecrement_ = count;
    lastDecrementCurrency_ = currencyType;
    isDecrement_ = true;
    onUpdateView.Invoke(currencyType);
}

mpz_class CurrencyController::GetValue(const EnumID& currencyType, std::int32_t level) {
    const ProtectBigIntegerVar* balance = Find(LevelKey(currencyType, level));
    if (balance) return balance->Value();
    // A missing plain balance is an error, but a level that was never touched simply counts as 0.
    if (level == PlainLevel) {
        throw std::out_of_range("Currency " + currencyType.ToString() + " has no balance");
    }
    return 0;
}

std::string CurrencyController::FormatCurrency(const EnumID& currencyType, std::int32_t levelCurrency,
                                               int startPowerDetect) {
    return FormatDigits::Format(GetValue(currencyType, levelCurrency), true, startPowerDetect);
}

void CurrencyController::ClearValue(const EnumID& currencyType) {
    // Only the plain balance is cleared; numbered balances and the last added amount remain.
    Touch(BalanceKey(currencyType), currencyType, PlainLevel) = ProtectBigIntegerVar();
    onUpdateView.Invoke(currencyType);
}

bool CurrencyController::IsLastAdded(const EnumID& currencyType) const {
    return LastAdd(currencyType) > 0;
}

mpz_class CurrencyController::LastAdd(const EnumID& currencyType) const {
    for (const auto& [kind, amount] : lastAdd_) {
        if (kind == currencyType) return amount;
    }
    return 0;
}

void CurrencyController::ClearLastAdded(const EnumID& currencyType) {
    LastAddOf(currencyType) = 0;
}

void CurrencyController::UpdateProgressViewAdd(const EnumID& currencyType, float delta) {
    // A delta of 0 takes the lock and a delta of 1 or more releases it, so a caller that begins at
    // 0 has to finish at 1 for later additions to be recorded.
    if (delta == 0) isLockAddLast_ = true;
    if (delta >= 1) isLockAddLast_ = false;
    const mpz_class value = GetValue(currencyType, PlainLevel);
    const mpz_class added = LastAddOf(currencyType);
    // With a balance of 150 of which 50 was just added, delta 0 shows 100, 0.5 shows 125 and 1
    // shows 150.
    const mpz_class shown = value - added + BigIntegerExtension::FloatMultiply(added, delta, 100000);
    onUpdateProgressView.Invoke(currencyType, FormatDigits::Format(shown, true, 5), delta > 0);
    onUpdateProgressView2.Invoke(currencyType, shown);
}

void CurrencyController::UpdateAllView() {
    for (const EnumID& kind : allCurrency_) onUpdateView.Invoke(kind);
}

std::int32_t CurrencyController::TryGetLevelCurrency(const EnumID& currencyType) {
    if (std::int32_t* level = FindLevel(currencyType)) return *level;
    // Asking about an unknown kind records level 0 for it, which the next save then writes.
    currencyLevel_.emplace_back(currencyType, 0);
    return 0;
}

void CurrencyController::ProcessSave(SaveItemsGroup& group) {
    for (const auto& [key, value] : currency_) group.GetItem(key, true)->SetValue(value);
    for (const auto& [kind, level] : currencyLevel_)
        group.GetItem(kind.ToString() + "_lvl", true)->SetValue(level);
}

void CurrencyController::ProcessRestore(SaveItemsGroup& group) {
    isLockAddLast_ = true;
    for (const EnumID& kind : allCurrency_) {
        if (const SaveItem* item = group.GetItem(kind.ToString() + "_lvl", false)) {
            // Each level has a record of its own: a count beyond the group's records is not real
            // (and reading it would make a record per level named).
            std::int32_t level = item->GetInt();
            // The count is capped before the cast so that a very large one cannot turn negative.
            const auto records = static_cast<std::int32_t>(
                std::min<std::size_t>(group.Count(), std::numeric_limits<std::int32_t>::max()));
            if (level > records) {
                log::Warning("currency: {}_lvl {} is more than the {} records saved; {} are read",
                             kind.ToString(), level, records, records);
                // A saved level of 5000 in a group of 12 records is read as 12.
                level = records;
            }
            if (std::int32_t* recorded = FindLevel(kind)) {
                *recorded = level;
            } else {
                currencyLevel_.emplace_back(kind, level);
            }
        }
    }
    // Balances are collected first and applied afterwards, so an exception while reading leaves
    // the present ones unchanged.
    std::vector<std::pair<std::string, ProtectBigIntegerVar>> read;
    for (const EnumID& kind : allCurrency_) {
        const std::string key = BalanceKey(kind);
        read.emplace_back(key, group.GetItem(key, true)->GetProtectBigInteger());
        // Level 3 reads the plain key and then "_1" to "_3"; zero or a negative level reads the
        // plain key alone.
        const std::int32_t levels = TryGetLevelCurrency(kind);
        for (std::int32_t n = 1; n <= levels; ++n) {
            const std::string levelKey = key + "_" + std::to_string(n);
            read.emplace_back(levelKey, group.GetItem(levelKey, true)->GetProtectBigInteger());
        }
    }
    for (auto& [key, value] : read) {
        if (ProtectBigIntegerVar* existing = Find(key)) {
            *existing = value;
        } else {
            Insert(key, value);
        }
    }
    isLockAddLast_ = false;
    // Views are told once everything is in place, so none of them shows a half-restored set.
    UpdateAllView();
}

}  // namespace tt
