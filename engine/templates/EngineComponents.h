#pragma once
// Registers the engine's own component types under their template names: Transform,
// SpriteRenderer, Camera, BlurredBackground, PolygonCollider2D (and the abstract Collider2D),
// AudioSource, AnimationPlayer, and the interface toolkit's components (engine/ui/UiComponents.h).
namespace tt {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace tt
