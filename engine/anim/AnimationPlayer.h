#pragma once
// Plays named clips of an AnimationSet on its object and the objects below it: positions,
// rotations and scales of transforms, flips and colours of sprite renderers. Triggers start the
// clip the set names for them; a non-looping clip that ends moves on to its `next` clip. Events on
// a clip's timeline are raised through onEvent as the playhead passes them.
//
// It advances by the frame's scaled time in Update; Advance(seconds) steps it by hand (tests).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;

class AnimationPlayer : public Component {
public:
    static void Describe(FieldTable<AnimationPlayer>& table);

    void SetAnimations(std::shared_ptr<const AnimationSet> set);
    const std::shared_ptr<const AnimationSet>& Animations() const { return set_; }

    // Starts a clip from its beginning and applies its first pose; false for an unknown name.
    bool Play(const std::string& clip);
    // Plays the clip the trigger names; false when the set has no such trigger.
    bool SetTrigger(const std::string& trigger);
    void Stop() { clip_ = nullptr; }
    // The clip playing ("" when none).
    std::string Current() const { return clip_ ? clip_->name : std::string(); }
    bool IsPlaying() const { return clip_ != nullptr; }
    float Time() const { return time_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Advance(float seconds);

    Event<const std::string&> onEvent;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    void Bind();

    std::shared_ptr<const AnimationSet> set_;
    std::string defaultClip_;
    bool playOnStart_ = true;
    float speed_ = 1;
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;
    std::vector<GameObject*> targets_;  // per track of the clip
};

}  // namespace tt
