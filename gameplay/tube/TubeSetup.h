// What one tube is loaded with and shares between its model, view and animator: the feature flags,
// the theme's colour table, the designer timings and the board's shared surface mesh.
//
// Tube owns one and fills it in Init; its view and animator read it through a const reference.
#pragma once

#include <memory>

#include "board/AnimationData.h"
#include "config/ColorData.h"
#include "effects/DynamicWater2D.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class Game;

struct TubeSetup {
    // The feature flags remembered at load; before the first load, the registry's.
    std::shared_ptr<Orlix::Game> game;
    ColorData colorData;
    AnimationData animData;
    // The shared surface as given to Init (handed back when the tube rebuilds itself) and a checked
    // handle to it for every use.
    DynamicWater2D* dynamicWaterIn = nullptr;
    engine::ObjectHandle<DynamicWater2D> dynamicWaterInHandle;

    const Orlix::Game& GameData() const;
    void SetDynamicWaterIn(DynamicWater2D* surface);
    // The shared surface while its object lives, else nullptr.
    DynamicWater2D* DynamicWaterIn() const;
};

}  // namespace Orlix
