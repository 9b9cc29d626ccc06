// Shows a notification through the desktop's notification service (org.freedesktop.Notifications
// on the user's session bus, over sd-bus).
//
// The bus is the one DBUS_SESSION_BUS_ADDRESS names, or the user's default session bus. Each call
// opens its own connection and closes it, so it may be made from a tool that runs once (the
// reminder timer) as well as from the game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace platform {

struct DesktopNotification {
    std::string appName;
    std::string icon;     // an icon name or file, may be empty
    std::string summary;  // the title
    std::string body;
    std::uint8_t urgency = 1;    // 0 low, 1 normal, 2 critical
    std::int32_t expireMs = -1;  // -1: the server's default
};

// Sends one notification; the server's id, or why it was not sent.
Result<std::uint32_t> ShowDesktopNotification(const DesktopNotification& notification);

// True when a user session bus can be reached and its systemd user manager (org.freedesktop.systemd1)
// is on it: the condition for handing a reminder to a user timer.
bool HasUserSessionManager();

}  // namespace platform
