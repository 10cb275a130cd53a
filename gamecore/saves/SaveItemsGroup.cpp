#include "gamecore/saves/SaveItemsGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "gamecore/model/CrashReport.h"

namespace tt {

SaveItem* SaveItemsGroup::GetItem(std::string_view key, bool isCreateEmpty) {
    for (SaveItem& item : groupList_) {
        if (item.Key() == key) return &item;
    }
    if (!isCreateEmpty) return nullptr;
    return &groupList_.emplace_back(std::string(key));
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

std::string TextOf(const SaveJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

void SaveItemsGroup::Restore(const SaveJson& jArray, bool isOnlyNotRestored) {
    if (isOnlyNotRestored && isRestored_) return;
    for (const SaveJson& element : jArray) {
        if (!element.is_object()) continue;
        const auto keyIt = element.find(Key);
        const std::string key = keyIt == element.end() ? std::string() : TextOf(*keyIt);
        const auto valueIt = element.find(Value);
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
