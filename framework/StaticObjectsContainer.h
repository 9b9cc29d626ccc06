// The persistent container: a root object kept alive across scene loads, under whose
// `staticControllersParent` hang the controllers that outlive a scene.
//
// The first container a dispatcher finds is recorded and marked to survive scene loads; copies a
// later scene brings are destroyed by that scene's dispatcher. Place it on a root object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"

namespace Orlix {

class StaticObjectsContainer final : public engine::Cloneable<StaticObjectsContainer, engine::Behaviour> {
public:
    StaticObjectsContainer() = default;
    StaticObjectsContainer(const StaticObjectsContainer& other) = default;

    // The root of the persistent controller tree (usually a child of the container's object).
    engine::ObjectHandle<engine::GameObject> staticControllersParent;
};

}  // namespace Orlix
