// The A/B module over a plain store: validation, weighted assignment once per install, the stored
// keys, reading values back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "platform/MemorySettingsStore.h"
#include "player/JsonModule.h"
#include "player/PlayerPrefsModule.h"
#include "services/AnalyticABTestModule.h"
#include "services/ServicesConfig.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

// Builds an active test with one variant per weight, so the name list and the weight list agree in
// size. AbTest("orlix_x", {1, 1}) names its variants orlix_x_v0 and orlix_x_v1. Tests that need a
// broken or special configuration change the returned copy afterwards.
ABTestConfig AbTest(std::string key, std::vector<int> ratio) {
    ABTestConfig config;
    config.KeyName = key;
    config.IsActive = true;
    for (std::size_t v = 0; v < ratio.size(); ++v) {
        config.ListEventsAB.push_back(key + "_v" + std::to_string(v));
    }
    // The weights are moved out only here, once the loop has finished reading their count.
    config.ListRandomRatio = std::move(ratio);
    return config;
}

// One installation with its own empty store. The member order matters: plain is built from store
// and json, and module from plain, so each must be declared after what it uses.
struct Install {
    platform::MemorySettingsStore store;
    JsonModule json;
    PlayerPrefsModule plain{store, json};
    AnalyticABTestModule module{plain};
    std::vector<std::string> reported;

    // Sets up one test as version 7 of a new install unless told otherwise. The names of assigned
    // variants are appended to reported, which gathers them over repeated calls on the same
    // Install.
    bool SetUp(const ABTestConfig& config, int version = 7, bool isNew = true) {
        return module.SetUpTest(config, version, isNew,
                                [this](const std::string& name) { reported.push_back(name); });
    }
};

TEST(AnalyticABTestModule, WeightsOneOneTwoDrawQuarterQuarterHalfOverManyInstalls) {
    // Seeded once, before the loop. Seeding inside it would restart the sequence for each install
    // and make them all draw the same variant.
    engine::Random::InitState(20240611);
    constexpr int kInstalls = 4000;
    std::array<int, 3> drawn{};
    for (int i = 0; i < kInstalls; ++i) {
        Install install;
        ASSERT_TRUE(install.SetUp(AbTest("orlix_20220810", {1, 1, 2})));
        // The fallback -1 tells a missing key from variant 0. The two range checks also protect
        // the array index below.
        const int v = install.store.GetInt("orlix_20220810", -1);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++drawn[static_cast<std::size_t>(v)];
        // Comparing the whole list checks three things at once: one report was made, not several,
        // and its name belongs to the stored index.
        ASSERT_EQ(install.reported, std::vector<std::string>{"orlix_20220810_v" + std::to_string(v)});
        // The version code lies under "Ver" put directly before the key; 7 is the default version
        // of Install::SetUp.
        EXPECT_EQ(install.store.GetInt("Verorlix_20220810", 0), 7);
    }
    // Five standard deviations of a binomial count: a faulty pick misses by far more.
    EXPECT_NEAR(drawn[0], kInstalls / 4, 140);
    // A quarter of 4000 is 1000 with a deviation of sqrt(4000 * 0.25 * 0.75), about 27.4, and five
    // times that is 137. For the half it is sqrt(1000), about 31.6, which gives 158. Both bounds
    // are rounded up, so a change of kInstalls needs new ones.
    EXPECT_NEAR(drawn[1], kInstalls / 4, 140);
    EXPECT_NEAR(drawn[2], kInstalls / 2, 160);
}

