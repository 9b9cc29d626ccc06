/*
 * Checks single tweens and the easing curves: values on exact frames, delays, loops, kills, speed
 * and the lifetime of handles. A typical test starts a tween whose setter writes to a local, steps
 * the engine by whole frames and compares the local with the value worked out from 1/60 s a frame.
 * Linear ease is set wherever an exact value part-way is checked, so that progress equals elapsed
 * time over duration. A Tween is only a handle, which turns inactive once its tween is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame();
        }
    }
    Engine engine;  // 60 frames a second
};

TEST_F(TweenTest, FloatTweenEndsOnTheFrameItsDurationIsReached) {
    float value = -1.0f;
    int completions = 0;
    Tween t =
        Tweens::To([&](float v) { value = v; }, 0.0f, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    // One frame is 1/60 s of 0.5 s, a 30th of the way, so the value is 10 / 30.
    Frames(1);
    EXPECT_NEAR(value, 10.0f / 30.0f, 1e-4);
    Frames(28);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 29.0f / 3.0f, 1e-3);
    Frames(1);  // frame 30: 0.5 s
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsBackTheStartAndNothingIsAppliedMeanwhile) {
    int applied = 0;
    float value = 0.0f;
    // The returned handle is dropped; the tween runs on without it.
    Tweens::To(
        [&](float v) {
            value = v;
            ++applied;
        },
        1.0f, 2.0f, 0.25f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear);
    Frames(14);
    EXPECT_EQ(applied, 0);
    Frames(1);  // exactly at the delay: the start value
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Delay and duration add up: 0.25 + 0.25 s ends on frame 30.
    Frames(15);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, VectorAndColourTweensGoThroughTheirSetters) {
    Vector3 position;
    Color colour;
    Vector2 size;
    Tweens::To([&](Vector3 v) { position = v; }, Vector3{0, 0, 0}, Vector3{6, -6, 0}, 0.1f)
        .SetEase(Ease::Linear);
    // No ease is set on this tween or the next, so they are compared only at the end, where the
    // curve no longer matters.
    Tweens::To([&](Color c) { colour = c; }, Color::black(), Color::white().WithAlpha(0.0f), 0.1f);
    Tweens::To([&](Vector2 v) { size = v; }, Vector2{1, 1}, Vector2{3, 5}, 0.1f);
    Frames(3);  // half way (0.05 s)
    EXPECT_NEAR(position.x, 3.0f, 1e-4);
    EXPECT_NEAR(position.y, -3.0f, 1e-4);
    Frames(3);
    EXPECT_EQ(position, (Vector3{6, -6, 0}));
    EXPECT_EQ(colour, (Color{1, 1, 1, 0}));
    EXPECT_EQ(size, (Vector2{3, 5}));
}

// After 6 of 60 frames a plain kill leaves the value at 0.1; a completing one jumps to 1 and runs
// the callback.
struct KillCase {
    const char* name;
    bool complete;
    float expectedValue;
    int expectedCompletions;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsAndCompletionRunsOnce) {
    float value = 0.0f;
    int completions = 0;
    Tween t = Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Frames(6);  // 0.1
    t.Kill(GetParam().complete);
    t.Kill(true);  // already dead: nothing more
    Frames(10);
    EXPECT_NEAR(value, GetParam().expectedValue, 1e-4);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kills, TweenKillTest,
                         ::testing::Values(KillCase{"Plain", false, 0.1f, 0},
                                           KillCase{"Completing", true, 1.0f, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, KillCompleteFromInsideOnCompleteIsHarmless) {
    int completions = 0;
    // Declared before it is assigned, so the callback can capture it by reference and reach the
    // finished handle.
    Tween t;
    t = Tweens::To([](float) {}, 0.0f, 1.0f, 0.1f).OnComplete([&] {
        ++completions;
        // Runs inside the outer Kill(true); the tween must already count as dead here or
        // completion would recurse.
        t.Kill(true);
    });
    t.Kill(true);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    int a = 0, b = 0;
    Tweens::To([&](float) { ++a; }, 0.0f, 1.0f, 1.0f).SetId("pour");
    Tweens::To([&](float) { ++a; }, 0.0f, 1.0f, 1.0f).SetId("pour");
    Tweens::To([&](float) { ++b; }, 0.0f, 1.0f, 1.0f).SetId("other");
    // The kill by id returns how many it stopped, and comes before the first frame, so a stays 0.
    EXPECT_EQ(Tweens::Kill("pour"), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Loops at 0.1 s a play: value after each frame (6 frames a play).
TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    float value = 0.0f;
    int completions = 0;
    Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    Frames(6);  // second play runs backwards: 0.15 s -> half way back
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // Frame 11 is 5 of 6 frames back: 1 - 5/6 = 1/6.
    Frames(2);  // 0.1833
    EXPECT_NEAR(value, 1.0f / 6.0f, 1e-4);
    Frames(7);  // 0.3: end of the third play, forwards again
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessLoopsNeverComplete) {
    float value = 0.0f;
    bool completed = false;
    Tween t = Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Restart)
                  .OnComplete([&] { completed = true; });
    Frames(63);  // 1.05 s: half way into the 11th play
    EXPECT_NEAR(value, 0.5f, 1e-3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    t.Kill(true);  // an endless tween completes at the end of its current play
    EXPECT_NEAR(value, 1.0f, 1e-3);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, GlobalSpeedScalesEveryTweenAndUnscaledIgnoresTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&](float v) { scaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&](float v) { unscaled = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::SetGlobalSpeed(2.0f);
    // The global speed applies to both tweens: 6 frames * 2 / 60 = 0.2.
    Frames(6);
    EXPECT_NEAR(scaled, 0.2f, 1e-4);
    EXPECT_NEAR(unscaled, 0.2f, 1e-4);
    Time::SetTimeScale(0.0f);
    // Time scale 0 stops the first tween; the second ignores it and gains another 0.2.
    Frames(6);
    EXPECT_NEAR(scaled, 0.2f, 1e-4);
    EXPECT_NEAR(unscaled, 0.4f, 1e-4);
    // Zero is a valid speed and freezes even the unscaled tween. The NaN calls must leave both
    // zeros in place.
    Tweens::SetGlobalSpeed(0.0f);
    Tweens::SetGlobalSpeed(std::numeric_limits<float>::quiet_NaN());  // ignored
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());      // ignored
    Frames(6);
    EXPECT_NEAR(unscaled, 0.4f, 1e-4);
    EXPECT_EQ(Tweens::GlobalSpeed(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TweenTest, TweenWithTargetDiesWithItsObject) {
    GameObject* o = engine.scene().CreateObject("Tube");
    int applied = 0;
    Tween t = Tweens::To([&](float) { ++applied; }, 0.0f, 1.0f, 1.0f).SetTarget(o);
    Frames(1);
    EXPECT_EQ(applied, 1);
    Destroy(o);
    Frames(1);  // destroyed at the end of this frame, after the tween ran
    Frames(3);
    // One call on frame 1 and one on the frame of the destruction, none in the 3 after.
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandlesOfFreedSlotsStayInactiveWhenSlotsAreReused) {
    // 0.01 s is shorter than a frame, so this tween is over before the next one is created and can
    // leave its slot to it.
    Tween old = Tweens::To([](float) {}, 0.0f, 1.0f, 0.01f);
    Frames(2);
    EXPECT_FALSE(old.IsActive());
    float value = 0.0f;
    Tween fresh = Tweens::To([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
    old.Kill();
    // If the stale handle reached the new tween, the 5 s delay would hold value at 0 and fail the
    // last check.
    old.SetDelay(5.0f);
    EXPECT_TRUE(fresh.IsActive());
    Frames(1);
    EXPECT_GT(value, 0.0f);
}

TEST_F(TweenTest, HandleFromAnEarlierEngineIsInactive) {
    Tween t = Tweens::To([](float) {}, 0.0f, 1.0f, 1.0f);
    // Constructing a second engine is enough to make the handle inactive, though the fixture's
    // engine still exists.
    auto other = std::make_unique<Engine>();
    EXPECT_FALSE(t.IsActive());
    other.reset();
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InExpo,
                   Ease::OutExpo, Ease::InBack, Ease::OutBack, Ease::InOutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-3) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-3) << static_cast<int>(e);
        // Points just inside the ends catch a curve that has the right end values but jumps next
        // to them.
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.0f, 0.05f) << static_cast<int>(e);
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the usual formulas: InQuad 0.5^2 = 0.25, OutQuad 1 - 0.5^2 =
    // 0.75, InOutQuad 2 * 0.25^2 = 0.125, InExpo 2^-5 = 0.03125 and OutExpo 1 - 2^-5 = 0.96875.
    // Default has to match OutQuad at this point.
    for (const Case& c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                          Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::Default, 0.5f, 0.75f},
                          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuad, 0.75f, 0.875f},
                          Case{Ease::InExpo, 0.5f, 0.03125f}, Case{Ease::OutExpo, 0.5f, 0.96875f},
                          Case{Ease::OutBounce, 0.5f, 0.765625f}, Case{Ease::InOutElastic, 0.5f, 0.5f}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

}  // namespace
