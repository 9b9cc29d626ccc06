// The sound device's close begun beside the quit: silent at once, finished (or left to the process's
// end) without touching the device twice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/AudioOutput.h"

namespace {

class DesktopAudioClose : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!platform::OpenDesktopAudio()) {
            GTEST_SKIP() << "no dummy sound device";
        }
    }
};

TEST_F(DesktopAudioClose, BegunCloseIsSilentAtOnceAndFinishedByClose) {
    ASSERT_EQ(platform::AudioDriver(), "dummy");
    platform::BeginClosingDesktopAudio();
    platform::BeginClosingDesktopAudio();  // once is enough
    // The silent output takes over on this thread while the device closes on its own.
    platform::Audio().Play({}, 0);
    platform::Audio().Stop(0);
    platform::CloseDesktopAudio();
    EXPECT_EQ(platform::AudioDriver(), "");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    platform::CloseDesktopAudio();  // nothing left to close

    // The device opens again afterwards, and a close never begun is done in full at the end.
    ASSERT_TRUE(platform::OpenDesktopAudio());
    platform::EndDesktopAudioAtExit();
    EXPECT_EQ(platform::AudioDriver(), "");
}

}  // namespace