TEST(AnalyticABTestModule, AssignsOncePerInstallAndNeverForInactiveOrLateNewInstallOnlyTests) {
    Install install;
    const ABTestConfig test = AbTest("orlix_20220711", {1, 1});
    ASSERT_TRUE(install.SetUp(test));
    // Either variant may have been drawn, so the later check compares with this remembered value
    // and not with a fixed number.
    const int first = install.store.GetInt(test.KeyName, -1);
    // The next run: a new module over the same store draws nothing and reports nothing.
    AnalyticABTestModule nextRun(install.plain);
    std::vector<std::string> reported;
    // Version 8 and isNew = false stand for an updated app on an old install. Passing a version
    // other than 7 lets the check on the "Ver" key notice if it were written again.
    nextRun.SetUpTest(test, 8, false, [&](const std::string& name) { reported.push_back(name); });
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(install.store.GetInt(test.KeyName, -1), first);
    EXPECT_EQ(install.store.GetInt("Ver" + test.KeyName, 0), 7) << "the version code of the assignment stays";

    ABTestConfig inactive = AbTest("orlix_a", {1});
    inactive.IsActive = false;
    ABTestConfig lateNewOnly = AbTest("orlix_b", {1});
    lateNewOnly.IsOnlyNewInstall = true;
    // True means that the configuration was accepted, not that a variant was assigned: both calls
    // succeed and yet leave no key in the store.
    EXPECT_TRUE(nextRun.SetUpTest(inactive, 8, false, nullptr));
    EXPECT_TRUE(nextRun.SetUpTest(lateNewOnly, 8, false, nullptr));
    EXPECT_FALSE(install.store.HasKey("orlix_a"));
    EXPECT_FALSE(install.store.HasKey("orlix_b"));
    // IsActive answers from the configuration. This test counts as active although the install
    // came too early to be given a variant.
    EXPECT_TRUE(nextRun.IsActive("orlix_b"));
    EXPECT_FALSE(nextRun.IsActive("orlix_a"));
}

TEST(AnalyticABTestModule, ForcedValuesAndStoredValuesReadBack) {
    Install install;
    // With equal weights either variant could be drawn, so a stored 1 would prove little by
    // itself; the forced value must also decide the reported name and the value read back.
    ABTestConfig forced = AbTest("orlix_forced", {5, 5});
    forced.IsForceValue = true;
    forced.ForceValue = 1;
    ASSERT_TRUE(install.SetUp(forced));
    EXPECT_EQ(install.store.GetInt("orlix_forced", -1), 1);
    EXPECT_EQ(install.reported, std::vector<std::string>{"orlix_forced_v1"});
    EXPECT_EQ(install.module.GetValue("orlix_forced", 0), 1);

    // Being inactive, this test gets no stored variant at set-up, which lets the lines below write
    // the store by hand. Its own default 2 is then preferred to the caller's fallback 0.
    ABTestConfig three = AbTest("orlix_three", {1, 1, 1});
    three.IsActive = false;
    three.DefaultValue = 2;
    ASSERT_TRUE(install.SetUp(three));
    EXPECT_EQ(install.module.GetValue("orlix_three", 0), 2) << "nothing stored: the test's default";
    install.store.SetInt("orlix_three", 5);
    // Stored values beyond the last variant are taken modulo the variant count: 5 % 3 = 2.
    EXPECT_EQ(install.module.GetValue("orlix_three", 0), 2) << "5 wraps to the third variant";
    install.store.SetInt("orlix_three", -1);
    // A negative value is handed back as stored. It is neither wrapped nor replaced by a default.
    EXPECT_EQ(install.module.GetValue("orlix_three", 0), -1);
    // With no test registered under the key there is no default to use, so the caller's fallback
    // comes back.
    EXPECT_EQ(install.module.GetValue("orlix_unknown", 4), 4);
    EXPECT_TRUE(install.module.HasValue("orlix_three"));
    EXPECT_EQ(install.module.GetConfig("orlix_unknown"), nullptr);
}

