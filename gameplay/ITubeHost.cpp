#include "gameplay/ITubeHost.h"

namespace Orlix {

namespace {
engine::ObjectHandle<engine::Component>& Slot() {
    static engine::ObjectHandle<engine::Component> slot;
    return slot;
}
}  // namespace

void ITubeHost::Register(engine::Component* host) {
    Slot() = engine::ObjectHandle<engine::Component>(host);
}

ITubeHost* ITubeHost::Current() {
    return dynamic_cast<ITubeHost*>(Slot().Get());
}

}  // namespace Orlix
