#pragma once
// Registers the engine's own component types under their template names: Transform,
// SpriteRenderer, Camera, BlurredBackground, PolygonCollider2D (and the abstract Collider2D),
// AudioSource, AnimationPlayer.
namespace tt {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace tt
