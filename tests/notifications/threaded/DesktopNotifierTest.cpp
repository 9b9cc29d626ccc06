// The desktop notification call against a private session bus: the test starts its own
// dbus-daemon and serves org.freedesktop.Notifications on it from a thread, recording what arrives.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "notifications/NotificationSchedule.h"
#include "notifications/ReminderDelivery.h"
#include "platform/DesktopNotifier.h"
#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp so that the daemon
// inherits the test's environment.
extern char** environ;

namespace {

// One Notify call as it arrived. urgency and actions start at -1 so that a missing hint or an
// unread list can't be mistaken for a real 0.
struct Received {
    std::string appName, icon, summary, body;
    std::uint32_t replacesId = 0;
    std::int32_t expire = 0;
    int urgency = -1;
    int actions = -1;
};

// A notification server stand-in: answers Notify with ids 1, 2, ... and records each call.
class NotificationServer {
public:
    // A failed step leaves m_Ready false and starts no thread, so a test must check Ready() before
    // it sends anything. Marking the connection as a bus client makes sd-bus introduce itself to
    // the daemon, which is needed before a name can be requested.
    explicit NotificationServer(const std::string& address) {
        if (sd_bus_new(&m_Bus) < 0 || sd_bus_set_address(m_Bus, address.c_str()) < 0 ||
            sd_bus_set_bus_client(m_Bus, 1) < 0 || sd_bus_start(m_Bus) < 0) {
            return;
        }
        // The object is registered before the name is claimed, so a caller that can find the
        // service also finds its Notify method.
        if (sd_bus_add_object_vtable(m_Bus, nullptr, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVtable, this) < 0 ||
            sd_bus_request_name(m_Bus, "org.freedesktop.Notifications", 0) < 0) {
            return;
        }
        m_Ready = true;
        // Started last: from here until the join, the connection is used by the serving thread
        // alone, since an sd-bus connection must not be used from two threads at once.
        m_Thread = std::thread([this] { Serve(); });
    }
    // The thread must have ended before the bus is closed, because Serve works on it until it sees
    // m_Stop. After a failed constructor there is no thread to join.
    ~NotificationServer() {
        m_Stop = true;
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
        sd_bus_flush_close_unref(m_Bus);
    }
    bool Ready() const { return m_Ready; }
    // Returns a copy made under the lock, as the serving thread may append while the test reads.
    std::vector<Received> Calls() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }

private:
    void Serve() {
        while (!m_Stop) {
            // A positive result means something was handled and more may be queued, so the loop
            // goes round at once. On 0 it sleeps for at most 50,000 microseconds, which bounds how
            // long the destructor waits for m_Stop to be noticed.
            const int r = sd_bus_process(m_Bus, nullptr);
            if (r < 0) {
                return;
            }
            if (r == 0) {
                sd_bus_wait(m_Bus, 50'000);
            }
        }
    }

    // Runs on the serving thread, with self being the pointer given at registration. Message
    // fields can only be read in sequence, so the reads below must follow the order of the
    // signature in kVtable.
    static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        auto* server = static_cast<NotificationServer*>(self);
        Received rx;
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        if (sd_bus_message_read(m, "susss", &app, &rx.replacesId, &icon, &summary, &body) < 0) {
            return -EINVAL;
        }
        // These strings belong to the message, so they are copied into rx before the message goes
        // away.
        rx.appName = app;
        rx.icon = icon;
        rx.summary = summary;
        rx.body = body;
        char** actions = nullptr;
        if (sd_bus_message_read_strv(m, &actions) < 0) {
            return -EINVAL;
        }
        rx.actions = 0;
        // sd_bus_message_read_strv hands over both the array and its strings, so the loop counts
        // and frees the entries and the array is freed after it. The array may be null when the
        // list is empty.
        for (char** a = actions; a != nullptr && *a != nullptr; ++a) {
            ++rx.actions;
            free(*a);
        }
        free(actions);
        if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) {
            return -EINVAL;
        }
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            // The urgency is a byte inside a variant. Any other hint is skipped whole, because an
            // entry can be left only once its value has been consumed.
            if (std::string(key) == "urgency") {
                std::uint8_t urgency = 0;
                sd_bus_message_read(m, "v", "y", &urgency);
                rx.urgency = urgency;
            } else {
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        sd_bus_message_read(m, "i", &rx.expire);
        std::uint32_t id = 0;
        {
            // The call is stored before the reply goes out, so a client that has its answer can
            // rely on the record being there. The id is the new count, making the first one 1.
            std::lock_guard<std::mutex> lock(server->m_Mutex);
            server->m_Calls.push_back(rx);
            id = static_cast<std::uint32_t>(server->m_Calls.size());
        }
        return sd_bus_reply_method_return(m, "u", id);
    }

    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };

    sd_bus* m_Bus = nullptr;
    bool m_Ready = false;
    // Written by the destroying thread while Serve reads it, hence atomic.
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<Received> m_Calls;
};

