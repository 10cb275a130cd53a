#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "gamecore/data/ClipDescription.h"

namespace tt {

// The sound table (assets/data/sfx.json): sounds by kind. Empty paths mean "no sound".
class SfxData {
public:
    std::vector<ClipDescription> audioClips;

    // A random sound of the list, else the single sound; empty when no description has the kind.
    std::string GetClip(EnumID clipType) const;
    // The list's sound at `index` (the last one past the end), else the single sound.
    std::string GetClipExactIndex(EnumID clipType, std::size_t index) const;
    // The list of the kind; none when no description has the kind.
    const std::vector<std::string>* GetClips(EnumID clipType) const;

private:
    const ClipDescription* Find(EnumID clipType) const;
};

template <typename V>
void VisitFields(V& v, SfxData& r) {
    v("audioClips", r.audioClips);
}

}  // namespace tt
