// The hook interfaces through which the dispatcher reaches the controllers of the game.
//
// A controller is a behaviour that also implements some of these. Every receiver interface
// derives virtually from IEventBehaviour, so a controller implements IsActive() once for all of
// them. The dispatcher asks IsActive() before every hook and every delivery; the game's
// controllers answer their own object's switch (activeSelf), whatever the parents' switches are.
#pragma once

#include <string>

#include "framework/EventParam.h"

namespace Orlix {

class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    virtual bool IsActive() const = 0;
};

// Every named event, synchronously; the listener compares the name itself. `param` is the
// listener's own copy.
class IEventListener : public virtual IEventBehaviour {
public:
    virtual void OnEventRaise(const std::string& gameEvent, EventParam param) = 0;
};

// Once, when the dispatcher's tables are built (after consent, when a consent screen exists).
class IEventAwake : public virtual IEventBehaviour {
public:
    virtual void BehaviourAwake() = 0;
};

// Once, at the dispatcher's engine Start; every BehaviourAwake has run before.
class IEventStart : public virtual IEventBehaviour {
public:
    virtual void BehaviourStart() = 0;
};

// Every frame, with the scaled frame time.
class IEventUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

// Every fixed step, with the fixed step length.
class IEventFixedUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

// Every frame after all updates, with the scaled frame time.
class IEventLateUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

// The app was paused (true) or resumed (false).
class IEventPauseApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

// The app quits.
class IEventQuitApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourQuitApp() = 0;
};

// Once, during the dispatcher's creation: the controller registers itself in Controllers.
class IController {
public:
    virtual ~IController() = default;
    virtual void LocateController() = 0;
};

// Once, during the dispatcher's creation: the group puts itself into the Pool.
class IGroup {
public:
    virtual ~IGroup() = default;
    virtual void LocateGroup() = 0;
};

}  // namespace Orlix
