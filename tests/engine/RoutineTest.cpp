/*
 * Runs coroutine routines and delayed calls on a real engine and checks the exact frame on which
 * each step happens. The fixture puts a Runner on a scene object and hands it the log; a test
 * starts a routine, steps the engine by hand and compares the log, whose entries read step@frame.
 * StartRoutine runs the body at once up to its first wait, so steps logged before the first
 * engine.Frame() carry frame 0. Expected numbers follow from 60 frames a second: 0.5 s is 30
 * frames.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Log;

namespace {

// A behaviour whose routines write the frame number at each step into a log.
class Runner : public Cloneable<Runner, Behaviour> {
public:
    // Not owned. The fixture sets it before a routine starts, and Mark uses it unchecked.
    Log* log = nullptr;
    void Mark(const std::string& what) { log->push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Mark("frame");
        }
    }
    Routine GameWait(float seconds) {
        co_await WaitSeconds{seconds};
        Mark("game");
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds{seconds};
        Mark("real");
    }
    Routine Child() {
        Mark("child-begin");
        co_await NextFrame{};
        Mark("child-end");
    }
    Routine Parent() {
        Mark("parent-begin");
        // The child's first step runs in the frame of this await, and the parent goes on in the
        // frame the child ends, with no extra frame between: child-end@1, parent-after-child@1.
        co_await Child();
        Mark("parent-after-child");
        co_await NextFrame{};
        Mark("parent-end");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine.scene().CreateObject("Runner");
        runner = object->AddComponent<Runner>();
        runner->log = &log;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame();
        }
    }
    // Declared before the engine, so it is destroyed after it and the Runner's pointer stays valid
    // through teardown.
    Log log;
    Engine engine;
    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner->StartRoutine(runner->Frames(3));
    Frames(5);
    EXPECT_EQ(log, (Log{"frame@1", "frame@2", "frame@3"}));
    EXPECT_EQ(engine.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndBeforeParentContinues) {
    runner->StartRoutine(runner->Parent());
    Frames(3);
    EXPECT_EQ(
        log, (Log{"parent-begin@0", "child-begin@0", "child-end@1", "parent-after-child@1", "parent-end@2"}));
}

// Waits at 60 frames a second: a wait of 0.5 s started before frame 1 ends at frame 30.
struct WaitCase {
    const char* name;
    float timeScale;
    bool real;
    int expectedFrame;  // 0: never within 60 frames
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, GameTimeFollowsTimeScaleRealTimeDoesNot) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    runner->StartRoutine(c.real ? runner->RealWait(0.5f) : runner->GameWait(0.5f));
    Frames(60);
    if (c.expectedFrame == 0) {
        EXPECT_TRUE(log.empty());
    } else {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], std::string(c.real ? "real@" : "game@") + std::to_string(c.expectedFrame));
    }
}

// The frozen game wait gets no nearer its end. At double speed each frame adds 1/30 s, so 0.5 s
// takes 15 frames.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"GameNormal", 1.0f, false, 30},
                                           WaitCase{"GameFrozen", 0.0f, false, 0},
                                           WaitCase{"GameDouble", 2.0f, false, 15},
                                           WaitCase{"RealNormal", 1.0f, true, 30},
                                           WaitCase{"RealFrozen", 0.0f, true, 30}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RoutineTest, WaitUntilChecksOnceAFrameFromTheNextFrame) {
    bool ready = false;
    // Parameters are copied into the coroutine's frame; captures would stay in the lambda object
    // and be lost if it went first.
    auto body = [](Runner* r, bool* flag) -> Routine {
        WaitUntil ready{[flag] { return *flag; }};
        co_await ready;
        r->Mark("ready");
    };
    runner->StartRoutine(body(runner, &ready));
    Frames(3);
    EXPECT_TRUE(log.empty());
    ready = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"ready@4"}));
    runner->StartRoutine(body(runner, &ready));  // already true: still the next frame
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "ready@5");
}

TEST_F(RoutineTest, WaitUntilPredicateMayOwnWhatItWatches) {
    // The predicate owns a share of what it watches; it is destroyed exactly once, after the wait.
    auto body = [](Runner* r, std::weak_ptr<bool>* watch) -> Routine {
        auto flag = std::make_shared<bool>(false);
        *watch = flag;
        WaitUntil ready{[flag] { return *flag; }};
        co_await ready;
        // A count of 1 means only the local flag is left: the predicate's copy is already gone
        // although ready is still in scope. The weak pointer is not counted.
        r->Mark("ready:" + std::to_string(flag.use_count()));
    };
    std::weak_ptr<bool> watch;
    runner->StartRoutine(body(runner, &watch));
    Frames(2);
    // The suspended routine keeps the flag alive; once it has ended on frame 3, the last share
    // goes and watch expires.
    ASSERT_FALSE(watch.expired());
    *watch.lock() = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"ready:1@3"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(RoutineTest, FrameWaitsResumeBeforeDueTimedWaitsThenTimedCalls) {
    // All three are due on frame 1 and are registered in the reverse of the expected order, so the
    // log shows the order of the phases and not of the calls.
    runner->CallLater("call", 0.0f, [this] { runner->Mark("call"); });
    runner->StartRoutine(runner->GameWait(0.0f));  // started first, but a timed wait
    runner->StartRoutine(runner->Frames(1));
    Frames(1);
    EXPECT_EQ(log, (Log{"frame@1", "game@1", "call@1"}));
}

TEST_F(RoutineTest, PredicateThatStopsItsOwnRoutineIsSafe) {
    auto body = [](Runner* r) -> Routine {
        WaitUntil stopping{[r] {
            // The stop removes the very routine whose predicate is running, so the true returned
            // next must not resume it.
            r->StopAllRoutines();
            return true;
        }};
        co_await stopping;
        r->Mark("never");
    };
    runner->StartRoutine(body(runner));
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitOfNotANumberCountsAsNoWait) {
    // NaN compares false with every number, so a wait that tested only for its due time being
    // reached would never end.
    runner->StartRoutine(runner->GameWait(std::numeric_limits<float>::quiet_NaN()));
    Frames(1);
    EXPECT_EQ(log, (Log{"game@1"}));
}

struct StopCase {
    const char* name;
    void (*stop)(GameObject* object, Runner* runner, RoutineHandle handle);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppedRoutineNeverResumes) {
    RoutineHandle handle = runner->StartRoutine(runner->Parent());  // parent and child both stop
    // In the OwnerDestroyed case the raw pointers must not be touched after the stop; this handle
    // then yields null.
    ObjectHandle<Runner> alive(runner);
    Frames(1);
    // By now the child has ended and the parent is suspended at its second wait, so parent-end is
    // the one entry left to suppress.
    GetParam().stop(object, runner, handle);
    Frames(1);
    // Switched back on, the routine still never resumes.
    if (alive.Get() != nullptr) {
        object->SetActive(true);
        runner->SetEnabled(true);
    }
    Frames(5);
    EXPECT_EQ(log, (Log{"parent-begin@0", "child-begin@0", "child-end@1", "parent-after-child@1"}));
    EXPECT_FALSE(engine.routines().IsRunning(handle));
    EXPECT_EQ(engine.routines().routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RoutineStopTest,
    ::testing::Values(
        StopCase{"ByHandle", [](GameObject*, Runner* r, RoutineHandle h) { r->StopRoutine(h); }},
        StopCase{"All", [](GameObject*, Runner* r, RoutineHandle) { r->StopAllRoutines(); }},
        StopCase{"OwnerDisabled", [](GameObject*, Runner* r, RoutineHandle) { r->SetEnabled(false); }},
        StopCase{"ObjectSwitchedOff", [](GameObject* o, Runner*, RoutineHandle) { o->SetActive(false); }},
        StopCase{"ParentSwitchedOff",
                 [](GameObject* o, Runner*, RoutineHandle) {
                     GameObject* holder = o->scene()->CreateObject("Holder");
                     o->SetParent(holder);
                     holder->SetActive(false);
                 }},
        // A scene load between frames destroys at once.
        StopCase{"OwnerDestroyed",
                 [](GameObject*, Runner*, RoutineHandle) { SceneManager::LoadScene(nullptr); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    auto body = [](Runner* r, RoutineHandle* h) -> Routine {
        // This wait lets StartRoutine return and fill self before *h is read.
        co_await NextFrame{};
        r->StopRoutine(*h);
        r->Mark("after-stop");  // the current step finishes
        co_await NextFrame{};
        r->Mark("never");
    };
    self = runner->StartRoutine(body(runner, &self));
    Frames(3);
    EXPECT_EQ(log, (Log{"after-stop@1"}));
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnerDoesNotResume) {
    auto body = [](Runner* r) -> Routine {
        co_await NextFrame{};
        r->gameObject()->SetActive(false);
        co_await NextFrame{};
        r->Mark("never");
    };
    runner->StartRoutine(body(runner));
    Frames(3);
    // Switching the object back on must not revive the routine dropped at its second wait.
    object->SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StartRoutineOnInactiveBehaviourIsRefused) {
    runner->SetEnabled(false);
    // The refused start returns an empty handle, and the routine is not kept for when the
    // behaviour is enabled again.
    RoutineHandle h = runner->StartRoutine(runner->Frames(1));
    EXPECT_FALSE(h);
    runner->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, CallLaterRunsOnGameTimeAndCancelsByName) {
    // Due at frames 30, 15 and 45. The cancel after frame 20 finds only the last one, and the run
    // goes on to frame 60 to show it stays silent.
    runner->CallLater("a", 0.5f, [this] { runner->Mark("a"); });
    runner->CallLater("b", 0.25f, [this] { runner->Mark("b"); });
    runner->CallLater("b", 0.75f, [this] { runner->Mark("b2"); });
    EXPECT_TRUE(runner->IsCallPending("b"));
    Frames(20);
    runner->CancelCall("b");  // the second "b" is cancelled, the first already ran
    EXPECT_FALSE(runner->IsCallPending("b"));
    Frames(40);
    EXPECT_EQ(log, (Log{"b@15", "a@30"}));
}

TEST_F(RoutineTest, CallLaterRunsWhileDisabledAndDiesWithOwner) {
    runner->CallLater("x", 0.1f, [this] { runner->Mark("x"); });
    // Unlike a routine, a pending call survives the disabling: 0.1 s is 6 frames.
    runner->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(log, (Log{"x@6"}));
    bool ran = false;
    // Writes to a local flag and not through the runner, which is gone by the time the call would
    // be due.
    runner->CallLater("y", 0.1f, [&ran] { ran = true; });
    Destroy(object);
    Frames(10);
    EXPECT_FALSE(ran);
}

}  // namespace
