// One designer set of pour-animation timings and eases, chosen by the flags through GameConfig::animData.
#pragma once

#include "engine/tween/Ease.h"

namespace Orlix {

struct AnimationData {
    float timeTubeMoveUp = 0.2f;
    float timeTubeMoveToDesPos = 1.0f;
    float timeLiquidOut = 3.0f;
    float timeTubeReturn = 1.0f;
    int numSplashLiquid = 6;
    float timeSplashIdleWater = 0.6f;
    // Written by name in the configuration ("Linear", "InQuad", "OutBack", ...).
    engine::Ease liquidInEase = engine::Ease::Default;
    engine::Ease moveUpEase = engine::Ease::Default;
    engine::Ease rotateToPourEase = engine::Ease::Default;
    engine::Ease rotatePourEase = engine::Ease::Default;
    engine::Ease rotateBackEase = engine::Ease::Default;
    engine::Ease moveBackEase = engine::Ease::Default;
    float timeRotateBack = 0.0f;
    float timeDelayLiquidIn = 0.0f;

    bool operator==(const AnimationData&) const = default;
};

}  // namespace Orlix
