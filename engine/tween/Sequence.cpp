/*
 * Forwards each building call to the SequenceCore behind the handle and returns the handle for
 * chaining. Empty handles, on either side, turn a call into a no-op.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace tt {
namespace {
// The cast is unchecked: it relies on core_ holding a SequenceCore, which is what Create stores.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<SequenceCore*>(core.get());
}
}  // namespace

Sequence Sequence::Create() {
    Sequence s;
    s.core_ = std::make_shared<SequenceCore>();
    TweenManager::Instance().Add(s.core_);
    return s;
}

Sequence& Sequence::Append(const Tween& tween) {
    // The core's result is dropped, so a refused child does not break the chain; it is simply not
    // added.
    if (core_ && tween.Core()) AsSequence(core_)->Append(tween.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (core_ && tween.Core()) AsSequence(core_)->Join(tween.Core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (core_ && tween.Core()) AsSequence(core_)->Insert(at, tween.Core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) AsSequence(core_)->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) AsSequence(core_)->AppendCallback(std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (core_) AsSequence(core_)->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace tt
