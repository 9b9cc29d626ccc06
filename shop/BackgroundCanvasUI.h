// A theme backdrop (the board's and the UI group's): plain background, tiled pattern, top
// decoration and the blur behind popups, dressed from the theme catalogue.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/SpriteRef.h"
#include "framework/BaseBehaviour.h"
#include "player/ThemeType.h"

namespace engine {
class Image;
}

namespace Orlix {

class BackgroundCanvasUI : public engine::Cloneable<BackgroundCanvasUI, BaseBehaviour> {
public:
    BackgroundCanvasUI() = default;
    // A copy finds its own images when it awakes.
    BackgroundCanvasUI(const BackgroundCanvasUI& other) : Cloneable(other) {}

    // Children named "BackgroundSimple", "BackgroundTile", "BlurImage", "BackgroundTop".
    engine::Image* backgroundSimple = nullptr;
    engine::Image* backgroundTile = nullptr;
    engine::Image* blurImage = nullptr;
    engine::Image* backgroundTop = nullptr;

    void Awake() override;
    void BindParts();

    // Dresses the four images from the theme's entry.
    void SetTheme(ThemeType themeType);
    // Shown with a picture, or without one when a colour other than pure white is given; the picture
    // becomes the given one (possibly none), the colour the given one or white. No image: nothing.
    static void SetSprite(engine::Image* image, const engine::SpriteRef& sprite,
                          std::optional<engine::Color> color);

    // Builds the backdrop tree (the four images, full screen) under parent and returns it.
    static BackgroundCanvasUI* Create(engine::GameObject* parent);
};

}  // namespace Orlix
