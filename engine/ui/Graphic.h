#pragma once
// Base of everything an interface draws: a coloured mesh in its RectTransform, optionally textured.
// Graphics draw in hierarchy order (later siblings on top) and, as raycast targets, catch the pointer
// for the event system.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SdlTypes.h"
#include "engine/ui/UiMesh.h"

namespace tt {

class Canvas;
class DrawList;
class RectTransform;
class Texture;
struct DrawOrder;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Multiplies the colour when drawn; controls tint their graphics through it (pressed, disabled)
    // so the colour set in the template stays as it is.
    Color tint = Color::White();
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    // The canvas this graphic draws on (the nearest one above), or null.
    Canvas* GetCanvas() const;

    // Alpha as a fraction (the colour keeps it as 0..255).
    float Alpha() const { return color.a / 255.0f; }
    void SetAlpha(float alpha);

    // Drawing order on its canvas, from the last canvas update; -1 when it was not drawn.
    int Depth() const { return depth_; }

    // The triangles in the rectangle's own space.
    virtual void BuildMesh(UiMesh& mesh);
    virtual const Texture* MainTexture() const { return nullptr; }
    // The colour the vertices get, tint included (a text bakes its colours into its picture and
    // keeps only alpha).
    virtual Color VertexColor() const { return Multiply(color, tint); }
    static Color Multiply(Color a, Color b);
    // Called before drawing with the renderer (texts make their textures here).
    virtual void PrepareDraw(SDL_Renderer* /*renderer*/) {}
    // Draws that must come just before this graphic's own (a blur captures what lies behind it).
    virtual void SubmitBefore(DrawList& /*list*/, const DrawOrder& /*order*/, SDL_Renderer* /*renderer*/,
                              Vec2 /*screen*/) {}
    // A point in world space on this graphic; by default anywhere in the rectangle.
    virtual bool HitTest(Vec2 world) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Canvas;
    int depth_ = -1;
};

}  // namespace tt
