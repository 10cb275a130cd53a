#pragma once
#include <string>
#include <vector>

#include "gamecore/data/EnumID.h"

namespace tt {

// The sounds of one sound kind, as asset paths ("sounds/merge.ogg").
struct ClipDescription {
    EnumID clipType;                     // "clip_type" kind
    std::string audioClip;               // the one sound
    std::vector<std::string> listClips;  // or several to choose from

    EnumID ClipType() const { return clipType; }
    const std::string& AudioClip() const { return audioClip; }
    const std::vector<std::string>& ListClips() const { return listClips; }
};

template <typename V>
void VisitFields(V& v, ClipDescription& r) {
    v("clipType", r.clipType);
    v("audioClip", r.audioClip);
    v("listClips", r.listClips);
}

}  // namespace tt
