// What one shop cell draws: the tube skin previews of a tube cell, the picture and name of a
// theme cell, or a row of a ball set's balls (the received-item card and the balls tab).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseBehaviour.h"
#include "gameplay/TubeImage.h"
#include "shop/ShopItemType.h"

namespace Orlix {

class ShopTabItemContent final : public engine::Cloneable<ShopTabItemContent, BaseBehaviour> {
public:
    ShopTabItemContent() = default;
    // A copy finds its own parts again (the builder or a template copy sets them).
    ShopTabItemContent(const ShopTabItemContent& other) : Cloneable(other) {}

    engine::ObjectHandle<engine::GameObject> imageTube;  // holder of the tube previews
    std::vector<engine::ObjectHandle<Orlix::TubeImage>> imageTubeIcon;
    engine::ObjectHandle<engine::GameObject> imageThemeHolder;
    engine::ObjectHandle<engine::Image> imageTheme;
    engine::ObjectHandle<engine::Image> imageThemeChild;
    engine::ObjectHandle<engine::Text> textTheme;
    engine::ObjectHandle<engine::GameObject> imageBall;  // holder of the ball pictures
    std::vector<engine::ObjectHandle<engine::Image>> imageBallIcon;

    // Part names below the content's object.
    static constexpr const char* kTubes = "Tubes";  // its children hold the previews
    static constexpr const char* kThemeHolder = "ThemeHolder";
    static constexpr const char* kTheme = "ThemeHolder/Theme";
    static constexpr const char* kThemeChild = "ThemeHolder/Theme/Tile";
    static constexpr const char* kThemeText = "ThemeName";
    static constexpr const char* kBalls = "Balls";  // its children are the ball pictures

    // Finds the parts by name, so that a copy of a template finds its own.
    void BindParts();
    void Awake() override { BindParts(); }

    // Tube previews shown only for tubes, the theme picture only for themes, the balls only for
    // ball sets; then the entry at shop position `index` is drawn.
    void SetItemContent(ShopItemType type, int index);
    // Every preview shows skin `tubeId`, raised to stand on its pedestal.
    void SetItemTube(int tubeId);
    // The theme at shop index `index`: its shop picture (or its backdrop), its name.
    void SetItemTheme(int index);
    // Ball set `index`: each picture shows one of its balls, in the colours of the first layers.
    void SetItemBall(int index);
};

}  // namespace Orlix
