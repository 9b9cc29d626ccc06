// How Orlix::Tube puts on its parts and its skin: finding the drawing parts on its tree, making layer
// objects, placing the lip corners, dressing the tube in a skin row, and the board's tables of layer
// heights and scales by skin. A helper with the tube's private access, so Tube.cpp keeps the model
// and the per-frame drawing.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace Orlix {

class Tube;

class TubeSkinning {
public:
    static void Bind(Tube& t);
    static bool MakeLayerObject(Tube& t);
    static void PlaceLipCorners(Tube& t);
    // Places, colours and shows the layer images for colours given top first; hides the rest.
    static void Layout(Tube& t, const std::vector<int>& topFirst);
    static void ApplySkin(Tube& t, int index, int tubeSize, bool useFull);
    static float BoardLiquidHeight(int tubeSkin, int bonusTubeSize, bool isInBonusLevel);
    static std::pair<float, float> ScaleForSkin(int index, int numberTube);
    static engine::Color WaterInBGColor(engine::Color c);
};

}  // namespace Orlix
