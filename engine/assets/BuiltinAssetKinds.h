#pragma once
// Registers the loaders of the engine's own asset types: Texture, Atlas, JsonAsset, TextAsset,
// Font, AudioClip, MusicClip, AnimationSet and Template.
namespace tt {
class AssetDatabase;
void RegisterBuiltinAssetKinds(AssetDatabase& db);
}  // namespace tt
