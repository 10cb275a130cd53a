#pragma once
// Registers the interface's components under their template names with their field tables:
// RectTransform, Canvas, CanvasScaler, GraphicRaycaster, EventSystem, Graphic, Image, Text,
// BlurImage, CanvasGroup, RectMask, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter, Button, Toggle, ToggleGroup, Slider, ScrollRect,
// RecyclingList, InputField, MaxWidthFitter, WideScaler, WidePopupScaler.
namespace tt {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace tt
