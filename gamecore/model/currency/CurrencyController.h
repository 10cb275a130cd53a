#pragma once
// Every balance the player owns, by currency kind, as protected arbitrary-precision integers.
// Adds and spends amounts (never below zero), remembers the last amount added to each kind so
// the counters can fly coins in, tells the counters when a balance changes, and saves every
// balance in the group "currency".
#include <gmpxx.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/model/impl/ICurrency.h"
#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/protect/ProtectBigIntegerVar.h"

namespace tt {

class CurrencyController final : public ICurrency, public ISaveable {
public:
    using FormatKey = std::function<std::string(const EnumID&)>;
    static constexpr std::int32_t PlainLevel = -1;

    // A zero balance for every given kind, in order; the controller becomes the single instance.
    explicit CurrencyController(std::vector<EnumID> allValuesOfCurrency, FormatKey formatKey = {});
    ~CurrencyController() override;
    CurrencyController(const CurrencyController&) = delete;
    CurrencyController& operator=(const CurrencyController&) = delete;

    // The single controller; throws std::logic_error before one was created.
    static CurrencyController& Instance();
    static bool HasInstance() { return instance != nullptr; }

    Event<EnumID> onUpdateView;
    // The animated counter value, formatted, and whether the animation has started.
    Event<EnumID, std::string, bool> onUpdateProgressView;
    Event<EnumID, mpz_class> onUpdateProgressView2;

    void Add(const mpz_class& count, const EnumID& currencyType, std::int32_t level = PlainLevel) override;
    // A result below zero becomes zero; callers check affordability first.
    void Decrement(const mpz_class& count, const EnumID& currencyType,
                   std::int32_t level = PlainLevel) override;
    // The plain balance of a kind that was never created throws std::out_of_range; another level
    // that does not exist gives 0.
    mpz_class GetValue(const EnumID& currencyType, std::int32_t level = PlainLevel) override;
    std::string FormatCurrency(const EnumID& currencyType, std::int32_t levelCurrency = PlainLevel,
                               int startPowerDetect = 5);
    void ClearValue(const EnumID& currencyType);

    bool IsLastAdded(const EnumID& currencyType) const;
    void ClearLastAdded(const EnumID& currencyType);
    // The coin flight's progress (0..1): the counters count from the balance before the last add
    // to the new balance.
    void UpdateProgressViewAdd(const EnumID& currencyType, float delta);
    void UpdateAllView();
    // The highest level key of the kind; 0 is recorded when there is none.
    std::int32_t TryGetLevelCurrency(const EnumID& currencyType);

    // While set, Add does not record the last added amount.
    void SetLockAddLast(bool isLock) { isLockAddLast_ = isLock; }
    bool IsLockAddLast() const { return isLockAddLast_; }
    const mpz_class& LastDecrement() const { return lastDecrement_; }
    EnumID LastDecrementCurrency() const { return lastDecrementCurrency_; }
    bool IsDecrement() const { return isDecrement_; }
    void SetIsDecrement(bool value) { isDecrement_ = value; }
    mpz_class LastAdd(const EnumID& currencyType) const;

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "currency"; }
    void FirstInitSave() override {}

private:
    std::string BalanceKey(const EnumID& currencyType) const;
    std::string LevelKey(const EnumID& currencyType, std::int32_t level) const;
    ProtectBigIntegerVar* Find(const std::string& key);
    // The balance under the key, created at zero (recording the level) when new.
    ProtectBigIntegerVar& Touch(const std::string& key, const EnumID& currencyType, std::int32_t level);
    std::int32_t* FindLevel(const EnumID& currencyType);
    mpz_class& LastAddOf(const EnumID& currencyType);

    static CurrencyController* instance;

    // Appends a balance and indexes it.
    ProtectBigIntegerVar& Insert(const std::string& key, ProtectBigIntegerVar value);

    std::vector<std::pair<std::string, ProtectBigIntegerVar>> currency_;  // in insertion order
    std::unordered_map<std::string, std::size_t> currencyIndex_;          // key -> place in `currency`
    std::vector<std::pair<EnumID, std::int32_t>> currencyLevel_;          // in insertion order
    std::vector<EnumID> allCurrency_;
    mpz_class lastDecrement_;
    EnumID lastDecrementCurrency_;
    std::vector<std::pair<EnumID, mpz_class>> lastAdd_;
    bool isDecrement_ = false;
    bool isLockAddLast_ = false;
    FormatKey formatKey_;
};

}  // namespace tt
