/*
 * Chooses where the feature flags come from and keeps the surface pointer and its checked handle
 * in step.
 */
#include "gameplay/tube/TubeSetup.h"

#include "config/Game.h"
#include "effects/DynamicWater2D.h"
#include "framework/Pool.h"

namespace Orlix {

const Orlix::Game& TubeSetup::GameData() const {
    // Before the first load, the registry must already hold a Game.
    return game ? *game : *Pool::Get<Orlix::Game>();
}

void TubeSetup::SetDynamicWaterIn(DynamicWater2D* surface) {
    dynamicWaterIn = surface;
    dynamicWaterInHandle = engine::ObjectHandle<DynamicWater2D>(surface);
}

DynamicWater2D* TubeSetup::DynamicWaterIn() const {
    return dynamicWaterInHandle.Get();
}

}  // namespace Orlix
