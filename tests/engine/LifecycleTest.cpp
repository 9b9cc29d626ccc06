/*
 * Checks when the engine makes its calls to behaviours, by attaching recorders to scene objects,
 * driving frames by hand and comparing the log they leave. The tests share one pattern: build
 * objects, often clear the log to drop the set-up calls, make one change, run a frame if the
 * effect waits for it, then compare. Most comparisons are of whole logs, so an extra, missing or
 * reordered call fails the test. Where only some calls matter, the recorder is narrowed beforehand
 * or the log is filtered afterwards.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/FrameHooks.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using enginetest::Filter;
using enginetest::Log;
using enginetest::Recorder;

namespace {

// Members are destroyed in reverse order of declaration, so the engine goes first and its
// recorders can still write through their pointer to the log. Swapping the two members would leave
// them writing to a dead vector.
class LifecycleTest : public ::testing::Test {
protected:
    Log log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    Scene& scene() { return engine.scene(); }
};

// Awake and OnEnable are expected before any frame runs. The second frame shows that Start is not
// repeated while the per-frame calls are.
TEST_F(LifecycleTest, AwakeAndOnEnableRunAtAddStartRunsBeforeFirstUpdate) {
    GameObject* o = scene().CreateObject("A");
    o->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
                        "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// The component is added to an object that is already off, so even Awake waits, and a whole frame
// passes without a call.
TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* o = scene().CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&log, "a");
    engine.Frame();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    // The filter keeps the two entries already logged and drops later calls other than Start.
    // After two frames the last entry is therefore Start, and the count of one shows it did not
    // come again.
    r->Only("Start");
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(log.back(), "a:Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
}

// The object is off while the component is added and disabled, so that Awake has not run yet when
// the enabled flag changes. Awake then depends on the object being active, while OnEnable, Start
// and the per-frame calls also need the behaviour enabled.
TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* o = scene().CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&log, "a");
    r->SetEnabled(false);
    o->SetActive(true);
    engine.Frame();
    EXPECT_EQ(log, (Log{"a:Awake"}));
    r->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(Filter(log, {"OnEnable", "Start", "Update"}), (Log{"a:OnEnable", "a:Start", "a:Update"}));
}

// Calls follow the effective state, which is an object's own flag combined with those of its
// ancestors. Each step changes one flag and checks that only objects whose effective state changed
// are called, parent before child.
TEST_F(LifecycleTest, ActivationCascadeCallsOnEnableAndOnDisableOncePerChange) {
    GameObject* root = scene().CreateObject("Root");
    GameObject* child = root->CreateChild("Child");
    GameObject* grandchild = child->CreateChild("Grandchild");
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    grandchild->AddComponent<Recorder>(&log, "grand");
    log.clear();

    child->SetActive(false);
    EXPECT_EQ(log, (Log{"child:OnDisable", "grand:OnDisable"}));
    log.clear();
    root->SetActive(false);  // child already off: only root changes
    EXPECT_EQ(log, (Log{"root:OnDisable"}));
    log.clear();
    grandchild->SetActive(false);  // effective state unchanged: no calls
    child->SetActive(true);        // still under a switched-off root
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The grandchild was switched off by its own flag above, so switching the root on reaches the
    // child and stops there.
    root->SetActive(true);
    EXPECT_EQ(log, (Log{"root:OnEnable", "child:OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    log.clear();
    root->SetActive(true);  // no change
    EXPECT_TRUE(log.empty());
}

// The object's own flag is not touched here. Moving it under a switched-off parent changes its
// effective state and so brings OnDisable, and moving it back to the top level brings OnEnable.
TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = scene().CreateObject("Off");
    off->SetActive(false);
    GameObject* o = scene().CreateObject("O");
    o->AddComponent<Recorder>(&log, "o");
    log.clear();
    ASSERT_TRUE(o->SetParent(off));
    EXPECT_EQ(log, (Log{"o:OnDisable"}));
    EXPECT_FALSE(o->activeInHierarchy());
    ASSERT_TRUE(o->SetParent(nullptr));
    EXPECT_EQ(log, (Log{"o:OnDisable", "o:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    // Destroys its victim from inside Update and logs at once whether the object is still readable
    // and marked. It clears the pointer afterwards, because the victim is gone by the next frame.
    struct Killer : Cloneable<Killer, Behaviour> {
        GameObject* victim = nullptr;
        Log* log = nullptr;
        void Update() override {
            if (victim != nullptr) {
                Destroy(victim);
                // Still there for the rest of the frame.
                log->push_back(victim->name() + (victim->IsDestroying() ? " destroying" : " alive"));
                victim = nullptr;
            }
        }
    };
    GameObject* victim = scene().CreateObject("Victim");
    GameObject* child = victim->CreateChild("Child");
    // The victim logs LateUpdate only, as proof that it still gets the rest of its last frame. The
    // child logs everything, as it shows the teardown calls.
    victim->AddComponent<Recorder>(&log, "victim")->Only("LateUpdate");
    child->AddComponent<Recorder>(&log, "child");
    ObjectHandle<GameObject> victimHandle(victim);
    ObjectHandle<GameObject> childHandle(child);
    GameObject* killerObject = scene().CreateObject("Killer");
    auto* killer = killerObject->AddComponent<Killer>();
    killer->log = &log;
    engine.Frame();  // starts everything
    log.clear();
    // Set only after a first frame has passed, so the destruction happens in a frame where the
    // other behaviours have already started.
    killer->victim = victim;
    engine.Frame();
    EXPECT_NE(std::find(log.begin(), log.end(), "Victim destroying"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "victim:LateUpdate"), log.end());
    auto late = std::find(log.begin(), log.end(), "victim:LateUpdate");
    auto disable = std::find(log.begin(), log.end(), "child:OnDisable");
    auto destroy = std::find(log.begin(), log.end(), "child:OnDestroy");
    // Positions in the log give the order: the victim's LateUpdate, then the child's OnDisable,
    // then its OnDestroy. The child was never destroyed by name, so these calls come from its
    // parent's destruction.
    EXPECT_LT(late, disable);
    EXPECT_LT(disable, destroy);
    EXPECT_EQ(victimHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_EQ(scene().rootCount(), 1);
}

// While A is being torn down, its OnDestroy asks for B's destruction and once more for its own.
// One Frame call must deal with all of it: both roots are gone afterwards, and B's OnDestroy is
// the last entry.
TEST_F(LifecycleTest, DestroyAskedTwiceOrFromOnDestroyIsSafe) {
    struct Chain : Cloneable<Chain, Behaviour> {
        GameObject* next = nullptr;
        void OnDestroy() override {
            Destroy(next);
            Destroy(gameObject());
        }
    };
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Recorder>(&log, "b");
    Destroy(a);
    Destroy(a);
    engine.Frame();
    EXPECT_EQ(scene().rootCount(), 0);
    EXPECT_EQ(log.back(), "b:OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadRoots) {
    GameObject* keep = scene().CreateObject("Keep");
    keep->AddComponent<Recorder>(&log, "keep");
    GameObject* drop = scene().CreateObject("Drop");
    drop->AddComponent<Recorder>(&log, "drop");
    SceneManager::DontDestroyOnLoad(keep);
    log.clear();
    // Asked for outside a frame, the load is done before the call returns, which is why the log
    // can be checked straight away. The old objects are torn down before the builder creates new
    // ones, and the kept root gets no call at all.
    SceneManager::LoadScene([&](Scene& s) { s.CreateObject("New")->AddComponent<Recorder>(&log, "new"); });
    EXPECT_EQ(log, (Log{"drop:OnDisable", "drop:OnDestroy", "new:Awake", "new:OnEnable"}));
    ASSERT_EQ(scene().rootCount(), 2);
    EXPECT_EQ(scene().GetRoot(0)->name(), "Keep");
    EXPECT_EQ(scene().GetRoot(1)->name(), "New");
}

// A behaviour's first Update comes in the same frame as its Start, so the load is asked for and
// carried out within the first Frame call. The new scene has no Loader, so the second frame asks
// for nothing and one root remains.
TEST_F(LifecycleTest, SceneLoadAskedDuringFrameHappensAtEndOfFrame) {
    struct Loader : Cloneable<Loader, Behaviour> {
        void Update() override {
            // The builder captures nothing, as it runs only after this Update has returned.
            SceneManager::LoadScene([](Scene& s) { s.CreateObject("Next"); });
            // The old scene stays until the end of the frame.
            stillThere = SceneManager::Find("Loader") != nullptr;
        }
        bool stillThere = false;
    };
    auto* loader = scene().CreateObject("Loader")->AddComponent<Loader>();
    engine.Frame();  // Start
    engine.Frame();  // Update asks for the load
    (void)loader;    // destroyed by the load
    ASSERT_EQ(scene().rootCount(), 1);
    EXPECT_EQ(scene().GetRoot(0)->name(), "Next");
}

// The second recorder is added to a switched-off object and never wakes, so it must hear neither
// pause nor quit. Both calls arrive without a frame being run, and a repeated Quit is not passed
// on again.
TEST_F(LifecycleTest, PauseAndQuitReachAwakeBehavioursOnActiveObjects) {
    scene().CreateObject("On")->AddComponent<Recorder>(&log, "on");
    GameObject* off = scene().CreateObject("Off");
    off->SetActive(false);
    off->AddComponent<Recorder>(&log, "off");
    log.clear();
    engine.Pause(true);
    engine.Pause(true);  // no change, no call
    engine.Pause(false);
    EXPECT_FALSE(engine.QuitRequested());
    engine.Quit();
    engine.Quit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(log, (Log{"on:Pause", "on:Resume", "on:Quit"}));
}

TEST_F(LifecycleTest, EngineShutdownDestroysEverythingWithCalls) {
    auto local = std::make_unique<Engine>();
    // Goes through the local engine, because the fixture's scene() would put the object into the
    // other one.
    local->scene().CreateObject("A")->AddComponent<Recorder>(&log, "a");
    log.clear();
    local.reset();
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
    // Creating and destroying a second engine must leave the fixture's engine as the current one.
    EXPECT_EQ(Engine::Current(), &engine);
}

// Records each step of the frame from a single behaviour and the hooks.
TEST_F(LifecycleTest, FrameRunsItsStepsInOrder) {
    struct Hooks : InputSource, Presenter {
        Log* log;
        explicit Hooks(Log* l) : log(l) {}
        // The first poll reports frame 0 and the next one 1, so the count moves on only after
        // input has been read.
        void Poll(Engine& e) override { log->push_back("input t=" + std::to_string(e.time().frameCount)); }
        void Present(Engine&) override { log->push_back("draw"); }
    } hooks(&log);
    struct Stepper : Cloneable<Stepper, Recorder> {
        using Cloneable::Cloneable;
        // Waits before it writes, so its first entry falls in the second frame, between Update and
        // the tween.
        Routine Body() {
            for (;;) {
                co_await NextFrame{};
                Write("routine");
            }
        }
        void Start() override {
            Write("Start");
            StartRoutine(Body());
            Tweens::To([this](float) { Write("tween"); }, 0.0f, 1.0f, 100.0f).SetTarget(gameObject());
        }
        void OnDestroy() override { Write("OnDestroy"); }
    };
    engine.SetInputSource(&hooks);
    engine.SetPresenter(&hooks);
    GameObject* o = scene().CreateObject("O");
    o->AddComponent<Stepper>(&log, "s");
    log.clear();
    engine.Frame();
    EXPECT_EQ(log,
              (Log{"input t=0", "s:Start", "s:FixedUpdate", "s:Update", "s:tween", "s:LateUpdate", "draw"}));
    log.clear();
    // Destroyed before the frame begins, the object still goes through all of that frame's steps.
    // Its OnDisable and OnDestroy come after LateUpdate but before drawing.
    Destroy(o);
    engine.Frame();
    EXPECT_EQ(log, (Log{"input t=1", "s:FixedUpdate", "s:Update", "s:routine", "s:tween", "s:LateUpdate",
                        "s:OnDisable", "s:OnDestroy", "draw"}));
    // The hooks are local to this test while the engine lives on in the fixture, so the engine
    // must let go of them before they go out of scope.
    engine.SetInputSource(nullptr);
    engine.SetPresenter(nullptr);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    struct Spawner : Cloneable<Spawner, Behaviour> {
        Log* log = nullptr;
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                gameObject()->AddComponent<Recorder>(log, "late");
            }
        }
    };
    GameObject* o = scene().CreateObject("O");
    o->AddComponent<Spawner>()->log = &log;
    engine.Frame();
    // The new behaviour gets neither Start nor Update in the frame that adds it, although it was
    // added during the Update step.
    EXPECT_EQ(Filter(log, {"Start", "Update"}), Log{});
    engine.Frame();
    EXPECT_EQ(Filter(log, {"Start", "Update"}), (Log{"late:Start", "late:Update"}));
}

TEST_F(LifecycleTest, BehavioursWithSomePerFrameCallsGetThoseEveryFrameInOrder) {
    // The walks pass by a behaviour once its default of a call has run; the calls it has of its own
    // keep coming every frame, in the registry's order, through a switch-off and in a copy.
    struct OnlyUpdate : Cloneable<OnlyUpdate, Behaviour> {
        Log* log = nullptr;
        void Update() override { log->push_back("u:Update"); }
    };
    struct OnlyLate : Cloneable<OnlyLate, Behaviour> {
        Log* log = nullptr;
        void LateUpdate() override { log->push_back("l:LateUpdate"); }
    };
    GameObject* a = scene().CreateObject("A");
    auto* u = a->AddComponent<OnlyUpdate>();
    u->log = &log;
    scene().CreateObject("B")->AddComponent<OnlyLate>()->log = &log;
    scene().CreateObject("C")->AddComponent<Recorder>(&log, "r");
    // Each step runs over all behaviours before the next step begins, and within a step they go in
    // the order they were added.
    const Log frame{"r:FixedUpdate", "u:Update", "r:Update", "l:LateUpdate", "r:LateUpdate"};
    const std::vector<std::string> perFrame{"FixedUpdate", "Update", "LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        log.clear();
        engine.Frame();
        EXPECT_EQ(Filter(log, perFrame), frame) << "frame " << i;
    }
    u->SetEnabled(false);
    log.clear();
    engine.Frame();
    EXPECT_EQ(Filter(log, perFrame), (Log{"r:FixedUpdate", "r:Update", "l:LateUpdate", "r:LateUpdate"}));
    u->SetEnabled(true);
    // The original keeps its place ahead of the recorder after being switched off and on, and the
    // copy comes after it. The copy's entries also show that the log pointer was copied along.
    Instantiate(*a);
    for (int i = 0; i < 2; ++i) {
        log.clear();
        engine.Frame();
        EXPECT_EQ(Filter(log, perFrame),
                  (Log{"r:FixedUpdate", "u:Update", "r:Update", "u:Update", "l:LateUpdate", "r:LateUpdate"}))
            << "frame " << i;
    }
}

}  // namespace
