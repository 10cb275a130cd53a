/*
 * Finds a sound description by kind, then picks from its list of clips, or takes its single clip
 * when that list is empty.
 */
#include "gamecore/data/SfxData.h"

#include "gamecore/model/SRandom.h"

namespace tt {

// The first entry wins when a kind occurs twice. The pointer aims into audioClips and is invalid
// once that vector changes.
const ClipDescription* SfxData::Find(EnumID clipType) const {
    for (const ClipDescription& clip : audioClips) {
        if (clip.clipType == clipType) return &clip;
    }
    return nullptr;
}

std::string SfxData::GetClip(EnumID clipType) const {
    const ClipDescription* clip = Find(clipType);
    if (!clip) return {};
    if (clip->listClips.empty()) return clip->audioClip;
    return clip->listClips[static_cast<std::size_t>(
        SRandom::Range(0, static_cast<std::int32_t>(clip->listClips.size())))];
}

std::string SfxData::GetClipExactIndex(EnumID clipType, std::size_t index) const {
    const ClipDescription* clip = Find(clipType);
    if (!clip) return {};
    if (clip->listClips.empty()) return clip->audioClip;
    // With three clips, index 5 gives min(5, 2) = 2; the empty check above keeps size() - 1 from
    // wrapping.
    return clip->listClips[std::min(index, clip->listClips.size() - 1)];
}

const std::vector<std::string>* SfxData::GetClips(EnumID clipType) const {
    const ClipDescription* clip = Find(clipType);
    return clip ? &clip->listClips : nullptr;
}

}  // namespace tt
