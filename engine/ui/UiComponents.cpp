/*
 * Fills the component registry with the interface types and the fields each of them can be given.
 * RegisterUiComponents sets up RectTransform first, then calls Add for each other type; Add
 * registers the type and appends the fields its describe function lists. A field is a text key
 * bound to a member or to a setter, and an enum field also gets a table of value names. A base has
 * to be added before the types built on it, because Add looks it up by name and reads its fields.
 */
#include "engine/ui/UiComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/BlurImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/MaxWidthFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidePopupScaler.h"
#include "engine/ui/WideScaler.h"

namespace tt {

void SliceBorder::Describe(FieldTable<SliceBorder>& t) {
    t.Field("left", &SliceBorder::left).Field("bottom", &SliceBorder::bottom);
    t.Field("right", &SliceBorder::right).Field("top", &SliceBorder::top);
}

void Padding::Describe(FieldTable<Padding>& t) {
    t.Field("left", &Padding::left).Field("right", &Padding::right);
    t.Field("top", &Padding::top).Field("bottom", &Padding::bottom);
}

void Selectable::ColorBlock::Describe(FieldTable<ColorBlock>& t) {
    t.Field("normal", &ColorBlock::normal).Field("pressed", &ColorBlock::pressed);
    t.Field("disabled", &ColorBlock::disabled).Field("fadeDuration", &ColorBlock::fadeDuration);
}

namespace {

// One table for Text and LayoutGroup, so both take the same names. A TextAnchor value left out
// here would have no name to ask for it by. The vector is built at run time during static
// initialisation and may not exist yet while other files' globals are being built, so
// RegisterUiComponents must not be called from one of those.
const std::vector<std::pair<std::string, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Registers T under the name and appends its own fields. Base = void means no base type. Abstract
// is tested at compile time, so Register<T> is not even instantiated for a class that cannot be
// created. T must be written out at the call, as it cannot be deduced from a lambda, and the
// lambda must capture nothing, or it would not convert to the plain function pointer. A null
// describe registers a type without fields of its own.
template <typename T, typename Base = void, bool Abstract = false>
void Add(ComponentRegistry& registry, const std::string& name, void (*describe)(FieldTable<T>&)) {
    ComponentType* registered = nullptr;
    if constexpr (Abstract)
        registered = &registry.RegisterAbstract<T, Base>(name);
    else
        registered = &registry.Register<T, Base>(name);
    ComponentType& type = *registered;
    if (describe == nullptr) return;
    // A second start-up (tests) finds the type registered already, fields and all.
    if (type.fields.size() > (type.baseName.empty() ? 0 : registry.Find(type.baseName)->fields.size()))
        return;
    // Reached when the type has no more fields than its base. The test relies on a new type
    // starting out with its base's fields: Button starts with the 4 of Selectable, 4 > 4 is false,
    // and its own 2 are added; the next time 6 > 4 returns early. A base must therefore have all
    // its fields before a derived type is added.
    FieldTable<T> table;
    describe(table);
    // Appended, not assigned, so fields already in the list stay in front. The table is local, so
    // its entries can be moved out.
    for (FieldInfo& f : table.Fields()) type.fields.push_back(std::move(f));
}

void RectTransformFields(FieldTable<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::SetAnchorMin);
    t.Field("anchorMax", &RectTransform::SetAnchorMax);
    t.Field("pivot", &RectTransform::SetPivot);
    t.Field("sizeDelta", &RectTransform::SetSizeDelta);
    t.Field("anchoredPosition", &RectTransform::SetAnchoredPosition);
    t.Field("offsetMin", &RectTransform::SetOffsetMin);
    t.Field("offsetMax", &RectTransform::SetOffsetMax);
    using Float = void (RectTransform::*)(float);
    using Vector = void (RectTransform::*)(Vec2);
    // These setters are named through Transform, so their addresses do not have the type of a
    // RectTransform member. The casts convert them to one, with the exact parameter type, and
    // would also pick the right function if a name has several overloads.
    t.Field("z", static_cast<Float>(&Transform::SetLocalZ));
    t.Field("rotation", static_cast<Float>(&Transform::SetLocalRotation));
    t.Field("scale", static_cast<Vector>(&Transform::SetLocalScale));
}

}  // namespace

