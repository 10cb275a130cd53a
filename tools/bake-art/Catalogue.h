#pragma once
// The curated art catalogue (assets/art/catalogue.json): which illustrations the game uses and as
// what: hidden objects with their object ids, walking creatures, scenery, interface icons, and the
// themes that group them with the painted backdrop and the areas where objects gather.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tt::art {

struct CatalogueObject {
    std::string name;    // sprite name in its theme's atlas
    std::string icon;    // illustration in the package
    int id = 0;          // object id: goals and slots refer to it
    std::string family;  // look-alike group ("apple", "book", ...); empty when it has none
};

struct CatalogueCreature {
    std::string name;
    std::string icon;
    int id = 0;
    bool facesLeft = true;  // which way the illustration looks; walking right flips it
    float speed = 1.0f;     // world units per second
};

// A rectangle in fractions of the location (0..1, y down) where objects gather. On a resting area
// (a shelf, a counter, a table) objects stand on its lower edge instead of anywhere inside it.
struct AreaFraction {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    bool rest = false;
};

struct CatalogueTheme {
    std::string name;
    std::string icon;  // the theme's badge (interface atlas "theme_<name>")
    std::vector<std::string> objects;
    std::vector<std::string> scenery;
    std::vector<std::string> creatures;
    std::vector<AreaFraction> areas;
    std::string backdropJson;  // the painter's settings, kept as JSON text
    int variants = 1;          // painted colour variants of the backdrop
};

struct Catalogue {
    std::filesystem::path path;
    std::string package;
    int atlasMaxSize = 2048, padding = 2, pixelsPerUnit = 100;
    int objectSize = 160, scenerySize = 320, creatureSize = 160, uiSize = 128, uiLargeSize = 256;
    std::map<std::string, CatalogueObject> objects;
    std::map<std::string, CatalogueCreature> creatures;
    std::vector<std::pair<std::string, std::string>> ui;       // sprite name, illustration
    std::vector<std::pair<std::string, std::string>> uiLarge;  // sprite name, illustration
    std::vector<CatalogueTheme> themes;

    const CatalogueTheme* FindTheme(const std::string& name) const;
    const CatalogueObject* FindObject(const std::string& name) const;
    const CatalogueCreature* FindCreature(const std::string& name) const;
};

// Reads and checks the catalogue; throws std::runtime_error naming the file and the field at fault
// (a theme naming an object the catalogue does not define, two kinds sharing an object id, ...).
Catalogue LoadCatalogue(const std::filesystem::path& path);
Catalogue ParseCatalogue(const std::string& text, const std::filesystem::path& path);

// Atlas and background names the catalogue produces.
std::string ThemeAtlasName(const std::string& theme);               // "kitchen"
std::string BackgroundName(const std::string& theme, int variant);  // "kitchen_0"

}  // namespace tt::art