// A private session bus for the test: dbus-daemon on a socket in a temporary folder, with
// DBUS_SESSION_BUS_ADDRESS pointing at it while the object lives.
class PrivateBus {
public:
    PrivateBus() {
        m_Address = "unix:path=" + (m_Dir / "bus").string();
        const std::string addressArg = "--address=" + m_Address;
        // argv holds pointers into these strings, so they must stay in place until the spawn.
        // --nofork keeps the daemon as the direct child, so m_Pid is the process to stop later.
        std::vector<std::string> words = {"dbus-daemon", "--session", "--nofork", "--nopidfile", addressArg};
        std::vector<char*> argv;
        for (auto& w : words) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&m_Pid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) {
            m_Pid = 0;
            return;
        }
        // The socket file shows that the daemon is listening. The wait gives up after 200 steps of
        // 10 ms, about 2 seconds, and Running() then reports the failure.
        for (int i = 0; i < 200 && !std::filesystem::exists(m_Dir / "bus"); ++i) {
            usleep(10'000);
        }
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        m_Old = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("DBUS_SESSION_BUS_ADDRESS", m_Address.c_str(), 1);
    }
    ~PrivateBus() {
        if (m_Old) {
            setenv("DBUS_SESSION_BUS_ADDRESS", m_Old->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        // waitpid reaps the child, so no zombie stays behind, and the daemon is gone before m_Dir
        // is destroyed after this body.
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    bool Running() const { return m_Pid > 0 && std::filesystem::exists(m_Dir / "bus"); }
    const std::string& Address() const { return m_Address; }

private:
    testing_support::TempDir m_Dir;
    std::string m_Address;
    pid_t m_Pid = 0;
    // Empty means the variable was not set before, so it is unset again instead of being set to an
    // empty text.
    std::optional<std::string> m_Old;
};

TEST(DesktopNotifier, NotifyCarriesTheReminderToTheNotificationService) {
    PrivateBus bus;
    ASSERT_TRUE(bus.Running()) << "dbus-daemon did not start";
    // Declared after the bus so that it is destroyed first and closes its connection while the
    // daemon still runs.
    NotificationServer server(bus.Address());
    ASSERT_TRUE(server.Ready());

    platform::DesktopNotification n;
    n.appName = "Orlix Pour";
    n.summary = "Orlix Pour";
    n.body = "Your tubes miss you!";
    const auto id = platform::ShowDesktopNotification(n);
    ASSERT_TRUE(id) << id.error();
    // The id comes from the server's reply, so a 1 proves the full round trip.
    EXPECT_EQ(*id, 1u);

    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].appName, "Orlix Pour");
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[0].summary, "Orlix Pour");
    EXPECT_EQ(calls[0].body, "Your tubes miss you!");
    EXPECT_EQ(calls[0].actions, 0);
    EXPECT_EQ(calls[0].urgency, 1);
    EXPECT_EQ(calls[0].expire, -1);
    // No systemd user manager on this bus: reminders cannot be handed to a timer.
    EXPECT_FALSE(platform::HasUserSessionManager());
}

TEST(DesktopNotifier, DueRemindersAreShownOnceAndLeaveTheSchedule) {
    PrivateBus bus;
    ASSERT_TRUE(bus.Running());
    NotificationServer server(bus.Address());
    ASSERT_TRUE(server.Ready());
    testing_support::TempDir dir;
    const auto file = dir / "notifications.json";
    const auto now = *platform::DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
    OrlixModules::NotificationSchedule schedule;
    schedule.reminders = {{"Orlix Pour", "due", now.AddSeconds(-5), "notification_channel", "", ""},
                          {"Orlix Pour", "later", now.AddSeconds(3600), "notification_channel", "", ""}};
    const auto saved = schedule.Save(file);
    ASSERT_TRUE(saved) << saved.error();

    // The first run shows the reminder that is 5 seconds overdue and takes it out of the file, so
    // the same call finds nothing the second time.
    EXPECT_EQ(OrlixModules::ReminderDelivery::ShowDue(file, now).shown, 1);
    EXPECT_EQ(OrlixModules::ReminderDelivery::ShowDue(file, now).shown, 0);
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body, "due");
    std::string loadError;
    const auto left = OrlixModules::NotificationSchedule::Load(file, loadError);
    ASSERT_EQ(left.reminders.size(), 1u);
    EXPECT_EQ(left.reminders[0].message, "later");

    // The private bus has no systemd user manager, so the hand-off must fail and name that as the
    // reason.
    const auto handedOff = OrlixModules::ReminderDelivery::HandOffNext(file, "/bin/true", dir.Path(), now);
    EXPECT_FALSE(handedOff);
    EXPECT_NE(handedOff.error().find("systemd user manager"), std::string::npos) << handedOff.error();
}

TEST(DesktopNotifier, WithoutASessionBusTheCallFailsWithAReason) {
    testing_support::TempDir dir;
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    // No socket exists at this path, so connecting fails. The variable is restored by hand at the
    // end, as no PrivateBus does it here.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "none").string()).c_str(), 1);
    const auto id = platform::ShowDesktopNotification({"a", "", "s", "b"});
    EXPECT_FALSE(id);
    EXPECT_FALSE(id.error().empty());
    // A due reminder that cannot be shown is reported and stays scheduled, ahead of the later one.
    const auto file = dir / "notifications.json";
    const auto now = *platform::DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
    OrlixModules::NotificationSchedule schedule;
    // Stored with the later reminder first, so finding "due" in front afterwards shows that the
    // schedule was put in time order.
    schedule.reminders = {{"Orlix Pour", "later", now.AddSeconds(3600), "notification_channel", "", ""},
                          {"Orlix Pour", "due", now.AddSeconds(-5), "notification_channel", "", ""}};
    ASSERT_TRUE(schedule.Save(file));
    const auto due = OrlixModules::ReminderDelivery::ShowDue(file, now);
    EXPECT_EQ(due.shown, 0);
    // kept counts due reminders that could not be shown. The later one is not due and isn't
    // counted, though it also stays in the file.
    EXPECT_EQ(due.kept, 1);
    std::string loadError;
    const auto left = OrlixModules::NotificationSchedule::Load(file, loadError);
    ASSERT_EQ(left.reminders.size(), 2u);
    EXPECT_EQ(left.reminders[0].message, "due");
    EXPECT_EQ(left.reminders[1].message, "later");
    if (saved) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

}  // namespace
