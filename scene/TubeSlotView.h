// A plain drawing of one tube slot: one coloured band per layer, bottom first, with the hidden-layer
// cover over the layers the model hides, dimmed while the slot is not highlighted.
//
// The scene puts it on every tube slot so the board can be seen and played in the window; it only
// reads the Tube model and its TubeMotion every frame (LateUpdate, after the moves of the frame)
// and changes nothing in them.
#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/ui/Image.h"
#include "framework/BaseBehaviour.h"

class TubeSlotView final : public engine::Cloneable<TubeSlotView, BaseBehaviour> {
public:
    // Width of a layer band inside the 136-unit slot, and the gap below the lowest band.
    static constexpr float kBandWidth = 112.0f;
    static constexpr float kBottomMargin = 24.0f;

    TubeSlotView() = default;
    // A copy makes its own bands.
    TubeSlotView(const TubeSlotView& other) : Cloneable(other) {}

    void LateUpdate() override;

private:
    void EnsureBands(int count);

    std::vector<engine::ObjectHandle<engine::Image>> m_Bands;
};
