// A UI picture: a sprite (or a plain colour without one) stretched over its rectangle, tinted.
//
// Options: preserve the sprite's aspect inside the rectangle; a filled type that shows only
// fillAmount of the picture, cut vertically, horizontally or as a radial sweep (as progress bars
// and round timers do); SetNativeSize takes the sprite's own pixel size.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRef.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Vertical, Horizontal, Radial360 };
// Where a fill starts: Vertical uses Bottom/Top, Horizontal Left/Right, Radial360 all four.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Cloneable<Image, Graphic> {
public:
    Image() = default;

    const SpriteRef& sprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped into [0, 1].
    void SetFillAmount(float amount);

    // Sets the rectangle's size to the sprite's pixel size; false (size kept) when the sprite is
    // unknown or no Graphics exists.
    bool SetNativeSize();

    void Draw(UiDrawContext& ctx) override;

    // The rectangle the picture covers inside `rect` (smaller than it with preserveAspect).
    Rect DrawnRect(const Rect& rect, float spriteWidth, float spriteHeight) const;
    Rect DrawnArea(const Rect& rect) const override;

private:
    void DrawRadial(UiDrawContext& ctx, const Rect& r, TextureId texture, const UvRect& uv);

    SpriteRef m_sprite;
    bool m_preserveAspect = false;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Vertical;
    FillOrigin m_fillOrigin = FillOrigin::Bottom;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_IsDrawn = false;  // whether the last draw showed anything, over m_Drawn
    Rect m_Drawn{};
};

}  // namespace engine
