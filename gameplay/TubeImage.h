// The glass picture of one tube: glass, pedestal, lid and faucet, dressed from a tube skin.
//
// Used by the board's tubes and by the shop and level-gift previews. Parts are children of its
// object, found by name when it awakes ("Tube", "TubeConfig", "Pedestal" with a first-child picture,
// "Lid", "Faucet", old-style pedestals under "PedestalGroup").
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/BaseBehaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Orlix {

struct TubeSkinConfig;

class TubeImage : public engine::Cloneable<TubeImage, BaseBehaviour> {
public:
    TubeImage() = default;
    // A copy keeps the skin index and finds its own parts when it awakes.
    TubeImage(const TubeImage& other)
        : Cloneable(other),
          activePedestalHeight(other.activePedestalHeight),
          tubeSkinIndex(other.tubeSkinIndex) {}

    engine::Image* tube = nullptr;
    std::vector<engine::Image*> pedestalGroup;
    float activePedestalHeight = 0.0f;
    int tubeSkinIndex = 0;
    engine::Image* activePedestal = nullptr;
    engine::RectTransform* tubeConfig = nullptr;
    engine::RectTransform* pedestal = nullptr;
    engine::Image* lid = nullptr;
    engine::Image* faucet = nullptr;

    void Awake() override;
    void BindParts();

    // Glass (and the active pedestal) white when highlighted, black at alpha 0.4 when dimmed.
    void HighlightTube(bool isHighLight);
    // Dresses the parts from row GetTubeInfo(tubeSize, isFull) of skin `index`.
    void SetTubeSkinInfo(int index, int tubeSize, bool isFull);
    // Old-style skins: the glass sprite of listTube at index (clamped), pedestal of pedestalGroup.
    void SetTubeSkin(int index);
    void SetTubeSkin() { SetTubeSkin(tubeSkinIndex); }
    // Shop preview: SetTubeSkinInfo(index, 4, false).
    void ShowTubeSkin(int index);
    // The tube-skin configuration of the game resources.
    static const TubeSkinConfig& GetTubeSkin(int skinIndex);
};

}  // namespace Orlix
