// The page dots under a shop grid: one dot per page, the current one lit.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Image.h"
#include "framework/BaseBehaviour.h"

namespace Orlix {

class ShopTabScrollPagination final : public engine::Cloneable<ShopTabScrollPagination, BaseBehaviour> {
public:
    ShopTabScrollPagination() = default;
    ShopTabScrollPagination(const ShopTabScrollPagination& other) : Cloneable(other) {}

    engine::ObjectHandle<engine::GameObject> prefabToggle;  // template of one dot (switched off)
    std::vector<engine::ObjectHandle<engine::Image>> listToggle;

    // Adds one dot, laid out in a centred row with the others.
    void AddToggle();
    // Lights the dot of `page`.
    void SetCurrent(int page);

    static constexpr float kDotSpacing = 44.0f;
};

}  // namespace Orlix
