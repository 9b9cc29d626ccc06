// Clips a tube's liquid to the inside of its glass: a chain of rotated masks below the tube's mask,
// one per straight edge of the inside outline, each followed by a holder that turns the frame back,
// so the liquid's parent sees the mask's own frame.
//
// The engine's masks clip to rectangles; a convex outline is the intersection of the mask's rectangle
// with large rotated rectangles whose near edge is one edge of the outline.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "shop/TubeSkinInfo.h"

namespace engine {
class GameObject;
}

namespace Orlix {

class TubeClip {
public:
    // Name of the object that holds the liquid; it sits at the end of the chain.
    static constexpr const char* kContentName = "LiquidParent";

    // Rebuilds the chain below `mask` for `outline`, moving the content object (made when missing)
    // to its end. tubeSize sizes the rotated rectangles generously.
    static void Build(engine::GameObject& mask, const std::vector<ClipEdge>& outline,
                      engine::Vector2 tubeSize);
    // Places the content object so that its frame is the tube's rectangle (size tubeSize, centred on
    // the tube), whatever the mask's own placement.
    static void FitContent(engine::GameObject& mask, engine::Vector2 tubeSize);
    // The content object below mask, or nullptr.
    static engine::GameObject* Content(engine::GameObject& mask);
};

}  // namespace Orlix
