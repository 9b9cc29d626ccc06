#include <gtest/gtest.h>

#include <memory>

#include "audio/SoundController.h"
#include "engine/core/Time.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "platform/AssetPaths.h"
#include "platform/AudioOutput.h"
#include "platform/Haptics.h"
#include "tests/support/GameTestApp.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// The audio seam: what was played and stopped, at which game time.
struct AudioLog {
    struct Call {
        std::string what;  // "play <clip>" or "stop"
        float time;
    };
    std::vector<Call> calls;
};

class RecordingAudio final : public platform::IAudioOutput {
public:
    explicit RecordingAudio(AudioLog& log) : m_Log(log) {}
    platform::AudioClip Load(const std::filesystem::path& file) override {
        // The clip is named after the file without folder or extension, which is where log entries
        // such as "play pour_water" come from.
        return {++m_Next, file.stem().string(), 2.0f};
    }
    void Play(const platform::AudioClip& clip, int) override {
        m_Log.calls.push_back({"play " + clip.name, engine::Time::time()});
    }
    void Stop(int) override { m_Log.calls.push_back({"stop", engine::Time::time()}); }

private:
    // Owned by the fixture, which must outlive this object.
    AudioLog& m_Log;
    int m_Next = 0;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetAudio(std::make_unique<RecordingAudio>(m_Log)); }
    // Drops the recorder while m_Log still exists. The game is a local of the test body, so it is
    // already gone by now.
    void TearDown() override { platform::SetAudio(nullptr); }

    // A game with the sound feature and the player's sound as given.
    std::unique_ptr<GameTestApp> Start(bool haveSound, bool soundOn, bool split = false) {
        GameTestApp::Options options;
        // Feature flags are passed in before the game is built, while the player's own switch is
        // set on the running game.
        options.overrides = {{"isHaveSound", haveSound ? "true" : "false"},
                             {"isSplitItRightSound", split ? "true" : "false"}};
        auto app = std::make_unique<GameTestApp>(options);
        app->Player().isSoundOn = soundOn;
        // Forgets whatever was logged during start-up, so tests count only the calls they cause.
        m_Log.calls.clear();
        return app;
    }
    static void Pour(float seconds) {
        // The pour's length travels as a float in the second slot; the first is left empty.
        Orlix::EventController::RaiseEvent(EventList::Sound::POUR_WATER,
                                           EventParam(std::any(), std::any(seconds)));
    }

    AudioLog m_Log;
};

TEST_F(SoundTest, APourPlaysTheClipAndCutsItWhenThePourEnds) {
    auto app = Start(true, true);
    const float start = engine::Time::time();
    Pour(1.0f);
    app->RunSeconds(1.5f);
    ASSERT_EQ(m_Log.calls.size(), 2u);
    EXPECT_EQ(m_Log.calls[0].what, "play pour_water");
    EXPECT_NEAR(m_Log.calls[0].time, start, 1e-4);
    EXPECT_EQ(m_Log.calls[1].what, "stop");
    // The stop can only land on a frame, so it may come up to one frame, 1/60 second, after the
    // pour's end.
    EXPECT_NEAR(m_Log.calls[1].time - start, 1.0f, 1.0f / 60.0f + 1e-4);
}

TEST_F(SoundTest, AnEarlierPoursStopCutsALaterOverlappingClip) {
    auto app = Start(true, true);
    const float start = engine::Time::time();
    // Pours start at 0 and 0.5 seconds and last 1 second each, so the stops fall at 1.0 and 1.5.
    // The first stop already cuts the second clip, and the second stop is still sent.
    Pour(1.0f);
    app->RunSeconds(0.5f);
    Pour(1.0f);
    app->RunSeconds(2.0f);
    std::vector<std::string> order;
    for (const auto& call : m_Log.calls) {
        order.push_back(call.what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"play pour_water", "play pour_water", "stop", "stop"}));
    ASSERT_EQ(m_Log.calls.size(), 4u);
    EXPECT_NEAR(m_Log.calls[2].time - start, 1.0f, 1.0f / 60.0f + 1e-4);
    EXPECT_NEAR(m_Log.calls[3].time - start, 1.5f, 1.0f / 60.0f + 1e-4);
}

TEST_F(SoundTest, SilentWhenTheFeatureOrThePlayersSoundIsOff) {
    // Each pair turns off one switch and leaves the other on, so either alone must be enough to
    // silence the pour.
    for (const auto& [haveSound, soundOn] : {std::pair{false, true}, std::pair{true, false}}) {
        auto app = Start(haveSound, soundOn);
        Pour(0.5f);
        app->RunSeconds(1.0f);
        EXPECT_TRUE(m_Log.calls.empty()) << haveSound << soundOn;
    }
}

TEST_F(SoundTest, TheSplitStylePlaysItsOwnClipUncut) {
    auto app = Start(true, true, true);
    Pour(0.2f);
    app->RunSeconds(1.0f);
    // A single entry after a full second means that no stop followed the 0.2 second pour.
    ASSERT_EQ(m_Log.calls.size(), 1u);
    EXPECT_EQ(m_Log.calls[0].what, "play water_in");
}

TEST(SoundClips, TheShippedClipsLoadWithTheirLengths) {
    for (const char* file : {Orlix::SoundData::kPourWaterFile, Orlix::SoundData::kWaterInFile}) {
        EXPECT_GT(platform::WavLength(platform::AssetPath(file)), 0.5f) << file;
    }
    // A negative length is how WavLength reports a file it cannot read.
    EXPECT_LT(platform::WavLength("/nonexistent.wav"), 0.0f);
}

class CountingHaptics final : public platform::IHaptics {
public:
    // Counts into the caller's variable, which must outlive this object.
    explicit CountingHaptics(int& count) : m_Count(count) {}
    bool Pulse(float, int) override {
        ++m_Count;
        return true;
    }

private:
    int& m_Count;
};

TEST(Haptics, TheTapFollowsThePlayersVibrationSwitch) {
    int pulses = 0;
    platform::SetHaptics(std::make_unique<CountingHaptics>(pulses));
    {
        GameTestApp app;
        app.Player().isHapticFeedback = false;
        app.Player().Haptic();
        EXPECT_EQ(pulses, 0);
        app.Player().isHapticFeedback = true;
        app.Player().Haptic();
        EXPECT_EQ(pulses, 1);
    }
    // Removes the counter before pulses goes out of scope, and after the inner block has already
    // destroyed the game.
    platform::SetHaptics(nullptr);
}

}  // namespace
