/*
 * Checks where a sequence puts its tweens and callbacks in time, and how killing, looping and
 * nesting affect them. Each test builds sequences and compares durations, tweened values or the
 * events list, where a callback from Mark records its name and frame. At 60 frames a second a
 * moment t falls on frame 60 * t, which is where the expected frame numbers come from.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame();
            ++frame;
        }
    }
    // Appends "name@frame" when called.
    std::function<void()> Mark(const std::string& name) {
        // frame rises only after engine.Frame() returns, so a callback inside the call adds 1 to
        // name the running frame. One fired between frames gets the number of the next: a kill
        // after 3 frames logs @4.
        return [this, name] { events.push_back(name + "@" + std::to_string(frame + 1)); };
    }
    Engine engine;
    int frame = 0;
    int updates = 0;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Sequence s = Tweens::NewSequence();
    // Append starts at the current end, Join at the start of the tween appended before it: a runs
    // 0 to 0.5, b 0 to 0.25, c 0.5 to 1.
    s.Append(Tweens::To([&](float v) { a = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::To([&](float v) { b = v; }, 0.0f, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::To([&](float v) { c = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(15);  // 0.25
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Frames(30);  // 0.75
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(c, 0.5f, 1e-4);
    Frames(15);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertedCallbacksFireOnTheFrameTheirTimeIsPassed) {
    Sequence s = Tweens::NewSequence();
    // Callbacks fire by time, not by order added. The inserted delay ends at 0.2 + 0.6 = 0.8 s,
    // past the 0.5 s of the rest, so the sequence grows and completes on frame 48.
    s.InsertCallback(0.0f, Mark("zero"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("half"))
        .Insert(0.2f, Tweens::Delay(0.6f).OnComplete(Mark("inner")))
        .InsertCallback(0.1f, Mark("tenth"))
        .OnUpdate([this] { ++updates; })
        .OnComplete(Mark("done"));
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"zero@1", "tenth@6", "half@30", "inner@48", "done@48"}));
    EXPECT_EQ(updates, 48);
}

TEST_F(SequenceTest, KillWithCompletionJumpsToEndAndRunsCallbacksOnce) {
    float value = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).OnComplete(Mark("inner")))
        .AppendCallback(Mark("end"))
        .OnComplete(Mark("done"));
    Frames(3);
    s.Kill(true);
    // Already complete: the second kill must not run the callbacks again.
    s.Kill(true);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@4", "end@4", "done@4"}));
}

TEST_F(SequenceTest, KilledSequenceTakesItsTweensWithIt) {
    int applied = 0;
    Tween inner = Tweens::To([&](float) { ++applied; }, 0.0f, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence().Append(inner);
    Frames(2);
    s.Kill();
    Frames(2);
    // Only the two frames before the kill applied a value.
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, LoopingSequenceRefiresCallbacksEachPlay) {
    float value = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f).SetEase(Ease::Linear))
        .InsertCallback(0.05f, Mark("mid"))
        .SetLoops(3, LoopType::Restart)
        .OnComplete(Mark("done"));
    Frames(9);  // 0.15: half way into the second play
    EXPECT_NEAR(value, 0.5f, 1e-4);
    Frames(20);
    // A play is 6 frames, with mid 3 frames into each: 3, 9 and 15.
    EXPECT_EQ(events, (std::vector<std::string>{"mid@3", "mid@9", "mid@15", "done@18"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, NestedSequenceRestartsWithItsParent) {
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.05f).AppendCallback(Mark("inner"));
    Sequence outer = Tweens::NewSequence();
    // One play of outer is 0.1 s, 6 frames, so inner's callback comes at 3 and again at 6 + 3 = 9.
    outer.Append(inner).AppendInterval(0.05f).SetLoops(2, LoopType::Restart).OnComplete(Mark("done"));
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@3", "inner@9", "done@12"}));
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    float value = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(8);  // 0.1333: a third of the way back
    EXPECT_NEAR(value, 2.0f / 3.0f, 1e-4);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0.1f,
                     [&] {
                         events.push_back("kill");
                         // Also silences a callback due at the same time but added later.
                         s.Kill();
                     })
        .InsertCallback(0.1f, Mark("same-time"))
        .InsertCallback(0.2f, Mark("later"))
        .OnComplete(Mark("done"));
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

TEST_F(SequenceTest, TweenCannotJoinTwoSequences) {
    Tween t = Tweens::Delay(0.1f);
    Sequence a = Tweens::NewSequence().Append(t);
    // t already belongs to a, so this append adds nothing and b stays empty.
    Sequence b = Tweens::NewSequence().Append(t);
    EXPECT_FLOAT_EQ(a.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
}

}  // namespace
