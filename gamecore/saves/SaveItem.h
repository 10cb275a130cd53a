#pragma once
// One record of a save group: a key and either one text value or a list of values.
// Plain values are stored as text in the invariant format (gamecore/saves/InvariantText.h) and
// read back by typed getters that give 0, false or the empty text when the text does not parse.
// Lists: include "gamecore/saves/SaveItemLists.h" where SetValue(std::vector) or GetList are used.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "gamecore/saves/EnumNames.h"
#include "gamecore/saves/InvariantText.h"
#include "gamecore/saves/SaveJson.h"

namespace tt {

class ProtectBigIntegerVar;

class SaveItem {
public:
    explicit SaveItem(std::string key);
    ~SaveItem();
    SaveItem(SaveItem&&) noexcept;
    SaveItem& operator=(SaveItem&&) noexcept;

    const std::string& Key() const { return key_; }
    const std::string& Value() const { return value_; }
    bool IsArray() const { return isArray_; }
    // The list to write (null when none) and the list read from the save (null when none).
    const SaveJson* ArrValue() const { return arrValue_.get(); }
    const SaveJson* ArrRestored() const { return arrRestored_.get(); }

    // Plain values make this a plain record.
    void SetValue(bool value) { SetText(invariant::FormatBool(value)); }
    template <std::integral T>
    void SetValue(T value) {
        SetText(std::to_string(value));
    }
    void SetValue(float value) { SetText(invariant::FormatFloat(value)); }
    void SetValue(double value) { SetText(invariant::FormatDouble(value)); }
    // Enumerations by member name (gamecore/saves/EnumNames.h).
    template <NamedEnum T>
    void SetValue(T value) {
        SetText(EnumName(value));
    }
    void SetValue(std::string_view text) { SetText(std::string(text)); }
    void SetValue(const std::string& text) { SetText(text); }
    void SetValue(const char* text) { SetText(text ? std::string(text) : std::string()); }
    void SetValue(std::nullptr_t) { SetText(std::string()); }
    // Protected numbers and the like write their own text form.
    template <typename T>
    requires requires(const T& v) {
        { v.ToString() } -> std::convertible_to<std::string>;
    }
    void SetValue(const T& value) { SetText(value.ToString()); }

    // Lists make this a list record: nested vectors become nested lists, IArrayItem elements their
    // GetArrayValue(), null pointers and empty optionals are left out, anything else its JSON form.
    template <typename T>
    void SetValue(const std::vector<T>& list);
    void SetListJson(const SaveJson& list);

    bool GetBool() const;
    std::int32_t GetInt() const;
    std::int64_t GetLong() const;
    std::uint64_t GetULong() const;
    float GetFloat() const;
    const std::string& GetString() const { return value_; }
    template <NamedEnum T>
    T GetEnum() const {
        return ParseEnum<T>(value_);
    }
    ProtectBigIntegerVar GetProtectBigInteger() const;

    // The restored list converted element by element, in order; it also becomes the list written
    // by the next save. Empty when this is not a list record or nothing was restored.
    template <typename T, typename Convert>
    std::vector<T> GetList(Convert convert);
    // Elements turned into T by their JSON member names (from_json of T).
    template <typename T>
    std::vector<T> GetListObject();

    // Used by the group: the value part of this record in the file. Returns false and writes the
    // empty text when a list record has no list to write (restored but neither read nor set).
    bool WriteValue(SaveJson& out) const;
    // Used by the group when restoring a list value.
    void SetRestoredList(const SaveJson& list);

private:
    void SetText(std::string text);

    std::string key_;
    std::string value_;
    bool isArray_ = false;
    std::unique_ptr<SaveJson> arrValue_;
    std::unique_ptr<SaveJson> arrRestored_;
};

}  // namespace tt
