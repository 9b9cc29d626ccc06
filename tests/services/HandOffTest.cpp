// The review page, the privacy page and the support mail go to the desktop through the launcher seam
// with exact argument vectors; the support file has its fixed layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AppVersion.h"
#include "platform/DataFolder.h"
#include "platform/HandOff.h"
#include "player/SecurityPlayerPrefs.h"
#include "services/InAppReviewModule.h"
#include "services/SaveLog.h"
#include "services/ServiceData.h"
#include "tests/services/ServiceHubFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace services_test {
namespace {

using Argv = std::vector<std::string>;

// Stands in for the desktop by keeping each argument vector instead of starting a process. A call
// is recorded before fail is looked at, so failed launches appear in calls as well.
class FakeLauncher final : public platform::IProcessLauncher {
public:
    platform::Result<void> Launch(const Argv& argv) override {
        calls.push_back(argv);
        if (fail) {
            return platform::Fail("No such file or directory");
        }
        return platform::Ok();
    }
    std::vector<Argv> calls;
    bool fail = false;
};

// Puts the fake launcher in place for the whole test, before the hub is started. The platform
// layer is given a plain pointer to a member of this fixture, so the destructor has to withdraw
// it.
class HandOffTest : public ServiceHubTest {
protected:
    HandOffTest() { platform::SetProcessLauncher(&launcher); }
    ~HandOffTest() override {
        // The destructor body runs before the launcher member is destroyed, so no dangling pointer
        // stays registered. The data folder set by a test is cleared here too, for the tests that
        // follow.
        platform::SetProcessLauncher(nullptr);
        platform::SetDataDir({});
    }
    FakeLauncher launcher;
};

TEST(HandOff, OnlyHttpsAddressesAndPlainMailAddressesAreHandedOn) {
    FakeLauncher launcher;
    platform::SetProcessLauncher(&launcher);
    testing_support::LogCapture log;
    EXPECT_TRUE(platform::OpenUrl("https://orlix.example/privacy?lang=fr"));
    for (const char* bad : {"http://orlix.example", "file:///etc/passwd", "https://", "https://a b",
                            "-https://x", "https://x\"; rm -rf ~"}) {
        EXPECT_FALSE(platform::OpenUrl(bad)) << bad;
    }
    // A leading dash could be read as an option by the mail program, and a question mark would
    // begin extra header fields in a mail address. Both are refused before anything is launched.
    EXPECT_FALSE(platform::ComposeMail("--help@x.example", "s", "b", ""));
    EXPECT_FALSE(platform::ComposeMail("a@b.example?cc=c@d.example", "s", "b", ""));
    // One entry for all the calls above: a refused address must not reach the launcher at all, not
    // merely return false.
    EXPECT_EQ(launcher.calls, (std::vector<Argv>{{"xdg-open", "https://orlix.example/privacy?lang=fr"}}));
    launcher.fail = true;
    EXPECT_FALSE(platform::OpenUrl("https://orlix.example"));
    EXPECT_EQ(log.Errors().back(), "xdg-open could not be started: No such file or directory");
    // This test does not use the fixture, so it must withdraw its local launcher itself before
    // that goes out of scope.
    platform::SetProcessLauncher(nullptr);
}

TEST_F(HandOffTest, RateUsOpensTheReviewPageOnlyOnceTheTicketIsHeld) {
    ServiceModules modules = JournalModules();
    // The journal modules bring no review module, so the real one is added here, built with the
    // address from the configuration.
    modules.review = [](const ServicesConfig& c) { return std::make_unique<InAppReviewModule>(c.reviewUrl); };
    ServicesController* hub = Start(std::move(modules));
    hub->RateUs();
    EXPECT_TRUE(launcher.calls.empty()) << "the ticket's answer has not come yet";
    // The answer to the ticket request arrives with the next frame.
    Frames(1);
    hub->RateUs();
    // A single launch shows that the first, early request was dropped and not kept for later.
    EXPECT_EQ(launcher.calls, (std::vector<Argv>{{"xdg-open", "https://orlix.example/review"}}));
    launcher.fail = true;
    testing_support::LogCapture log;
    hub->RateUs();
    EXPECT_EQ(log.Errors().back(), "launch review error:BrowserFailed");
}

TEST_F(HandOffTest, SupportMailAttachesTheLogFileInItsLayout) {
    testing_support::TempDir dir;
    platform::SetDataDir(dir.Path());
    platform::Settings().SetString(ServicesController::USER_IDFA, "idfa-1234");
    ServiceModules modules = JournalModules();
    modules.playerRecordJson = [] { return std::string("{\"level\":12}"); };
    ServicesController* hub = Start(std::move(modules));
    // Removes what the start-up may have logged, so that the error on the next line is the first
    // entry in the file.
    SaveLog::Clear();
    platform::LogError("something broke");
    hub->SendEmail();

    // Stops the test here if nothing was launched, since the next check reads the first call.
    ASSERT_EQ(launcher.calls.size(), 1u);
    const std::string file = (dir.Path() / "log.txt").string();
    EXPECT_EQ(launcher.calls[0],
              (Argv{"xdg-email", "--utf8", "--subject", "Orlix Pour Android Support", "--body",
                    "Orlix Pour version: " + platform::AppVersion() + "\n\nHello, \n", "--attach", file,
                    "help@orlix.example"}));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // rfind with position 0 matches only at the very start, so this is a prefix test. The rest of
    // the log entry is left open.
    ASSERT_EQ(content.rfind("IDFA:idfa-1234\n\nLog:\n[{\"condition\":\"something broke\"", 0), 0u) << content;
    const auto player = content.find("\n\nPlayerData:\n2");
    const auto service = content.find("\n\nServiceData:\n2");
    ASSERT_NE(player, std::string::npos);
    ASSERT_NE(service, std::string::npos);
    // The marker "\n\nPlayerData:\n2" is 15 characters long: 2 line breaks, 11 for the label, 1
    // line break and the digit. The cipher text starts after it and ends where the service marker
    // begins. The digit is not part of the cipher text.
    const std::string playerCipher = content.substr(player + 15, service - player - 15);
    EXPECT_EQ(SecurityPlayerPrefs::Decrypt(playerCipher), std::optional<std::string>("{\"level\":12}"));
    // The service marker has one letter more, hence 16, and its cipher text runs to the end of the
    // file. Any text added after it would break this decryption.
    const auto serviceJson = SecurityPlayerPrefs::Decrypt(content.substr(service + 16));
    ASSERT_TRUE(serviceJson.has_value());
    EXPECT_EQ(serviceJson->rfind("{\"isNoAdsReward\":false,", 0), 0u) << *serviceJson;
}

TEST_F(HandOffTest, AnUnwritableLogFileIsReportedAndTheMailStillOpens) {
    // Folders cannot be created below /proc, so writing the log file fails whatever rights the
    // test runs with.
    platform::SetDataDir("/proc/orlix-no-such-folder");
    ServicesController* hub = Start(JournalModules());
    testing_support::LogCapture log;
    hub->SendEmail();
    EXPECT_EQ(log.Of(platform::LogLevel::Warning), std::vector<std::string>{"Log file is in use"});
    // Failing to write the file costs only a warning; the mail program is still launched once.
    EXPECT_EQ(launcher.calls.size(), 1u);
}

}  // namespace
}  // namespace services_test
