// One designer set of pour-animation timings and eases, chosen by the flags through GameConfig::animData.
#pragma once

#include <string>

struct AnimationData {
    float timeTubeMoveUp = 0.2f;
    float timeTubeMoveToDesPos = 1.0f;
    float timeLiquidOut = 3.0f;
    float timeTubeReturn = 1.0f;
    int numSplashLiquid = 6;
    float timeSplashIdleWater = 0.6f;
    // Ease names as the tween facility spells them ("Linear", "InQuad", "OutBack", ...);
    // "Default" stands for the facility's own default ease.
    std::string liquidInEase = "Default";
    std::string moveUpEase = "Default";
    std::string rotateToPourEase = "Default";
    std::string rotatePourEase = "Default";
    std::string rotateBackEase = "Default";
    std::string moveBackEase = "Default";
    float timeRotateBack = 0.0f;
    float timeDelayLiquidIn = 0.0f;

    bool operator==(const AnimationData&) const = default;
};
