/*
 * Keeps one program-wide pair of host and owner handle; a new Register replaces the pair, and a
 * null owner drops the host, so Current() then gives nullptr.
 */
#include "gameplay/ITubeHost.h"

namespace Orlix {

namespace {
struct HostSlot {
    engine::ObjectHandle<engine::Component> owner;
    ITubeHost* host = nullptr;
};

HostSlot& Slot() {
    static HostSlot slot;
    return slot;
}
}  // namespace

void ITubeHost::Register(engine::Component* owner, ITubeHost* host) {
    Slot() = HostSlot{engine::ObjectHandle<engine::Component>(owner), owner != nullptr ? host : nullptr};
}

ITubeHost* ITubeHost::Current() {
    const HostSlot& slot = Slot();
    return slot.owner.Get() != nullptr ? slot.host : nullptr;
}

}  // namespace Orlix
