/*
 * Plays one clip at a time by keeping a playhead in seconds and writing the values of its tracks
 * to game objects. Play picks a clip, Bind finds one target per track, and Advance moves the
 * playhead, raises the events it passes and has Apply write the pose. Event handlers run in the
 * middle of these steps and may call Play themselves, so Advance compares clip_ with the clip it
 * began with before it goes on.
 */
#include "engine/anim/AnimationPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"

namespace tt {
namespace {
// Maps 0..1 to a colour byte, rounding to nearest: 0.5 gives 127.5 and so 128, and 1.7 is clamped
// to 255.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

void AnimationPlayer::Describe(FieldTable<AnimationPlayer>& t) {
    t.Field("animations", &AnimationPlayer::set_);
    t.Field("defaultClip", &AnimationPlayer::defaultClip_);
    t.Field("playOnStart", &AnimationPlayer::playOnStart_);
    t.Field("speed", &AnimationPlayer::speed_);
}

void AnimationPlayer::SetAnimations(std::shared_ptr<const AnimationSet> set) {
    set_ = std::move(set);
    // clip_ is a raw pointer obtained from the old set, which may just have been freed, so it must
    // not outlive the swap.
    clip_ = nullptr;
}

bool AnimationPlayer::Play(const std::string& name) {
    const AnimationClip* clip = set_ ? set_->Find(name) : nullptr;
    if (!clip) return false;
    clip_ = clip;
    time_ = 0;
    Bind();
    // The range starts a hair below 0 so that an event at time 0 lies inside it, not on its edge.
    clip_->EventsBetween(-1e-6f, 0, [this](const std::string& e) { onEvent.Invoke(e); });
    Apply();
    return true;
}

bool AnimationPlayer::SetTrigger(const std::string& trigger) {
    if (!set_) return false;
    const auto it = set_->triggers.find(trigger);
    return it != set_->triggers.end() && Play(it->second);
}

// Keeps targets_ index for index with the clip's tracks, which Apply relies on. A path is looked
// up once per Play; one that names no object leaves a null that Apply skips.
void AnimationPlayer::Bind() {
    targets_.clear();
    for (const AnimationTrack& track : clip_->tracks)
        targets_.push_back(track.path.empty() ? &GetGameObject() : GetGameObject().Find(track.path));
}

void AnimationPlayer::Advance(float seconds) {
    if (!clip_ || seconds <= 0) return;
    const AnimationClip* clip = clip_;
    const float from = time_;
    float to = time_ + seconds * speed_;
    if (!clip->loop && to >= clip->length) {
        clip->EventsBetween(from, clip->length, [this](const std::string& e) { onEvent.Invoke(e); });
        if (clip_ != clip) return;  // an event handler started another clip
        time_ = clip->length;
        Apply();
        // The overshoot is in clip time, and Advance multiplies by speed again, so it is divided
        // back into seconds. At speed 2, ending 0.1 past the length hands 0.05 seconds to the next
        // clip.
        if (!clip->next.empty() && Play(clip->next))
            Advance((to - clip->length) / (speed_ != 0 ? speed_ : 1));
        return;
    }
    // Stored before the events are raised: a handler that calls Play resets time_ to 0, and a
    // later store would overwrite that.
    time_ = to;
    clip->EventsBetween(from, to, [this](const std::string& e) { onEvent.Invoke(e); });
    if (clip_ == clip) Apply();
}

void AnimationPlayer::Apply() {
    const float t = clip_->LocalTime(time_);
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        GameObject* target = targets_[i];
        if (!target) continue;
        const AnimationTrack& track = clip_->tracks[i];
        const AnimValue v = track.Evaluate(t);
        switch (track.property) {
            case AnimProperty::Position:
                target->GetTransform().SetLocalPosition({v[0], v[1]});
                break;
            case AnimProperty::Rotation:
                target->GetTransform().SetLocalRotation(v[0]);
                break;
            case AnimProperty::Scale:
                target->GetTransform().SetLocalScale({v[0], v[1]});
                break;
            case AnimProperty::FlipX:
            case AnimProperty::FlipY:
            case AnimProperty::Color:
                if (SpriteRenderer* r = target->GetComponent<SpriteRenderer>()) {
                    if (track.property == AnimProperty::FlipX)
                        r->SetFlipX(v[0] >= 0.5f);
                    else if (track.property == AnimProperty::FlipY)
                        r->SetFlipY(v[0] >= 0.5f);
                    else
                        r->SetColor({Channel(v[0]), Channel(v[1]), Channel(v[2]), Channel(v[3])});
                }
                break;
        }
    }
}

void AnimationPlayer::Start() {
    // A clip started before Start runs is left playing instead of being replaced by the default.
    if (!playOnStart_ || clip_ || !set_) return;
    Play(defaultClip_.empty() ? set_->defaultClip : defaultClip_);
}

void AnimationPlayer::Update() {
    Advance(tt::Time::DeltaTime());
}

}  // namespace tt
