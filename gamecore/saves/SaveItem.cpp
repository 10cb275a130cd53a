/*
 * Holds a record's value as text or as a list, with isArray_ deciding which of the two is written.
 * A restored list is kept apart from the list to write until GetList has read it.
 */
#include "gamecore/saves/SaveItem.h"

#include <nlohmann/json.hpp>

#include "gamecore/protect/ProtectBigIntegerVar.h"

namespace tt {

SaveItem::SaveItem(std::string key) : key_(std::move(key)) {}
// Destroying and moving the unique_ptr members needs the complete JSON type, so these are defined
// where the JSON library is included.
SaveItem::~SaveItem() = default;
SaveItem::SaveItem(SaveItem&&) noexcept = default;
SaveItem& SaveItem::operator=(SaveItem&&) noexcept = default;

void SaveItem::SetText(std::string text) {
    value_ = std::move(text);
    // Earlier lists stay in memory, but this flag hides them from GetList and WriteValue.
    isArray_ = false;
}

void SaveItem::SetListJson(const SaveJson& list) {
    arrValue_ = std::make_unique<SaveJson>(list);
    isArray_ = true;
}

void SaveItem::SetRestoredList(const SaveJson& list) {
    // arrValue_ is left alone, so restoring by itself gives WriteValue no new list.
    arrRestored_ = std::make_unique<SaveJson>(list);
    isArray_ = true;
}

bool SaveItem::GetBool() const {
    return invariant::ParseBool(value_).value_or(false);
}
std::int32_t SaveItem::GetInt() const {
    return invariant::ParseInt32(value_).value_or(0);
}
std::int64_t SaveItem::GetLong() const {
    return invariant::ParseInt64(value_).value_or(0);
}
std::uint64_t SaveItem::GetULong() const {
    return invariant::ParseUInt64(value_).value_or(0);
}
float SaveItem::GetFloat() const {
    return invariant::ParseFloat(value_).value_or(0.0f);
}

ProtectBigIntegerVar SaveItem::GetProtectBigInteger() const {
    return ProtectBigIntegerVar::Parse(value_);
}

bool SaveItem::WriteValue(SaveJson& out) const {
    if (!isArray_) {
        out = value_;
        return true;
    }
    if (!arrValue_) {
        out = "";
        return false;
    }
    out = *arrValue_;
    return true;
}

}  // namespace tt
