// Writes out what the analytics SDK logs still buffer when the app is paused or quits, so that a
// run killed after a pause loses nothing the SDKs had taken. It sits on the hub's object.
#pragma once

#include "engine/core/Behaviour.h"

namespace Orlix {

class AnalyticsLogFlusher final : public engine::Cloneable<AnalyticsLogFlusher, engine::Behaviour> {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Orlix