TEST(AnalyticABTestModule, InvalidConfigurationsAreRefusedWithTheirErrors) {
    struct Case {
        const char* name;
        ABTestConfig config;
        std::vector<std::string> errors;
    };
    ABTestConfig blankName = AbTest("orlix_x", {1, 1});
    // A single space must count as empty, not just a string of length zero.
    blankName.ListEventsAB[1] = " ";
    ABTestConfig repeated = AbTest("orlix_x", {1, 1});
    repeated.ListEventsAB[1] = repeated.ListEventsAB[0];
    const std::vector<Case> cases = {
        {"blank key", AbTest("", {1}), {"AB Key name is empty"}},
        {"blank variant", blankName, {"AB event name is empty:orlix_x"}},
        {"repeated variant", repeated, {"AB Duplicate event name:orlix_x"}},
        {"sizes differ",
         AbTest("orlix_x", {1, 1}),
         {"AB Event array and ratio array are not same size:orlix_x"}},
        {"no weights", AbTest("orlix_x", {}), {"AB Sum ratio = 0:orlix_x"}},
        {"weights sum to 0", AbTest("orlix_x", {0, 0}), {"AB Sum ratio = 0:orlix_x"}},
    };
    // Taken by value because the size case alters its configuration inside the loop.
    for (Case c : cases) {
        if (std::string(c.name) == "sizes differ") {
            // AbTest cannot produce lists of different sizes, so the mismatch is made here: two
            // names against three weights.
            c.config.ListRandomRatio.push_back(1);
        }
        // Each case gets its own install and its own log. The cases share the key orlix_x, and
        // only the errors of the current case may be compared.
        Install install;
        testing_support::LogCapture log;
        EXPECT_FALSE(install.SetUp(c.config)) << c.name;
        EXPECT_EQ(log.Errors(), c.errors) << c.name;
        // A refused configuration must not stay registered, or later reads of its key would find
        // it.
        EXPECT_EQ(install.module.GetConfig(c.config.KeyName), nullptr) << c.name;
    }
    Install install;
    ASSERT_TRUE(install.SetUp(AbTest("orlix_x", {1})));
    // The capture starts after the accepted set-up, so the list holds only what the second attempt
    // logs.
    testing_support::LogCapture log;
    EXPECT_FALSE(install.SetUp(AbTest("orlix_x", {1}))) << "a second test with the same key";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"AB Duplicate key name"});
}

TEST(AnalyticABTestModule, ZeroWeightIsNeverDrawnAndWarned) {
    Install install;
    testing_support::LogCapture log;
    // The whole weight total of 3 lies on variant 1, so the result is certain whatever number is
    // drawn. The zero weight is accepted with a warning, unlike a total of zero, which is refused.
    ASSERT_TRUE(install.SetUp(AbTest("orlix_z", {0, 3})));
    EXPECT_EQ(install.store.GetInt("orlix_z", -1), 1);
    EXPECT_EQ(log.Of(platform::LogLevel::Warning),
              std::vector<std::string>{"AB ratio = 0: orlix_z,orlix_z_v0 (warning)"});
}

TEST(ServicesConfigVersion, ActiveTestsFollowThePlatformsVersionEntry) {
    ServicesConfig config;
    config.abTestConfigs = {AbTest("orlix_1", {1}), AbTest("orlix_2", {1})};
    config.SetActiveAbByVersion();
    EXPECT_TRUE(config.abTestConfigs[0].IsActive) << "without isVersionByPlatform nothing changes";
    config.isVersionByPlatform = true;
    config.versionAndroid.abTest = "orlix_2";
    config.versionIOS.abTest = "orlix_1";
    config.platform = "IOS";
    // The entry for the current platform decides both flags: the named test is switched on and the
    // other one off.
    config.SetActiveAbByVersion();
    EXPECT_TRUE(config.abTestConfigs[0].IsActive);
    EXPECT_FALSE(config.abTestConfigs[1].IsActive);
    // A platform without an entry of its own uses the Android one, so the choice moves from
    // orlix_1 to orlix_2. This also shows that a test switched off by an earlier call can be
    // switched on again.
    config.platform = "desktop";
    config.SetActiveAbByVersion();
    EXPECT_FALSE(config.abTestConfigs[0].IsActive);
    EXPECT_TRUE(config.abTestConfigs[1].IsActive);
    // An entry that names no known test leaves all tests off; the earlier flags are not kept.
    config.versionAndroid.abTest = "orlix_none";
    config.SetActiveAbByVersion();
    EXPECT_FALSE(config.abTestConfigs[0].IsActive || config.abTestConfigs[1].IsActive);
}

}  // namespace
