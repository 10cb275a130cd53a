/*
 * Lays out a string, draws it into a surface, uploads that as a texture and emits one quad for it.
 * CurrentShape gathers the inputs that affect the picture, and EnsureLayout redoes the work only
 * when that snapshot differs from the last one. PrepareDraw then turns the waiting surface into
 * the texture that MainTexture returns. The two layout-input methods measure separately, each with
 * its own remembered snapshot. Layout works in pixels, and results are divided by the scale to
 * return to canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"

#include <cmath>
#include <stdexcept>

namespace tt {
namespace {
SDL_Color ToSdl(Color c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

Text::~Text() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

float Text::PixelScale() {
    Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Sizes are divided by this scale later, so zero and negative factors are replaced by 1.
    return scale > 0 ? scale : 1.0f;
}

Text::Shape Text::CurrentShape() {
    Shape s;
    s.text = text;
    s.font = font;
    s.fontSize = fontSize, s.minSize = minSize, s.maxSize = maxSize;
    s.bestFit = bestFit, s.wrap = wrap, s.richText = richText, s.shadow = shadow;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing, s.outlineWidth = outlineWidth;
    s.scale = PixelScale();
    // Alpha is fixed at 255 so that fading leaves the snapshot equal and causes no redraw.
    // VertexColor applies the real alpha.
    s.rgb = {color.r, color.g, color.b, 255};
    s.outlineColor = outlineColor, s.shadowColor = shadowColor, s.shadowOffset = shadowOffset;
    s.box = GetRectTransform().Size();
    return s;
}

TextStyle Text::StyleFor(const Shape& s) const {
    TextStyle style;
    style.font = s.font;
    // Rounding may reach 0 at a small scale, so sizes are kept at 1 or more. At scale 1.5, a font
    // size of 32 becomes 48.
    style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * s.scale)));
    style.bestFit = s.bestFit;
    style.minSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.minSize) * s.scale)));
    style.maxSize =
        std::max(style.minSize, static_cast<int>(std::lround(static_cast<float>(s.maxSize) * s.scale)));
    style.color = ToSdl(s.rgb);
    style.alignment = s.alignment;
    style.wrap = s.wrap;
    style.richText = s.richText;
    style.lineSpacing = s.lineSpacing;
    style.outline = static_cast<int>(std::lround(s.outlineWidth * s.scale));
    return style;
}

void Text::EnsureLayout() {
    const Shape shape = CurrentShape();
    if (laidOut_ && shape == shape_) return;
    shape_ = shape;
    laidOut_ = true;
    const int boxW = std::max(1, static_cast<int>(std::lround(shape.box.x * shape.scale)));
    const int boxH = std::max(1, static_cast<int>(std::lround(shape.box.y * shape.scale)));
    const TextStyle style = StyleFor(shape);
    layout_ = TextLayout::Make(shape.text, style, boxW, boxH);
    TextEffects effects;
    effects.outline = style.outline;
    effects.outlineColor = ToSdl(shape.outlineColor);
    effects.shadow = shape.shadow;
    effects.shadowX = static_cast<int>(std::lround(shape.shadowOffset.x * shape.scale));
    // The offset counts y upwards and the image counts it downwards: -2 at scale 1.5 becomes 3
    // pixels down.
    effects.shadowY = static_cast<int>(std::lround(-shape.shadowOffset.y * shape.scale));
    effects.shadowColor = ToSdl(shape.shadowColor);
    // A surface that was not uploaded before the text changed is still owned here and must be
    // freed before its pointer is overwritten.
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    const TextImage image = TextRasterizer::Draw(layout_, effects);
    surface_ = image.surface;
    // The old texture shows the old text. PrepareDraw has to run before there is a new one.
    texture_.reset();
    imageOffset_ = {static_cast<float>(image.x), static_cast<float>(image.y)};
    imageSize_ = surface_ ? Vec2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vec2{};
}

int Text::ResolvedFontSize() {
    EnsureLayout();
    return static_cast<int>(std::lround(static_cast<float>(layout_.size) / shape_.scale));
}

int Text::LineCount() {
    EnsureLayout();
    return layout_.lineCount;
}

void Text::PrepareDraw(SDL_Renderer* renderer) {
    EnsureLayout();
    // Without a renderer the surface is kept, so a later call can still upload it.
    if (surface_ == nullptr || renderer == nullptr) return;
    try {
        texture_ = Texture::FromSurface(renderer, surface_);
    } catch (const std::exception& e) {
        log::Error("text on \"{}\": {}", GetGameObject().Path(), e.what());
    }
    // Freed after a failed upload too, so the attempt and its log message are not repeated until
    // the text is drawn anew.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Text::BuildMesh(UiMesh& mesh) {
    EnsureLayout();
    if (imageSize_.x <= 0 || imageSize_.y <= 0) return;
    const Rect rect = GetRectTransform().GetRect();
    const float s = shape_.scale;
    const float w = imageSize_.x / s, h = imageSize_.y / s;
    const float left = rect.x + imageOffset_.x / s;
    // Image offsets count down from the top of the box. With YMax = 100, scale 2, an offset of 10
    // and a height of 40 pixels, the quad spans y = 75 to 95.
    const float top = rect.YMax() - imageOffset_.y / s;
    mesh.AddQuad({left, top - h, w, h}, {0, 0, 1, 1});
}

void Text::CalculateLayoutInputHorizontal() {
    Shape shape = CurrentShape();
    shape.box = {};  // the width of one line does not depend on the box
    if (measuredWidth_ && shape == measuredWidthFor_) return;
    measuredWidth_ = true;
    measuredWidthFor_ = shape;
    TextStyle style = StyleFor(shape);
    style.wrap = false;
    style.bestFit = false;
    const TextLayout line = TextLayout::Make(shape.text, style, 100000, 100000);
    // The outline adds its width on both sides. A 300 pixel line with outline 2 at scale 1.5
    // prefers 304 / 1.5, about 202.7 units. Line breaks in the text still apply, so this is the
    // widest line.
    preferred_.x = (static_cast<float>(line.width) + 2.0f * static_cast<float>(style.outline)) / shape.scale;
}

void Text::CalculateLayoutInputVertical() {
    Shape shape = CurrentShape();
    // The box width stays in the snapshot, so a new width measures the height again. The width
    // must therefore be settled before this call.
    shape.box.y = 0;  // the height of the block depends on the width only
    if (measuredHeight_ && shape == measuredHeightFor_) return;
    measuredHeight_ = true;
    measuredHeightFor_ = shape;
    TextStyle style = StyleFor(shape);
    style.bestFit = false;
    const int boxW = std::max(1, static_cast<int>(std::lround(shape.box.x * shape.scale)));
    const TextLayout block = TextLayout::Make(shape.text, style, boxW, 100000);
    preferred_.y =
        (static_cast<float>(block.height) + 2.0f * static_cast<float>(style.outline)) / shape.scale;
}

}  // namespace tt
