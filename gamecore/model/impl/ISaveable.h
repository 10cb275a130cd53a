#pragma once
#include <string>

namespace tt {

class SaveItemsGroup;

// An object that persists as one named group of records in a save file.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // Writes the records (owners use group.GetItem(key, true)->SetValue(x)).
    virtual void ProcessSave(SaveItemsGroup& group) = 0;
    // Reads them back with the typed getters; may throw, which only stops this group.
    virtual void ProcessRestore(SaveItemsGroup& group) = 0;
    // Unique within one save file.
    virtual std::string NameSaveGroup() const = 0;
    // Called once per start of the application after the first restore attempt, file or not.
    virtual void FirstInitSave() = 0;
};

}  // namespace tt
