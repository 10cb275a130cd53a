/*
 * Ties a sprite's atlas to the time its object is active: enabling requests the atlas and puts the
 * sprite on the SpriteRenderer once loaded, disabling cancels that and clears the sprite.
 * Construct has to supply the asset database first, since enabling does nothing without it.
 */
#include "engine/render/SpriteWhileActive.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void SpriteWhileActive::Describe(FieldTable<SpriteWhileActive>& t) {
    t.Field("sprite", &SpriteWhileActive::sprite);
}

void SpriteWhileActive::Construct(AssetDatabase& assets) {
    assets_ = &assets;
}

void SpriteWhileActive::OnEnable() {
    if (!assets_ || sprite.Empty()) return;
    AssetRequest<Atlas> request = assets_->LoadAsync<Atlas>(sprite.path);
    // With fixed frame steps the picture is there in the frame the object shows, every run.
    if (!request.IsDone() && Time::IsFixedStep()) assets_->Wait(request.Load());
    // The callback captures its own copy of the request, so the result is still reachable when it
    // runs later.
    assets_->OnDone(request.Load(), loading_.Guard([this, request] {
        if (request.Failed()) {
            log::Error("{}: {}", sprite.Full(), request.Error());
            return;
        }
        if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>())
            renderer->SetSprite(request.Result()->Get(sprite.name));
    }));
}

void SpriteWhileActive::OnDisable() {
    // Drops the pending callback before the sprite is cleared, so a late load cannot put the
    // picture back.
    loading_.Release();
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) renderer->SetSprite({});
}

}  // namespace tt
