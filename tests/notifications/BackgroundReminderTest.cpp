// While the game is paused (minimised) and no user timer holds the reminders, the notification
// behaviour shows what falls due itself, every few seconds of real time; once it resumes it stops.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "notifications/BaseNotification.h"
#include "notifications/NotificationBehaviour.h"

namespace {

class CountingNotification final : public OrlixModules::BaseNotification {
public:
    explicit CountingNotification(int& checks) : m_Checks(checks) {}
    void CancelAllNotification() override {}
    void ScheduleNotification(const std::string&, const std::string&, std::chrono::duration<double>) override {}
    int ShowDueNow() override {
        ++m_Checks;
        return 0;
    }

private:
    int& m_Checks;
};

TEST(BackgroundReminders, ShownWhilePausedWithoutATimerAndNotOnceResumed) {
    engine::Engine eng(std::make_unique<engine::FixedStepClock>());
    auto* behaviour = eng.scene().CreateObject("Notifications")->AddComponent<OrlixModules::NotificationBehaviour>();
    int checks = 0;
    behaviour->SetNotification(std::make_unique<CountingNotification>(checks));
    const auto seconds = [&eng](float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            eng.Frame();
        }
    };
    seconds(12.0f);
    EXPECT_EQ(checks, 0) << "in the foreground the game shows nothing itself";
    eng.Pause(true);
    seconds(OrlixModules::NotificationBehaviour::kBackgroundCheckSeconds * 2.0f + 0.5f);
    EXPECT_EQ(checks, 2);
    eng.Pause(false);
    seconds(12.0f);
    EXPECT_EQ(checks, 2);
}

}  // namespace
