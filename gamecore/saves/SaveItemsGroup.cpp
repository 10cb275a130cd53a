/*
 * Holds one saveable's records and moves them to and from the JSON array of its group. Saving
 * takes two calls in order: Save lets the owner fill the records, then FillArray turns them into
 * JSON. Restore goes the other way: it loads the array into the records first and then hands the
 * group to the owner.
 */
#include "gamecore/saves/SaveItemsGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "gamecore/model/CrashReport.h"

namespace tt {

SaveItem* SaveItemsGroup::GetItem(std::string_view key, bool isCreateEmpty) {
    std::string text(key);
    if (const auto found = byKey_.find(text); found != byKey_.end()) return found->second;
    if (!isCreateEmpty) return nullptr;
    SaveItem* item = &groupList_.emplace_back(text);
    byKey_.emplace(std::move(text), item);
    return item;
}

void SaveItemsGroup::Save() {
    saveable_->ProcessSave(*this);
}

bool SaveItemsGroup::FillArray(SaveJson& out) const {
    if (groupList_.empty()) return false;
    SaveJson array = SaveJson::array();
    for (const SaveItem& item : groupList_) {
        SaveJson record = SaveJson::object();
        record[Key] = item.Key();
        if (!item.WriteValue(record[Value])) {
            log::Warning(
                "Save group {}: list record \"{}\" has no list to write (restored but neither read "
                "nor set again); written as the empty text",
                NameGroup(), item.Key());
        }
        array.push_back(std::move(record));
    }
    out = std::move(array);
    return true;
}

namespace {

// A string comes back without quotes and null as an empty text; other values give their JSON form,
// so 12 becomes "12" and true becomes "true".
std::string TextOf(const SaveJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

void SaveItemsGroup::Restore(const SaveJson& jArray, bool isOnlyNotRestored) {
    // isRestored_ is set even when the owner's read failed, so such a group is passed over here
    // too.
    if (isOnlyNotRestored && isRestored_) return;
    std::size_t index = 0;
    for (const SaveJson& element : jArray) {
        // Counted before the checks, so the number in the warning is the record's place in the
        // file, starting at 1.
        ++index;
        const auto keyIt = element.is_object() ? element.find(Key) : element.end();
        if (!element.is_object() || keyIt == element.end() || !keyIt->is_string()) {
            log::Warning("Save group {}: record {} has no key ({}); skipped", NameGroup(), index,
                         json_limits::Shorten(element));
            continue;
        }
        const std::string& key = keyIt->get_ref<const std::string&>();
        const auto valueIt = element.find(Value);
        // A value is a text (a number or flag is taken as its text) or a list; an object was never
        // written by the game.
        if (valueIt != element.end() && valueIt->is_object()) {
            log::Warning("Save group {}: item \"{}\" holds {} instead of a text or a list; read as absent",
                         NameGroup(), json_limits::ShortenText(key), json_limits::Shorten(*valueIt));
            continue;
        }
        // A record that is already in the group is reused. A key that occurs twice in the array
        // therefore sets the same item twice, and records whose keys are not in the array stay as
        // they are.
        SaveItem* item = GetItem(key, true);
        if (valueIt != element.end() && valueIt->is_array()) {
            item->SetRestoredList(*valueIt);
        } else {
            item->SetValue(valueIt == element.end() ? std::string() : TextOf(*valueIt));
        }
    }
    std::string failure;
    try {
        saveable_->ProcessRestore(*this);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    if (!failure.empty()) {
        const std::string message = "Error restore save item group: " + NameGroup() + ". " + failure;
        CrashReport::Log(message);
        CrashReport::RecordException(failure);
    }
    isRestored_ = true;
}

}  // namespace tt
