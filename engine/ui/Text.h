#pragma once
// A text in a rectangle: font, size, alignment, wrapping, best fit, colour tags, outline or shadow.
// It is laid out and drawn into a picture at the canvas's pixel scale, and drawn again only when
// something that shows changes (fading its alpha does not count).
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace tt {

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font;   // a font name ("NotoSans-Bold"); empty = the default
    int fontSize = 32;  // canvas units
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  // canvas units; 0 = none
    Color outlineColor{0, 0, 0, 255};
    bool shadow = false;
    Vec2 shadowOffset{2, -2};  // canvas units, y up
    Color shadowColor{0, 0, 0, 128};

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    // After layout: the size used (best fit may choose a smaller one), and the number of lines.
    int ResolvedFontSize();
    int LineCount();

    void BuildMesh(UiMesh& mesh) override;
    const Texture* MainTexture() const override { return texture_.get(); }
    Color VertexColor() const override { return Multiply({255, 255, 255, color.a}, tint); }
    void PrepareDraw(SDL_Renderer* renderer) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float PreferredWidth() const override { return preferred_.x; }
    float PreferredHeight() const override { return preferred_.y; }

private:
    struct Shape {
        std::string text, font;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false, wrap = true, richText = true, shadow = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1, outlineWidth = 0, scale = 1;
        Color rgb, outlineColor, shadowColor;
        Vec2 shadowOffset, box;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape();
    float PixelScale();
    TextStyle StyleFor(const Shape& shape) const;
    void EnsureLayout();

    Shape shape_;
    bool laidOut_ = false;
    TextLayout layout_;
    SDL_Surface* surface_ = nullptr;  // waiting to become the texture
    std::shared_ptr<Texture> texture_;
    Vec2 imageOffset_, imageSize_;  // pixels, y down, in the box
    Vec2 preferred_;
    // What the preferred sizes were measured for (a text is measured again only when it changes).
    Shape measuredWidthFor_, measuredHeightFor_;
    bool measuredWidth_ = false, measuredHeight_ = false;

public:
    ~Text() override;
};

}  // namespace tt
