// The template new display groups are copied from: puts itself into the Pool under its own type.
#pragma once

#include "framework/BaseBehaviour.h"
#include "framework/EventHooks.h"

namespace Orlix {

class EmptyGroup : public engine::Cloneable<EmptyGroup, BaseBehaviour>, public IGroup {
public:
    EmptyGroup() = default;
    EmptyGroup(const EmptyGroup& other) = default;

    // Registers under the object's dynamic type, so a group derived from this one is found as itself.
    void LocateGroup() override;
};

}  // namespace Orlix
