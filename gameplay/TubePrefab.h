// The designer template of a board tube, built in code: the object tree Orlix::Tube finds its parts
// in, and the one-layer template its layer objects are copied from.
//
// Tree (drawing order): GlassBack, Mask (clip chain, LiquidParent with PourEffect/PsWater, PsBubble
// and WaterInBG; layers are added by Init), BubbleMask/Bubbles, TubeImage (PedestalGroup,
// Pedestal/Image, TubeConfig/Tube, Lid, Faucet), TubeBot, TubeTop, TopTubePos, PsWaterEnd,
// WaterStream, WaterStreamFade, Faucet. The root holds the Tube and its Button.
#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace Orlix {

class Tube;

class TubePrefab {
public:
    static constexpr const char* kLayerName = "Liquid";
    static constexpr const char* kPourEffectName = "PourEffect";

    // A new tube object under parent (a scene object), skinless until SetTubeSkin.
    static Tube* Build(engine::GameObject* parent, const char* name = "Tube");
    // The layer template shared by every tube: root RawImage (a tall band anchored at its top edge),
    // cover Image, "?" label Text, and a lighter surface band.
    static std::shared_ptr<const engine::GameObject> SharedLayerTemplate();
};

}  // namespace Orlix
