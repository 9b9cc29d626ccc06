/*
 * Talks to the user's session bus through sd-bus, either to send one Notify call or to ask whether
 * the systemd user manager is present. Each public function opens a connection, makes one blocking
 * call and releases what it acquired before returning. Failures travel as negative errno values
 * and become text for the notification result, or plain false for the query.
 */
#include "platform/DesktopNotifier.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace platform {

namespace {

// The user's session bus, or nullptr with `error` set.
sd_bus* OpenSessionBus(std::string& error) {
    // On success the caller owns the connection and must release it.
    sd_bus* bus = nullptr;
    const int r = sd_bus_open_user(&bus);
    if (r < 0) {
        error = std::string("no session bus: ") + std::strerror(-r);
        return nullptr;
    }
    return bus;
}

}  // namespace

Result<std::uint32_t> ShowDesktopNotification(const DesktopNotification& n) {
    std::string error;
    sd_bus* bus = OpenSessionBus(error);
    if (bus == nullptr) {
        return Fail(error);
    }
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error busError = SD_BUS_ERROR_NULL;
    std::uint32_t id = 0;
    // Each later step runs only while r is not negative, so a failure anywhere still reaches the
    // shared cleanup below.
    int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                           "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                           "Notify");
    if (r >= 0) {
        // The append order must follow Notify's signature. The 0 is the id of a notification to
        // replace, meaning that a new one is wanted.
        r = sd_bus_message_append(call, "susss", n.appName.c_str(), 0u, n.icon.c_str(), n.summary.c_str(),
                                  n.body.c_str());
    }
    if (r >= 0) {
        // The empty list still has to be appended, or the arguments after it would not match the
        // signature.
        r = sd_bus_message_append_strv(call, nullptr);  // no actions
    }
    if (r >= 0) {
        r = sd_bus_message_append(call, "a{sv}", 1, "urgency", "y", n.urgency);
    }
    if (r >= 0) {
        r = sd_bus_message_append(call, "i", n.expireMs);
    }
    if (r >= 0) {
        // The timeout is in microseconds, so the call waits at most five seconds for an answer.
        r = sd_bus_call(bus, call, 5'000'000, &busError, &reply);
        if (r < 0) {
            error = std::string("Notify failed: ") +
                    (busError.message != nullptr ? busError.message : std::strerror(-r));
        }
    } else {
        error = std::string("cannot build the Notify call: ") + std::strerror(-r);
    }
    if (r >= 0 && sd_bus_message_read(reply, "u", &id) < 0) {
        error = "Notify answered without an id";
        id = 0;
    }
    // The error text was copied into a string above, so its source can go. The unref calls accept
    // nullptr, which covers messages that were not created.
    sd_bus_error_free(&busError);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    sd_bus_flush_close_unref(bus);
    if (!error.empty()) {
        return Fail(error);
    }
    return id;
}

bool HasUserSessionManager() {
    std::string error;
    sd_bus* bus = OpenSessionBus(error);
    if (bus == nullptr) {
        return false;
    }
    sd_bus_message* reply = nullptr;
    sd_bus_error busError = SD_BUS_ERROR_NULL;
    int hasOwner = 0;
    const int r =
        sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "NameHasOwner", &busError, &reply, "s", "org.freedesktop.systemd1");
    // sd-bus stores a "b" value in an int, which is why hasOwner is not a bool.
    if (r >= 0 && sd_bus_message_read(reply, "b", &hasOwner) < 0) {
        hasOwner = 0;
    }
    sd_bus_error_free(&busError);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
    return r >= 0 && hasOwner != 0;
}

}  // namespace platform
