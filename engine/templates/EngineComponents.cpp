/*
 * Fills a registry with the engine's built-in component types. Registration copies the base's
 * fields into the derived type at that moment, so a base must be registered, with its fields
 * complete, before the types that derive from it.
 */
#include "engine/templates/EngineComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/BlurredBackground.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteWhileActive.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace tt {

void RegisterEngineComponents(ComponentRegistry& registry) {
    ComponentType& transform = registry.RegisterTransform<Transform>("Transform");
    FieldTable<Transform> t;
    t.Field("position", &Transform::SetLocalPosition);
    t.Field("z", &Transform::SetLocalZ);
    t.Field("rotation", &Transform::SetLocalRotation);
    t.Field("scale", &Transform::SetLocalScale);
    // Replaces the list instead of appending, so a second registration does not double the fields.
    // It must come before Transform subclasses are registered, or they would copy an empty list.
    transform.fields = std::move(t.Fields());

    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SpriteWhileActive>("SpriteWhileActive");
    registry.Register<Camera>("Camera");
    registry.Register<BlurredBackground>("BlurredBackground");
    // Must precede PolygonCollider2D, which otherwise would record no base name and fail an IsA
    // check against "Collider2D".
    registry.RegisterAbstract<Collider2D>("Collider2D");
    registry.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AnimationPlayer>("AnimationPlayer");
    RegisterUiComponents(registry);
}

}  // namespace tt
