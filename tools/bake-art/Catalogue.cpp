/*
 * Turns the catalogue's JSON text into a Catalogue, checking it field by field, and finds entries
 * in the result by name. LoadCatalogue reads the file and hands its text to ParseCatalogue, which
 * fetches values through a Reader; the first value that breaks a rule ends the parse with an
 * exception, so no half-filled Catalogue comes back. Objects and creatures are read before themes,
 * because a theme's lists are checked against them, and the two kinds draw on one pool of ids.
 */
#include "tools/bake-art/Catalogue.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tt::art {
namespace {

using Json = nlohmann::json;

// Typed access to JSON values with one form of error: file, field, then what was wrong. `where` is
// the dotted path of the field and serves the message alone, as in "themes.kitchen.areas[2]".
struct Reader {
    std::string file;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, where, what));
    }
    // Returns a reference into `parent`, so the parsed document must outlive its use. is_object is
    // tested first so that a value of another type is reported with file and field too.
    const Json& Member(const Json& parent, const std::string& key, const std::string& where) const {
        if (!parent.is_object() || !parent.contains(key)) Fail(where, "missing field \"" + key + "\"");
        return parent.at(key);
    }
    // Refuses 2.0 as well: the parser stores it as a float, and is_number_integer holds only for
    // integers.
    int Int(const Json& v, const std::string& where) const {
        if (!v.is_number_integer()) Fail(where, "expected an integer");
        return v.get<int>();
    }
    float Number(const Json& v, const std::string& where) const {
        if (!v.is_number()) Fail(where, "expected a number");
        return v.get<float>();
    }
    std::string String(const Json& v, const std::string& where) const {
        if (!v.is_string()) Fail(where, "expected a text");
        return v.get<std::string>();
    }
    std::vector<std::string> Strings(const Json& v, const std::string& where) const {
        if (!v.is_array()) Fail(where, "expected a list of texts");
        std::vector<std::string> out;
        for (size_t i = 0; i < v.size(); ++i) out.push_back(String(v[i], fmt::format("{}[{}]", where, i)));
        return out;
    }
    // Refuses fields outside `allowed`, so a misspelt optional field such as "famly" stops the
    // parse instead of quietly leaving the default.
    void OnlyFields(const Json& v, std::initializer_list<const char*> allowed,
                    const std::string& where) const {
        if (!v.is_object()) Fail(where, "expected an object");
        for (const auto& [key, value] : v.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(where, "unknown field \"" + key + "\"");
        }
    }
};

// The pairs come out sorted by sprite name, not in file order, because the JSON library keeps
// object members in a sorted map.
std::vector<std::pair<std::string, std::string>> IconList(const Reader& r, const Json& v,
                                                          const std::string& where) {
    if (!v.is_object()) r.Fail(where, "expected an object of sprite name -> illustration");
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, icon] : v.items()) out.emplace_back(name, r.String(icon, where + "." + name));
    return out;
}

}  // namespace

