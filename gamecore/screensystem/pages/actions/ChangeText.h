#pragma once
// Sets a text, or gives the text's locale component another key.
#include <string>

#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class Text;

struct ChangeText : IPageAction {
    static void Describe(FieldTable<ChangeText>& table);

    Text* textChange = nullptr;
    std::string toText;
    std::string localeKey;
    bool isSuffix = true;

    float DoAction(const std::function<bool()>& alive) override;
};

}  // namespace tt
