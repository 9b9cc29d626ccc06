// The cosmetics catalogues of the game: ball sets, tube skins and themes, shared through the Pool.
//
// Read once at start from assets/config (GameResourcesLoader); the pictures they name are drawn by
// CosmeticsArt into the sprite library.
#pragma once

#include <vector>

#include "engine/ui/SpriteRef.h"
#include "shop/ThemeData.h"
#include "shop/TubeSkinConfig.h"

// One ball set: its ball pictures.
struct ListBallInTheme {
    std::vector<engine::SpriteRef> sprites;
};

// One tube skin: glass and mask pictures and the geometry rows.
struct TubeSkin {
    engine::SpriteRef tube;
    engine::SpriteRef tubeMask;
    TubeSkinConfig tubePrefab;
};

class GameResources {
public:
    std::vector<ListBallInTheme> listBallSprite;
    std::vector<TubeSkin> listTube;
    engine::SpriteRef ballWhiteSprite = "ball_white";
    ThemeData themeData;

    // tubePrefab of listTube at index modulo the number of skins (negative indexes wrap too); a
    // default config when there are no skins.
    const TubeSkinConfig& GetTubeSkinConfig(int index) const;
};
