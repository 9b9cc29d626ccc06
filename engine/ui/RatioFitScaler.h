// Keeps its object's rectangle at a width-to-height ratio, driven by one side or by the parent.
//
// Recompute() applies the rule now (also done when the component is switched on); call it after
// changing the ratio, the mode or the parent's size. The rectangle keeps its anchors for the
// side-driven modes and is centred on its parent (anchors at the centre) for the parent modes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class RatioFitScaler : public Cloneable<RatioFitScaler, Behaviour> {
public:
    RatioFitScaler() = default;

    AspectMode aspectMode() const { return m_mode; }
    void SetAspectMode(AspectMode mode) { m_mode = mode; }
    float aspectRatio() const { return m_ratio; }
    // Non-positive ratios are refused (kept as before).
    void SetAspectRatio(float ratio) { m_ratio = ratio > 0.0f ? ratio : m_ratio; }

    void Recompute();
    void OnEnable() override { Recompute(); }

private:
    AspectMode m_mode = AspectMode::None;
    float m_ratio = 1.0f;
};

}  // namespace engine
