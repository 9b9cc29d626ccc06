// Easing curves for tweens: a map of linear progress t in [0, 1] to eased progress.
#pragma once

namespace engine {

enum class Ease {
    Default,  // = OutQuad
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    InOutElastic,
    OutBounce,
};

// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
