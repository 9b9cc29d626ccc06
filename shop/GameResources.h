// The cosmetics catalogues of the game: ball sets, tube skins and themes, shared through the Pool.
//
// Read once at start from assets/config (GameResourcesLoader); the pictures they name are drawn by
// CosmeticsArt into the sprite library.
#pragma once

#include <vector>

#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/SpriteRef.h"
#include "shop/ThemeData.h"
#include "shop/TubeSkinConfig.h"

namespace Orlix {

// One ball set: its ball pictures.
struct ListBallInTheme {
    std::vector<engine::SpriteRef> sprites;
};

// One particle effect of a tube: its picture and how it emits.
struct TubeParticlePreset {
    engine::SpriteRef sprite;
    engine::ParticleSettings settings;
};

// The particle effects every tube carries (tube_skins.json's "particles").
struct TubeParticles {
    TubeParticlePreset pourSplash;   // drops at the foot of a pour
    TubeParticlePreset pourBubbles;  // bubbles rising in the filling tube
    TubeParticlePreset pourEnd;      // the burst when a pour lands
};

// One tube skin: glass and mask pictures and the geometry rows.
struct TubeSkin {
    engine::SpriteRef tube;
    engine::SpriteRef tubeMask;
    TubeSkinConfig tubePrefab;
    // Board units per liquid layer in a tube of this skin (tube_skins.json's layerHeight).
    float layerHeight = 80.0f;
};

class GameResources {
public:
    std::vector<ListBallInTheme> listBallSprite;
    std::vector<TubeSkin> listTube;
    TubeParticles tubeParticles;
    engine::SpriteRef ballWhiteSprite = "ball_white";
    ThemeData themeData;

    // tubePrefab of listTube at index modulo the number of skins (negative indexes wrap too); a
    // default config when there are no skins.
    const TubeSkinConfig& GetTubeSkinConfig(int index) const;
    // The layer height of skin `index`; kUnknownSkinLayerHeight for an index outside the catalogue.
    float LayerHeight(int index) const;
    static constexpr float kUnknownSkinLayerHeight = 80.0f;
};

}  // namespace Orlix
