// The template new controllers are copied from: registers itself, listens, and has empty awake and
// start hooks; on the event "NONE" it logs "event none".
#pragma once

#include "framework/BaseController.h"
#include "framework/EventHooks.h"

namespace Orlix {

class EmptyController : public engine::Cloneable<EmptyController, BaseController>,
                        public IController,
                        public IEventListener,
                        public IEventAwake,
                        public IEventStart {
public:
    EmptyController() = default;
    EmptyController(const EmptyController& other) = default;

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

}  // namespace Orlix
