// Texts by key and language: the packaged table, fallbacks, language choice, switching and the
// components that render the texts.
#include <gtest/gtest.h>

#include "gamecore/data/DataError.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/localization/impl/ILocaleText.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "tests/gamecore/RemoteTestSupport.h"

namespace tt {
namespace {

using testing_support::LogLines;

// Keeps what a component writes in public fields, so a test can read the rendered text directly.
class FakeText final : public ILocaleText {
public:
    void SetText(const std::string& value) override { text = value; }
    const std::string& GetText() const override { return text; }
    void SetFontSize(float size) override { fontSize = size; }
    int GetTextLineCount(const std::string&) const override { return 1; }
    std::string text;
    float fontSize = 0;
};

// Russian lists its keys in another order and lacks "only_en"; "empty_ru" has an empty text.
const char* kTable = R"({
  "dataLang": {
    "en": {"play": "Play", "level": "level {0}", "only_en": "English only", "empty_ru": "Empty in Russian", "app": "Trove"},
    "ru": {"app": "Шкатулка", "empty_ru": "", "level": "уровень {0}", "play": "Играть"}
  },
  "useLangs": ["en", "ru"]
})";

// Gives each test a table of its own instead of the shared instance, so switching the language in
// one test cannot change another.
std::unique_ptr<LocaleData> MakeLocale(const std::string& device = "en") {
    auto locale = std::make_unique<LocaleData>(DataLocaleJson::Parse(kTable, "test table"));
    // The device code is captured by value, because the hook is called after this function has
    // returned.
    locale->deviceLanguage = [device] { return device; };
    locale->keyForAppName = "app";
    return locale;
}

TEST(LocaleData, PackagedTableHasEveryTextInEnglishAndRussian) {
    LocaleData& locale = LocaleData::Instance();
    // Both codes must be found before going on, since the Russian entry is dereferenced below. The
    // upper-case "EN" also shows that the lookup ignores case.
    ASSERT_NE(locale.FindLangKey("EN"), nullptr);
    ASSERT_NE(locale.FindLangKey("ru"), nullptr);
    EXPECT_EQ(locale.FindLangKey("ru")->NameLang(), "Russian");
    // Catching starts after the table has been fetched, so the warning count at the end covers the
    // lookups of this test.
    LogLines log;
    for (const char* lang : {"en", "ru"}) {
        for (const char* key :
             {"app_name", "btn_play", "win_title", "busy_slots_title", "time_up_title", "shop_title",
              "league_title", "settings_title", "profile_title", "tutor_welcome", "booster_magnet"}) {
            // A lookup that finds nothing returns the key itself, so a result that differs from
            // the key means a text was found.
            EXPECT_NE(locale.GetLocaleString(key, lang), key) << lang << " " << key;
        }
    }
    EXPECT_EQ(locale.GetLocalizedNameApp("ru"), "Шкатулка находок");
    EXPECT_EQ(log.Count(log::Level::Warning, {"No text"}), 0);
}

TEST(LocaleData, LookUpFallsBackToEnglishThenToTheKey) {
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    LogLines log;
    struct Case {
        const char* key;
        const char* lang;
        const char* text;
    };
    const Case cases[] = {
        {"play", "ru", "Играть"},
        {"play", "RU", "Играть"},                // codes compare without case
        {"level", "ru", "уровень {0}"},          // lined up by key, not by position
        {"empty_ru", "ru", "Empty in Russian"},  // empty text: English
        {"only_en", "ru", "English only"},       // missing in Russian: English
        {"missing", "ru", "missing"},            // no such key: the key
        {"play", "fr", "play"},                  // no such language: the key
    };
    for (const Case& c : cases)
        EXPECT_EQ(locale.GetLocaleString(c.key, c.lang), c.text) << c.key << " " << c.lang;
    // The missing key is looked up once above and leaves one warning that quotes it.
    EXPECT_EQ(log.Count(log::Level::Warning, {"\"missing\""}), 1);
}

TEST(LocaleData, LanguageIsTheSavedOneElseTheDevicesElseEnglish) {
    struct Case {
        const char* saved;
        const char* device;
        const char* chosen;
    };
    // The saved code wins even when the table lacks it, as "FR" does. Without a saved code the
    // device's language is taken if the table has it: "ru" is, "de" is not and ends as "EN", and
    // so does an empty device code.
    const Case cases[] = {{"", "ru", "ru"}, {"", "de", "EN"}, {"FR", "ru", "FR"}, {"", "", "EN"}};
    for (const Case& c : cases) {
        auto localeOwner = MakeLocale(c.device);
        LocaleData& locale = *localeOwner;
        std::string saved = c.saved;
        // Both hooks have to be in place before InitLanguage, which takes its choice from them.
        locale.onRestoreLangKey = [saved] { return saved; };
        locale.InitLanguage();
        EXPECT_EQ(locale.CurrentLangKey(), c.chosen) << "saved " << c.saved << " device " << c.device;
    }
    // A saved language that no table has shows every text as its key.
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    locale.onRestoreLangKey = [] { return std::string("FR"); };
    locale.InitLanguage();
    // Without a language argument the current one is used. An unknown language gives the key,
    // whereas a text missing from a known language falls back to English.
    EXPECT_EQ(locale.GetLocaleString("play"), "play");
}