// To make another component available, add an Add call here, after its base, and list its own
// fields only.
void RegisterUiComponents(ComponentRegistry& registry) {
    ComponentType& rect = registry.RegisterTransform<RectTransform>("RectTransform");
    // anchorMin stands for the whole list: if it is there, an earlier call has filled in the
    // fields.
    if (rect.FindField("anchorMin") == nullptr) {
        FieldTable<RectTransform> t;
        RectTransformFields(t);
        // Unlike Add, this replaces the list, so z, rotation and scale have to be listed in
        // RectTransformFields although their setters come from Transform.
        rect.fields = std::move(t.Fields());
    }

    // From here on, the key is the outside name of a field and is independent of the C++ one: a
    // member can be renamed while its key stays, but a changed key no longer matches data written
    // with the old one.
    Add<Canvas>(registry, "Canvas", [](FieldTable<Canvas>& t) {
        t.Field("sortingOrder", &Canvas::sortingOrder).Field("overrideSorting", &Canvas::overrideSorting);
    });
    Add<CanvasScaler>(registry, "CanvasScaler", [](FieldTable<CanvasScaler>& t) {
        t.Enum("scaleMode", &CanvasScaler::scaleMode,
               {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
        t.Field("referenceResolution", &CanvasScaler::referenceResolution);
        t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
        t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    });
    Add<GraphicRaycaster>(registry, "GraphicRaycaster", [](FieldTable<GraphicRaycaster>& t) {
        t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    });
    Add<EventSystem>(registry, "EventSystem", [](FieldTable<EventSystem>& t) {
        t.Field("dragThreshold", &EventSystem::dragThreshold);
    });

    // Base of Image, Text and BlurImage, so it comes before them. Without the Abstract flag it is
    // also registered as an ordinary type in its own right.
    Add<Graphic>(registry, "Graphic", [](FieldTable<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    });
    Add<Image, Graphic>(registry, "Image", [](FieldTable<Image>& t) {
        // sprite and fillAmount go through setters, so Image's code runs when they are assigned.
        // The other fields here are bound to plain members, which gives Image no call on a write;
        // a field that needs a reaction needs a setter.
        t.Field("sprite", &Image::SetSprite);
        t.Enum("imageType", &Image::type,
               {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
        t.Field("preserveAspect", &Image::preserveAspect);
        t.Field("border", &Image::border);
        t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
        t.Field("fillCenter", &Image::fillCenter);
        t.Enum("fillMethod", &Image::fillMethod,
               {{"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial360", FillMethod::Radial360}});
        t.Field("fillOrigin", &Image::fillOrigin);
        t.Field("fillAmount", &Image::SetFillAmount);
        t.Field("fillClockwise", &Image::fillClockwise);
    });
    // Lists what Text adds; color and raycastTarget are in Graphic's table and are not repeated.
    // The lambda can use kAnchors without capturing it because that is a namespace-scope object.
    Add<Text, Graphic>(registry, "Text", [](FieldTable<Text>& t) {
        t.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
        t.Field("bestFit", &Text::bestFit).Field("minSize", &Text::minSize).Field("maxSize", &Text::maxSize);
        t.Enum("alignment", &Text::alignment, kAnchors);
        t.Field("wrap", &Text::wrap)
            .Field("richText", &Text::richText)
            .Field("lineSpacing", &Text::lineSpacing);
        t.Field("outlineWidth", &Text::outlineWidth).Field("outlineColor", &Text::outlineColor);
        t.Field("shadow", &Text::shadow).Field("shadowOffset", &Text::shadowOffset);
        t.Field("shadowColor", &Text::shadowColor);
    });

    Add<BlurImage, Graphic>(registry, "BlurImage", [](FieldTable<BlurImage>& t) {
        t.Field("live", &BlurImage::live).Field("downscale", &BlurImage::SetDownscale);
        t.Field("radius", &BlurImage::SetRadius).Field("passes", &BlurImage::SetPasses);
    });
    Add<CanvasGroup>(registry, "CanvasGroup", [](FieldTable<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    // The null ends Add right after the registration: the type is known by name but adds no
    // fields.
    Add<RectMask>(registry, "RectMask", nullptr);

    Add<LayoutElement>(registry, "LayoutElement", [](FieldTable<LayoutElement>& t) {
        t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
        t.Field("minWidth", &LayoutElement::minWidth).Field("minHeight", &LayoutElement::minHeight);
        t.Field("preferredWidth", &LayoutElement::preferredWidth);
        t.Field("preferredHeight", &LayoutElement::preferredHeight);
        t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
        t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
        t.Field("layoutPriority", &LayoutElement::layoutPriority);
    });
    // void has to be written out to reach the third argument, which makes the type abstract. It
    // serves as a base for the stack and grid groups below.
    Add<LayoutGroup, void, true>(registry, "LayoutGroup", [](FieldTable<LayoutGroup>& t) {
        t.Field("padding", &LayoutGroup::padding);
        t.Enum("childAlignment", &LayoutGroup::childAlignment, kAnchors);
    });
    // The middle of a three-level chain. Its 6 fields follow the 2 of LayoutGroup, so the test in
    // Add compares 2 > 2 on the first call and 8 > 2 on a later one. The horizontal and vertical
    // groups add nothing to them.
    Add<StackLayoutGroup, LayoutGroup, true>(
        registry, "StackLayoutGroup", [](FieldTable<StackLayoutGroup>& t) {
            t.Field("spacing", &StackLayoutGroup::spacing);
            t.Field("childControlWidth", &StackLayoutGroup::childControlWidth);
            t.Field("childControlHeight", &StackLayoutGroup::childControlHeight);
            t.Field("childForceExpandWidth", &StackLayoutGroup::childForceExpandWidth);
            t.Field("childForceExpandHeight", &StackLayoutGroup::childForceExpandHeight);
            t.Field("reverseArrangement", &StackLayoutGroup::reverseArrangement);
        });
    Add<HorizontalLayoutGroup, StackLayoutGroup>(registry, "HorizontalLayoutGroup", nullptr);
    Add<VerticalLayoutGroup, StackLayoutGroup>(registry, "VerticalLayoutGroup", nullptr);
    // Built on LayoutGroup directly, so it describes a spacing of its own; StackLayoutGroup's is
    // not in its chain.
    Add<GridLayoutGroup, LayoutGroup>(registry, "GridLayoutGroup", [](FieldTable<GridLayoutGroup>& t) {
        t.Field("cellSize", &GridLayoutGroup::cellSize).Field("spacing", &GridLayoutGroup::spacing);
        t.Enum("startCorner", &GridLayoutGroup::startCorner,
               {{"UpperLeft", GridCorner::UpperLeft},
                {"UpperRight", GridCorner::UpperRight},
                {"LowerLeft", GridCorner::LowerLeft},
                {"LowerRight", GridCorner::LowerRight}});
        t.Enum("startAxis", &GridLayoutGroup::startAxis,
               {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
        t.Enum("constraint", &GridLayoutGroup::constraint,
               {{"Flexible", GridConstraint::Flexible},
                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                {"FixedRowCount", GridConstraint::FixedRowCount}});
        t.Field("constraintCount", &GridLayoutGroup::constraintCount);
    });
    Add<ContentSizeFitter>(registry, "ContentSizeFitter", [](FieldTable<ContentSizeFitter>& t) {
        // Both axes take the same names, so one table serves the two calls. It is built inside the
        // lambda, because a lambda that captured it could not be passed to Add.
        const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>> modes = {
            {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
            {"MinSize", ContentSizeFitter::FitMode::MinSize},
            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        t.Enum("horizontalFit", &ContentSizeFitter::horizontalFit, modes);
        t.Enum("verticalFit", &ContentSizeFitter::verticalFit, modes);
    });

    // Abstract base of Button, Toggle, Slider and InputField, which must come after it. The fields
    // common to all of them are listed once, here.
    Add<Selectable, void, true>(registry, "Selectable", [](FieldTable<Selectable>& t) {
        t.Field("interactable", &Selectable::interactable);
        t.Enum("transition", &Selectable::transition,
               {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
        t.Field("colors", &Selectable::colors);
        t.Field("targetGraphic", &Selectable::targetGraphic);
    });
    Add<Button, Selectable>(registry, "Button", [](FieldTable<Button>& t) {
        t.Field("pressScale", &Button::pressScale).Field("pressDuration", &Button::pressDuration);
    });
    Add<ToggleGroup>(registry, "ToggleGroup", [](FieldTable<ToggleGroup>& t) {
        t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    });
    Add<Toggle, Selectable>(registry, "Toggle", [](FieldTable<Toggle>& t) {
        // SetStartOn stores the state alone, with no event and no call to the group; the graphic
        // follows in OnEnable. SetIsOn would raise onValueChanged while the toggle is still being
        // set up. isOn and group may be applied in either order before the toggle is enabled,
        // because Register looks at the state again then.
        t.Field("isOn", &Toggle::SetStartOn);
        t.Field("graphic", &Toggle::graphic);
        t.Field("group", &Toggle::SetGroup);
        t.Field("graphicFade", &Toggle::graphicFade);
    });
    Add<Slider, Selectable>(registry, "Slider", [](FieldTable<Slider>& t) {
        t.Field("fillRect", &Slider::fillRect).Field("handleRect", &Slider::handleRect);
        t.Enum("direction", &Slider::direction,
               {{"LeftToRight", Slider::Direction::LeftToRight},
                {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop},
                {"TopToBottom", Slider::Direction::TopToBottom}});
        t.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
        t.Field("wholeNumbers", &Slider::wholeNumbers);
        // Bound to a member function, like Toggle's isOn, and not to a plain member as the range
        // and wholeNumbers are.
        t.Field("value", &Slider::SetValueWithoutNotify);
    });
    Add<InputField, Selectable>(registry, "InputField", [](FieldTable<InputField>& t) {
        t.Field("textComponent", &InputField::textComponent).Field("placeholder", &InputField::placeholder);
        t.Field("characterLimit", &InputField::characterLimit);
        // Names and values are paired one by one, so a new InputContent value needs an entry here
        // before it can be asked for by name.
        t.Enum("contentType", &InputField::contentType,
               {{"Standard", InputContent::Standard},
                {"Integer", InputContent::Integer},
                {"Decimal", InputContent::Decimal},
                {"Alphanumeric", InputContent::Alphanumeric},
                {"Name", InputContent::Name},
                {"Password", InputContent::Password}});
        t.Field("caretColor", &InputField::caretColor).Field("selectionColor", &InputField::selectionColor);
        t.Field("caretWidth", &InputField::caretWidth).Field("caretBlinkRate", &InputField::caretBlinkRate);
        t.Field("focusOnStart", &InputField::focusOnStart);
    });
    // This type and the two scalers after it name no base, so the test in Add compares their field
    // count with 0: any field at all means they were filled in before.
    Add<MaxWidthFitter>(registry, "MaxWidthFitter", [](FieldTable<MaxWidthFitter>& t) {
        t.Field("maxWidth", &MaxWidthFitter::maxWidth);
    });
    Add<WideScaler>(registry, "WideScaler", [](FieldTable<WideScaler>& t) {
        t.Field("referenceWidth", &WideScaler::referenceWidth).Field("maxScale", &WideScaler::maxScale);
        t.Field("byScreen", &WideScaler::byScreen);
    });
    Add<WidePopupScaler>(registry, "WidePopupScaler", [](FieldTable<WidePopupScaler>& t) {
        t.Field("content", &WidePopupScaler::content)
            .Field("referenceWidth", &WidePopupScaler::referenceWidth);
        t.Field("maxScale", &WidePopupScaler::maxScale)
            .Field("maxHeightShare", &WidePopupScaler::maxHeightShare);
        t.Field("sideRoom", &WidePopupScaler::sideRoom);
    });
    // content is also a key of WidePopupScaler. The two do not clash, since each type has its own
    // field list.
    Add<ScrollRect>(registry, "ScrollRect", [](FieldTable<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
        t.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
        t.Enum("movementType", &ScrollRect::movementType,
               {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}});
        t.Field("elasticity", &ScrollRect::elasticity).Field("inertia", &ScrollRect::inertia);
        t.Field("decelerationRate", &ScrollRect::decelerationRate);
        t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    });
    // All of these are plain members, so RecyclingList gets no call when one is written and has to
    // read the values when it needs them.
    Add<RecyclingList>(registry, "RecyclingList", [](FieldTable<RecyclingList>& t) {
        t.Field("itemTemplate", &RecyclingList::itemTemplate).Field("itemText", &RecyclingList::itemText);
        t.Field("itemSize", &RecyclingList::itemSize).Field("spacing", &RecyclingList::spacing);
        t.Field("paddingStart", &RecyclingList::paddingStart).Field("paddingEnd", &RecyclingList::paddingEnd);
        t.Field("totalCount", &RecyclingList::totalCount);
    });
}

}  // namespace tt
