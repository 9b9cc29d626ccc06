// The parts of one tube skin for one tube height: glass, mask, inner top and bottom, pedestal, lid
// and faucet, as rectangles and pictures that a tube copies onto its own parts.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/SpriteRef.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Orlix {

// A rectangle's placement as a skin row stores it.
struct SkinRect {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{};
    engine::Vector2 sizeDelta{100.0f, 100.0f};

    // Copies anchor max, anchor min, pivot, anchored position and size, in that order.
    void CopyTo(engine::RectTransform& rect) const;
    bool operator==(const SkinRect&) const = default;
};

// A picture of a skin row: shown or not, its sprite and its rectangle.
struct SkinImage {
    bool enabled = true;
    engine::SpriteRef sprite;
    SkinRect rect;

    // Copies the enabled state and the sprite (the rectangle is copied separately).
    void CopyTo(engine::Image& image) const;
    bool operator==(const SkinImage&) const = default;
};

struct SkinPedestal {
    bool active = false;
    SkinRect rect;
    SkinImage child;  // the pedestal's picture (its first child)
    bool operator==(const SkinPedestal&) const = default;
};

// One straight edge of the inside of the glass, beyond the mask's rectangle: the liquid stays on
// the side opposite `normal`. Mask-local units, origin at the mask's centre.
struct ClipEdge {
    engine::Vector2 point;
    engine::Vector2 normal;
    bool operator==(const ClipEdge&) const = default;
};

struct TubeSkinInfo {
    SkinImage skin;  // the glass
    SkinImage mask;  // clips the liquid to the inside of the glass
    SkinRect tubeTop;
    SkinRect tubeBot;
    SkinPedestal pedestal;
    SkinImage lid;
    SkinImage faucet;
    // The inside of the glass is the mask's rectangle cut by these edges (a rounded bottom, sloping
    // sides, shoulders); it must stay convex.
    std::vector<ClipEdge> maskOutline;
    // The picture drawn behind the liquid (the inside of the glass).
    engine::SpriteRef back;
    bool operator==(const TubeSkinInfo&) const = default;
};

}  // namespace Orlix
