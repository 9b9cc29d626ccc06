// Schedules the reminders: on every pause and on quit, every pending reminder is cancelled and the
// designer list scheduled afresh from that moment, so reminders always count from the last visit.
//
// Lives below the module holder (ModuleController). The asset is chosen once by the notification
// controller (the first choice wins); without a choice the default "NotificationData" is loaded on
// first use. The module is created on first use. On pause and on quit the earliest reminder is also
// handed to a systemd user timer when the desktop has one; otherwise one log line says so. While the
// game runs in the background (paused) without a timer, the behaviour itself shows what falls due,
// checking every kBackgroundCheckSeconds of real time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "notifications/BaseNotification.h"
#include "notifications/NotificationData.h"

namespace OrlixModules {

class NotificationBehaviour final : public engine::Cloneable<NotificationBehaviour, engine::Behaviour> {
public:
    static constexpr const char* kDefaultAsset = "NotificationData";
    static constexpr float kBackgroundCheckSeconds = 5.0f;

    NotificationBehaviour() = default;
    NotificationBehaviour(const NotificationBehaviour& other) : Cloneable(other) {}

    // The asset in use, loaded on first use; nullptr when it cannot be had.
    const NotificationData* Data();
    // Keeps the named asset when none is kept yet; false when it is already chosen or cannot load.
    bool SetData(const std::string& assetName);
    const std::string& DataName() const { return m_DataName; }
    BaseNotification* Notification();
    // Replaces the module (tests).
    void SetNotification(std::unique_ptr<BaseNotification> module) { m_Notification = std::move(module); }

    void Init();
    void RegisterNotification();

    // Whether quitting hands the next reminder to a user timer: on in the game's own process only,
    // so that tests and tools never register timers with the user's session.
    static void EnableTimerHandOff(bool on) { s_TimerHandOff = on; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // True when a user timer now holds the next reminder.
    bool HandOffToTimer();

    std::optional<NotificationData> m_Data;
    std::string m_DataName;
    bool m_DataTried = false;
    std::unique_ptr<BaseNotification> m_Notification;
    bool m_IsInBackground = false;
    bool m_IsTimerHolding = false;  // a user timer shows the reminders; the behaviour need not
    float m_SinceCheck = 0.0f;
    static inline bool s_TimerHandOff = false;
};

}  // namespace OrlixModules