TEST(LocaleData, ChosenLanguageIsSavedAndRestored) {
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    locale.FirstInitSave();
    locale.SwitchLanguage("ru");
    SaveItemsGroup group(locale);
    locale.ProcessSave(group);
    // The code is stored under "lang" just as it was passed to SwitchLanguage.
    EXPECT_EQ(group.GetItem("lang", false)->GetString(), "ru");

    auto nextOwner = MakeLocale("en");
    LocaleData& next = *nextOwner;
    next.ProcessRestore(group);
    // The device of this second object says "en", so "ru" can only come from the restored group.
    // The first initialisation after a restore must not replace the restored choice.
    next.FirstInitSave();
    EXPECT_EQ(next.CurrentLangKey(), "ru");
    EXPECT_EQ(next.NameSaveGroup(), "locale");
}

TEST(LocaleComponent, RendersOnStartAndAgainOnEverySwitch) {
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    FakeText text;
    int changes = 0;
    ConnectionSet connections;
    // The subscription belongs to the test's outer scope, so it outlives the component below and
    // still counts the switch made after the component is gone.
    connections.Add(locale.onChangeLocale.Subscribe([&] { ++changes; }));
    {
        // The inner block ends the component's life in the middle of the test. The text object
        // outlives it, so a render after that point would show in the text.
        LocaleComponent component(locale);
        component.tmpText = &text;
        component.keyForTranslate = "play";
        // The target and the key are set first because Start renders at once.
        component.Start();
        EXPECT_EQ(text.text, "Play");
        locale.SwitchLanguage("ru");
        EXPECT_EQ(text.text, "Играть");
    }
    // The destroyed component is no longer rendered.
    text.text = "untouched";
    locale.SwitchLanguage("en");
    EXPECT_EQ(text.text, "untouched");
    // One for "ru" and one for the way back to "en". The render in Start does not raise the event.
    EXPECT_EQ(changes, 2);
}

TEST(LocaleComponent, FormatsPrefixSuffixAndFirstLetter) {
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    locale.SwitchLanguage("ru");
    FakeText text;
    LocaleComponent component(locale);
    component.tmpText = &text;
    component.keyForTranslate = "level";
    component.isFirstUpper = true;
    component.formatValues = "7";
    component.prefix = "[";
    component.suffix = "]";
    component.SetLocale(true);
    // The capital goes to the first letter of the translated text, not to the prefix: "уровень
    // {0}" with "7" becomes "Уровень 7" and stands between the brackets.
    EXPECT_EQ(text.text, "[Уровень 7]");
    // The flag decides whether the suffix is added. With false the prefix stays and the closing
    // bracket is left out.
    component.SetLocale(false);
    EXPECT_EQ(text.text, "[Уровень 7");

    // Placeholders are filled by number, not by order. Doubled braces come out as single literal
    // ones, and {5}, which has no value here, stays as written.
    EXPECT_EQ(LocaleComponent::FormatPositional("{1} of {0}, {{0}}, {5}", {"a", "b"}), "b of a, {0}, {5}");
    // These first letters take more than one byte in UTF-8, so changing the case of the first byte
    // alone would not be enough.
    EXPECT_EQ(LocaleComponent::UpperFirst("ёлка"), "Ёлка");
    EXPECT_EQ(LocaleComponent::UpperFirst("élan"), "Élan");
}

TEST(LocaleComponent, StyleMarkupOnlyForKoreanAndJapaneseWithAStyle) {
    auto localeOwner = MakeLocale();
    LocaleData& locale = *localeOwner;
    FakeText text;
    LocaleComponent component(locale);
    component.tmpText = &text;
    struct Case {
        const char* style;
        const char* lang;
        const char* shown;
    };
    // Markup needs both a Korean or Japanese code and a real style. An empty style and the word
    // "None" both count as no style.
    const Case cases[] = {
        {"cjk", "KO", "<style=cjk>hi</style>"}, {"None", "JA", "hi"}, {"", "JA", "hi"}, {"cjk", "ru", "hi"}};
    for (const Case& c : cases) {
        component.styleText = c.style;
        // The language that decides about the markup is the one passed in this call. The locale is
        // never switched in this test.
        component.ForceSetText("hi", c.lang);
        EXPECT_EQ(text.text, c.shown) << c.style << " " << c.lang;
    }
}

TEST(DataLocaleJson, BrokenTableNamesTheField) {
    struct Case {
        const char* table;
        const char* expected;
    };
    // Each row breaks one thing: a field left out, a listed language without texts, an entry of
    // the wrong type, and cut-off JSON. The error gives the path down to the language or the
    // index.
    const Case cases[] = {
        {R"({"dataLang": {"en": {}}})", "field \"useLangs\""},
        {R"({"dataLang": {"en": {}}, "useLangs": ["en", "de"]})", "field \"dataLang.de\""},
        {R"({"dataLang": {"en": {}}, "useLangs": [7]})", "field \"useLangs[0]\""},
        {R"({"dataLang": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            DataLocaleJson::Parse(c.table, "table.json");
            // Reached only if Parse accepts the broken table. Without it such a row would pass
            // silently.
            ADD_FAILURE() << c.table;
        } catch (const DataError& e) {
            // The name handed to Parse opens the message, so the reader can tell which table is
            // broken.
            EXPECT_NE(std::string(e.what()).find(std::string("table.json: ")), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt
