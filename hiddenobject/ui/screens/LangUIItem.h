#pragma once
// One language of the settings' language list: its name and a toggle of the list's group. The
// toggle going on raises onSelect with the language's code; going off does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class Text;
class Toggle;
class ToggleGroup;

class LangUIItem : public Component {
public:
    static void Describe(FieldTable<LangUIItem>& table);

    Text* textName = nullptr;
    Toggle* toggle = nullptr;

    Event<const std::string&> onSelect;

    void SetToggleGroup(ToggleGroup* group);
    void SetText(const std::string& text);
    Toggle* GetToggle() const { return toggle; }
    const std::string& IsoKey() const { return isoKey_; }
    void SetIsoKey(std::string key) { isoKey_ = std::move(key); }

protected:
    void Awake() override;

private:
    std::string isoKey_;
};

}  // namespace tt
