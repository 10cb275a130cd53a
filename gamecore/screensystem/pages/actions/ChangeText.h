#pragma once
// Sets a text, or gives the text's locale component another key.
#include <string>

#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;

struct ChangeText : IPageAction {
    static void Describe(FieldTable<ChangeText>& table);

    GameObject* textChange = nullptr;  // the object with the text
    std::string toText;
    std::string localeKey;
    bool isSuffix = true;

    float DoAction(const std::weak_ptr<bool>& alive) override;
};

}  // namespace tt
