/*
 * Holds a game's name and its link texts, and ties each to a JSON key.
 */
#pragma once
#include <string>

namespace tt {

// One of the maker's other games.
struct GameLink {
    std::string name;
    std::string urlAndroid;
    std::string urlIos;
    std::string urlToImage;

    const std::string& Name() const { return name; }
    const std::string& URLAndroid() const { return urlAndroid; }
    const std::string& URLIos() const { return urlIos; }
    const std::string& URLToImage() const { return urlToImage; }

    friend bool operator==(const GameLink&, const GameLink&) = default;
};

// These keys are the file format: after a rename, a strict reader refuses the old key and a
// lenient one leaves the string at its default.
template <typename V>
void VisitFields(V& v, GameLink& r) {
    v("name", r.name);
    v("urlAndroid", r.urlAndroid);
    v("urlIos", r.urlIos);
    v("urlToImage", r.urlToImage);
}

}  // namespace tt
