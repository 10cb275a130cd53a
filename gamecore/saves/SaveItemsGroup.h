#pragma once
// The records of one saveable, in the order they were first used. In the file a group is a JSON
// array of {"key": ..., "value": ...} objects; a group without records is not written at all.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/saves/SaveItem.h"
#include "gamecore/saves/SaveJson.h"

namespace tt {

class SaveItemsGroup {
public:
    static constexpr const char* Key = "key";
    static constexpr const char* Value = "value";

    explicit SaveItemsGroup(ISaveable& saveable) : saveable_(&saveable) {}
    SaveItemsGroup(const SaveItemsGroup&) = delete;
    SaveItemsGroup& operator=(const SaveItemsGroup&) = delete;

    // The first record with exactly this key; a new empty one is appended when there is none and
    // isCreateEmpty is set, else null. Records live as long as the group.
    SaveItem* GetItem(std::string_view key, bool isCreateEmpty);

    // The owner writes its records.
    void Save();
    // False (and out untouched) when the group has no records.
    bool FillArray(SaveJson& out) const;
    // Loads the records from the file's array and lets the owner read them. A failure of the owner
    // is logged and reported; it never stops the caller (the other groups).
    void Restore(const SaveJson& jArray, bool isOnlyNotRestored);

    std::string NameGroup() const { return saveable_->NameSaveGroup(); }
    bool IsRestored() const { return isRestored_; }
    std::size_t Count() const { return groupList_.size(); }

private:
    std::deque<SaveItem> groupList_;
    // Records by key (a deque keeps them in place as it grows): a group may hold a record per
    // level played, and every save and restore looks each of them up.
    std::unordered_map<std::string, SaveItem*> byKey_;
    ISaveable* saveable_;
    bool isRestored_ = false;
};

}  // namespace tt