// The pointer aims into `themes` and goes stale once that vector is changed or destroyed; null
// means no such theme.
const CatalogueTheme* Catalogue::FindTheme(const std::string& name) const {
    for (const CatalogueTheme& t : themes) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

// The pointer aims at the map's own entry, which stays put while other objects are added; null
// when the name is unknown.
const CatalogueObject* Catalogue::FindObject(const std::string& name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : &it->second;
}

const CatalogueCreature* Catalogue::FindCreature(const std::string& name) const {
    auto it = creatures.find(name);
    return it == creatures.end() ? nullptr : &it->second;
}

std::string ThemeAtlasName(const std::string& theme) {
    return theme;
}
std::string BackgroundName(const std::string& theme, int variant) {
    return fmt::format("{}_{}", theme, variant);
}

// `path` is not opened here: it labels the errors and is stored in the result, so text from memory
// can be parsed as well.
Catalogue ParseCatalogue(const std::string& text, const std::filesystem::path& path) {
    Reader r{path.string()};
    Json doc;
    // Syntax errors go through Fail so that they name the file; Fail does not return, so `doc` is
    // complete past this block.
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        r.Fail("document", e.what());
    }
    r.OnlyFields(doc, {"package", "atlas", "sizes", "objects", "creatures", "ui", "uiLarge", "themes"},
                 "document");
    Catalogue c;
    c.path = path;
    c.package = r.String(r.Member(doc, "package", "document"), "package");

    const Json& atlas = r.Member(doc, "atlas", "document");
    r.OnlyFields(atlas, {"maxSize", "padding", "ppu"}, "atlas");
    c.atlasMaxSize = r.Int(r.Member(atlas, "maxSize", "atlas"), "atlas.maxSize");
    c.padding = r.Int(r.Member(atlas, "padding", "atlas"), "atlas.padding");
    c.pixelsPerUnit = r.Int(r.Member(atlas, "ppu", "atlas"), "atlas.ppu");

    const Json& sizes = r.Member(doc, "sizes", "document");
    r.OnlyFields(sizes, {"object", "scenery", "creature", "ui", "uiLarge"}, "sizes");
    c.objectSize = r.Int(r.Member(sizes, "object", "sizes"), "sizes.object");
    c.scenerySize = r.Int(r.Member(sizes, "scenery", "sizes"), "sizes.scenery");
    c.creatureSize = r.Int(r.Member(sizes, "creature", "sizes"), "sizes.creature");
    c.uiSize = r.Int(r.Member(sizes, "ui", "sizes"), "sizes.ui");
    c.uiLargeSize = r.Int(r.Member(sizes, "uiLarge", "sizes"), "sizes.uiLarge");

    std::map<int, std::string> ids;
    // emplace leaves an existing entry alone, so on a clash `it` points at the earlier holder.
    // With "apple" at id 12, a creature that also claims 12 fails with: object id 12 is already
    // used by "apple".
    auto claimId = [&](int id, const std::string& name, const std::string& where) {
        if (id <= 0) r.Fail(where, "object ids are positive");
        auto [it, fresh] = ids.emplace(id, name);
        if (!fresh) r.Fail(where, fmt::format("object id {} is already used by \"{}\"", id, it->second));
    };
    const Json& objects = r.Member(doc, "objects", "document");
    if (!objects.is_object()) r.Fail("objects", "expected an object");
    for (const auto& [name, v] : objects.items()) {
        const std::string where = "objects." + name;
        r.OnlyFields(v, {"id", "icon", "family"}, where);
        CatalogueObject o;
        o.name = name;
        // Without an "icon" the entry's own name doubles as the illustration name.
        o.icon = v.contains("icon") ? r.String(v.at("icon"), where + ".icon") : name;
        o.id = r.Int(r.Member(v, "id", where), where + ".id");
        o.family = v.contains("family") ? r.String(v.at("family"), where + ".family") : "";
        claimId(o.id, name, where + ".id");
        c.objects[name] = o;
    }
    const Json& creatures = r.Member(doc, "creatures", "document");
    if (!creatures.is_object()) r.Fail("creatures", "expected an object");
    for (const auto& [name, v] : creatures.items()) {
        const std::string where = "creatures." + name;
        r.OnlyFields(v, {"id", "icon", "faces", "speed"}, where);
        // Relies on c.objects being complete, hence creatures after objects.
        if (c.objects.count(name)) r.Fail(where, "a creature cannot also be a still object");
        CatalogueCreature k;
        k.name = name;
        k.icon = v.contains("icon") ? r.String(v.at("icon"), where + ".icon") : name;
        k.id = r.Int(r.Member(v, "id", where), where + ".id");
        const std::string faces = r.String(r.Member(v, "faces", where), where + ".faces");
        if (faces != "left" && faces != "right") r.Fail(where + ".faces", "expected \"left\" or \"right\"");
        k.facesLeft = faces == "left";
        k.speed = r.Number(r.Member(v, "speed", where), where + ".speed");
        if (k.speed <= 0) r.Fail(where + ".speed", "must be above 0");
        claimId(k.id, name, where + ".id");
        c.creatures[name] = k;
    }
    c.ui = IconList(r, r.Member(doc, "ui", "document"), "ui");
    c.uiLarge = IconList(r, r.Member(doc, "uiLarge", "document"), "uiLarge");

    const Json& themes = r.Member(doc, "themes", "document");
    if (!themes.is_object() || themes.empty()) r.Fail("themes", "expected at least one theme");
    for (const auto& [name, v] : themes.items()) {
        const std::string where = "themes." + name;
        r.OnlyFields(v, {"icon", "objects", "scenery", "creatures", "backdrop", "areas"}, where);
        CatalogueTheme t;
        t.name = name;
        t.icon = r.String(r.Member(v, "icon", where), where + ".icon");
        t.objects = r.Strings(r.Member(v, "objects", where), where + ".objects");
        t.scenery = r.Strings(r.Member(v, "scenery", where), where + ".scenery");
        t.creatures = r.Strings(r.Member(v, "creatures", where), where + ".creatures");
        // One set for all three lists: a name may appear once across a theme's objects, creatures
        // and scenery together.
        std::set<std::string> names;
        auto unique = [&](const std::string& n, const std::string& field) {
            if (!names.insert(n).second)
                r.Fail(where + "." + field, "\"" + n + "\" appears twice in the theme");
        };
        for (const std::string& o : t.objects) {
            if (!c.objects.count(o)) r.Fail(where + ".objects", "\"" + o + "\" is not in \"objects\"");
            unique(o, "objects");
        }
        for (const std::string& k : t.creatures) {
            if (!c.creatures.count(k)) r.Fail(where + ".creatures", "\"" + k + "\" is not in \"creatures\"");
            unique(k, "creatures");
        }
        // Scenery has no section of its own in the catalogue to be looked up in, so only repeats
        // are checked.
        for (const std::string& s : t.scenery) unique(s, "scenery");
        const Json& backdrop = r.Member(v, "backdrop", where);
        if (!backdrop.is_object()) r.Fail(where + ".backdrop", "expected an object");
        // Only the outer type is checked here; the settings travel on as text, which keeps the
        // JSON library out of the header.
        t.backdropJson = backdrop.dump();
        // One variant per hue: three hues give 3, and a backdrop without "hues" keeps the default
        // of 1.
        if (backdrop.contains("hues")) t.variants = static_cast<int>(backdrop.at("hues").size());
        const Json& areas = r.Member(v, "areas", where);
        if (!areas.is_array() || areas.empty())
            r.Fail(where + ".areas", "expected a list of [x0, y0, x1, y1]");
        for (size_t i = 0; i < areas.size(); ++i) {
            const std::string at = fmt::format("{}.areas[{}]", where, i);
            // [x0, y0, x1, y1], or {"rect": [x0, y0, x1, y1], "rest": true} for a surface.
            bool rest = false;
            const Json* rect = &areas[i];
            if (areas[i].is_object()) {
                r.OnlyFields(areas[i], {"rect", "rest"}, at);
                rect = &r.Member(areas[i], "rect", at);
                rest = areas[i].value("rest", false);
            }
            const Json& a = *rect;
            if (!a.is_array() || a.size() != 4) r.Fail(at, "expected [x0, y0, x1, y1]");
            AreaFraction f{r.Number(a[0], at), r.Number(a[1], at), r.Number(a[2], at), r.Number(a[3], at),
                           rest};
            // The strict x0 < x1 and y0 < y1 rule out empty and reversed areas: [0.1, 0.6, 0.9,
            // 0.8] passes, [0.5, 0, 0.5, 1] does not.
            if (!(0 <= f.x0 && f.x0 < f.x1 && f.x1 <= 1 && 0 <= f.y0 && f.y0 < f.y1 && f.y1 <= 1)) {
                r.Fail(at, "expected 0 <= x0 < x1 <= 1 and 0 <= y0 < y1 <= 1");
            }
            t.areas.push_back(f);
        }
        // Repeats were refused above, so this counts six different objects.
        if (t.objects.size() < 6) r.Fail(where + ".objects", "a theme needs at least 6 objects");
        c.themes.push_back(std::move(t));
    }
    return c;
}

// Reads the whole file before parsing. An empty file opens normally and then fails in
// ParseCatalogue as a syntax error.
Catalogue LoadCatalogue(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot open the catalogue");
    std::stringstream text;
    text << in.rdbuf();
    return ParseCatalogue(text.str(), path);
}

}  // namespace tt::art
