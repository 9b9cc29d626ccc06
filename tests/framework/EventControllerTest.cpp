/*
 * Checks how a dispatcher gathers controllers from its own tree and from a persistent container,
 * then passes lifecycle hooks and events on to them. Recorder doubles write what they receive into
 * one shared journal, so the expectations are about order as much as delivery. The dispatcher
 * builds its tables while it is being added, so the tests add recorders and set their active state
 * first and the EventController last. Locate and Awake can therefore be in the journal before any
 * frame runs, while Start and the updates need Frames(). Clearing the journal separates this setup
 * from the calls under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/SceneManager.h"
#include "framework/ConsentController.h"
#include "framework/EventController.h"
#include "framework/EventList.h"
#include "framework/StaticObjectsContainer.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace framework_test {
namespace {

using Orlix::EventController;
using Orlix::StaticObjectsContainer;
using Strings = std::vector<std::string>;

// Holds the completion action until the test settles consent.
class ConsentDouble final : public engine::Cloneable<ConsentDouble, ConsentController> {
public:
    ConsentDouble() = default;
    ConsentDouble(const ConsentDouble& other) = default;
    void StartGetConsent(const ServicesConfig*, std::function<void()> onGetDone) override {
        ++calls;
        // Stored before it may be called, so the test can also call it later, or a second time.
        done = std::move(onGetDone);
        if (settleAtOnce) {
            done();
        }
    }
    int calls = 0;
    // When true, the answer arrives while the dispatcher is still inside its request. It has to be
    // set before the dispatcher is added, because the request is made at that point.
    bool settleAtOnce = false;
    std::function<void()> done;
};

// Adds a persistent container to the shared fixture. Tests that use it call AddContainer() before
// adding the dispatcher, so the container's controllers are there when the tables are built.
class EventControllerTest : public FrameworkTest {
protected:
    // A persistent container root "Static" whose controller root is its child "Statics".
    engine::GameObject* AddContainer() {
        engine::GameObject* root = scene().CreateObject("Static");
        engine::GameObject* statics = root->CreateChild("Statics");
        // The container sits on the outer object but points at the child, so controllers have to
        // be added under the returned object to be found.
        root->AddComponent<StaticObjectsContainer>()->staticControllersParent = statics;
        return statics;
    }
};

// The walk takes each direct child followed by that child's own children, and goes no deeper. An
// inactive child is left out itself, yet its active children still join.
TEST_F(EventControllerTest, WalksOwnTreeChildThenGrandchildrenWithoutContainer) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* a = AddRecorder(root, "A");
    AddRecorder(a->gameObject(), "A1");
    Recorder* a2 = AddRecorder(a->gameObject(), "A2");
    // Three levels below the dispatcher, so it must not appear in any of the lists.
    AddRecorder(a2->gameObject(), "TooDeep");
    Recorder* b = AddRecorder(root, "B");
    AddRecorder(b->gameObject(), "B1");
    b->gameObject()->SetActive(false);  // its child is still visited
    auto* dispatcher = root->AddComponent<EventController>();

    // Read before any frame has run: Locate and Awake are called while the dispatcher is being
    // added, Start and Update on the first frame.
    EXPECT_EQ(TagsOf("Locate"), (Strings{"A", "A1", "A2", "B1"}));
    EXPECT_EQ(TagsOf("Awake"), (Strings{"A", "A1", "A2", "B1"}));
    EXPECT_EQ(EventController::Instance(), dispatcher);
    EXPECT_EQ(Controllers::Get<EventController>(), dispatcher);
    Frames(1);
    EXPECT_EQ(TagsOf("Start"), (Strings{"A", "A1", "A2", "B1"}));
    EXPECT_EQ(TagsOf("Update"), (Strings{"A", "A1", "A2", "B1"}));
}

TEST_F(EventControllerTest, PersistentRootIsWalkedBeforeTheDispatchersOwn) {
    engine::GameObject* statics = AddContainer();
    Recorder* s1 = AddRecorder(statics, "S1");
    AddRecorder(s1->gameObject(), "S1a");
    AddRecorder(statics, "S2");
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    AddRecorder(root, "A");
    root->AddComponent<EventController>();

    EXPECT_EQ(TagsOf("Awake"), (Strings{"S1", "S1a", "S2", "A"}));
    ASSERT_NE(EventController::StaticObjects(), nullptr);
    EventController::RaiseEvent(EventList::NONE, EventParam());
    // Events follow the same order as the hooks: the container's tree first, then the
    // dispatcher's.
    EXPECT_EQ(TagsOf("NONE"), (Strings{"S1", "S1a", "S2", "A"}));
}

TEST_F(EventControllerTest, EveryLifecyclePhaseFansOutInTableOrder) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    AddRecorder(root, "A");
    AddRecorder(root, "B");
    root->AddComponent<EventController>();
    Frames(1);
    // The first frame also carried Start. After clearing, one more frame leaves one entry per
    // controller for each update phase.
    journal.clear();
    Frames(1);
    // Both calls reach the same hook with a different flag, and the recorder writes them as Pause
    // and Resume.
    m_Engine->Pause(true);
    m_Engine->Pause(false);
    m_Engine->Quit();
    EXPECT_EQ(TagsOf("FixedUpdate"), (Strings{"A", "B"}));
    EXPECT_EQ(TagsOf("Update"), (Strings{"A", "B"}));
    EXPECT_EQ(TagsOf("LateUpdate"), (Strings{"A", "B"}));
    EXPECT_EQ(TagsOf("Pause"), (Strings{"A", "B"}));
    EXPECT_EQ(TagsOf("Resume"), (Strings{"A", "B"}));
    EXPECT_EQ(TagsOf("Quit"), (Strings{"A", "B"}));
}

TEST_F(EventControllerTest, ControllerOffWhenTablesAreBuiltNeverJoins) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    AddRecorder(root, "A");
    Recorder* late = AddRecorder(root, "Late");
    // It is switched off before the dispatcher is added and on again afterwards. Membership is
    // settled when the tables are built, so switching it on later does not bring it in.
    late->gameObject()->SetActive(false);
    root->AddComponent<EventController>();
    late->gameObject()->SetActive(true);
    Frames(2);
    EventController::RaiseEvent(EventList::NONE, EventParam());

    EXPECT_EQ(TagsOf("Locate"), (Strings{"A"}));
    EXPECT_EQ(TagsOf("Start"), (Strings{"A"}));
    // One entry for each of the two frames, all from A.
    EXPECT_EQ(TagsOf("Update"), (Strings{"A", "A"}));
    EXPECT_EQ(TagsOf("NONE"), (Strings{"A"}));
}

TEST_F(EventControllerTest, ControllerSwitchedOffLaterMissesCallsAndComesBack) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* a = AddRecorder(root, "A");
    root->AddComponent<EventController>();
    Frames(1);
    journal.clear();

    // Here the controller is already in the tables, and being off suspends its calls instead of
    // removing it. Neither hooks nor events reach it until it is active again, and what it missed
    // is not delivered later.
    a->gameObject()->SetActive(false);
    Frames(1);
    EventController::RaiseEvent("GamePlay.OFF", EventParam());
    EXPECT_TRUE(journal.empty());

    a->gameObject()->SetActive(true);
    Frames(1);
    EventController::RaiseEvent("GamePlay.ON", EventParam());
    // This also fixes the order within a frame: FixedUpdate, Update, LateUpdate. The event comes
    // last because it is raised after the frame.
    EXPECT_EQ(journal, (Strings{"A:FixedUpdate", "A:Update", "A:LateUpdate", "A:GamePlay.ON"}));
}

TEST_F(EventControllerTest, EventRaisedInsideAHandlerReachesEveryoneBeforeTheOuterOneContinues) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* x = AddRecorder(root, "X");
    AddRecorder(root, "Y");
    AddRecorder(root, "Z");
    x->onEvent = [](const std::string& name, const EventParam&) {
        // The handler answers Test.A alone. X also receives Test.B, so reacting to every name
        // would raise events without end.
        if (name == "Test.A") {
            EventController::RaiseEvent("Test.B", EventParam());
        }
    };
    root->AddComponent<EventController>();
    // Adding the dispatcher already wrote Locate and Awake lines, which would break the exact
    // comparison below.
    journal.clear();

    EventController::RaiseEvent("Test.A", EventParam());
    // X gets Test.A and raises Test.B from its handler. That event runs through X, Y and Z before
    // RaiseEvent returns, and then Y and Z get Test.A.
    EXPECT_EQ(journal, (Strings{"X:Test.A", "X:Test.B", "Y:Test.B", "Z:Test.B", "Y:Test.A", "Z:Test.A"}));
}

TEST_F(EventControllerTest, EachListenerGetsItsOwnCopyOfTheRecord) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* first = AddRecorder(root, "First");
    Recorder* second = AddRecorder(root, "Second");
    std::int64_t seen = 0;
    first->onEvent = [](const std::string&, const EventParam& param) {
        // The recorder takes its parameter by value and hands it on as a const reference. The cast
        // therefore writes to a copy, and the 999 must not reach the second listener.
        const_cast<EventParam&>(param).p0 = std::int64_t{999};
    };
    second->onEvent = [&seen](const std::string&, const EventParam& param) {
        if (const auto* gold = EventParam::As<std::int64_t>(param.p0)) {
            seen = *gold;
        }
    };
    root->AddComponent<EventController>();

    EventController::RaiseEvent(EventList::GamePlay::ADD_MONEY, EventParam({}, std::int64_t{50}));
    // Still 50, the amount raised. A value of 0 would mean the second listener found no 64-bit
    // integer in p0.
    EXPECT_EQ(seen, 50);
}

TEST_F(EventControllerTest, ConsentHoldsEveryHookUntilItIsSettled) {
    scene().CreateObject("Consent")->AddComponent<ConsentDouble>();
    // The consent object was the first one created in this scene, so it is root 0.
    auto* consent = scene().GetRoot(0)->GetComponent<ConsentDouble>();
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    AddRecorder(root, "A");
    AddRecorder(root, "B");
    root->AddComponent<EventController>();

    EXPECT_EQ(consent->calls, 1);
    // While the answer is pending the dispatcher's whole object is switched off, so its
    // controllers are not active either.
    EXPECT_FALSE(root->activeSelf());
    EventController::RaiseEvent(EventList::NONE, EventParam());
    Frames(3);
    // Locate alone ran before the request was settled. The raised event and three frames added
    // nothing, and the event is not kept for later.
    EXPECT_EQ(journal, (Strings{"A:Locate", "B:Locate"}));

    consent->done();
    consent->done();  // a second report changes nothing
    EXPECT_TRUE(root->activeSelf());
    Frames(1);
    // Six entries are required before the iterators below are formed, since a shorter journal
    // would put them past its end.
    ASSERT_GE(journal.size(), 6u);
    // Entries 0 and 1 are the Locate lines. Entries 2 to 5 show Awake finishing for both
    // controllers before the first Start.
    EXPECT_EQ(Strings(journal.begin() + 2, journal.begin() + 6),
              (Strings{"A:Awake", "B:Awake", "A:Start", "B:Start"}));
    // One Awake per controller, although consent was reported twice.
    EXPECT_EQ(TagsOf("Awake").size(), 2u);
}

TEST_F(EventControllerTest, ConsentSettledDuringTheRequestStartsTheGameAsUsual) {
    // The flag is set between adding the consent object and adding the dispatcher, so the
    // completion action runs inside StartGetConsent itself.
    scene().CreateObject("Consent")->AddComponent<ConsentDouble>()->settleAtOnce = true;
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    AddRecorder(root, "A");
    auto* dispatcher = root->AddComponent<EventController>();
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_TRUE(dispatcher->IsRunning());
    Frames(1);
    // The complete life of a controller up to its first frame, in the same order as when no
    // consent object exists.
    EXPECT_EQ(journal,
              (Strings{"A:Locate", "A:Awake", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(EventControllerTest, NewScenesDispatcherReplacesTheOldOneAndTheFirstContainerSurvives) {
    engine::GameObject* statics = AddContainer();
    AddRecorder(statics, "S");
    engine::GameObject* root1 = scene().CreateObject("Dispatcher1");
    AddRecorder(root1, "A");
    auto* first = root1->AddComponent<EventController>();
    // The flag marks the dispatcher as persistent, and the next call carries its object over the
    // scene load. It is therefore still alive when the new scene brings its own.
    first->m_IsDontDestroy = true;
    engine::SceneManager::DontDestroyOnLoad(root1);
    Frames(1);
    StaticObjectsContainer* kept = EventController::StaticObjects();
    ASSERT_NE(kept, nullptr);
    // A handle reads as null once its object is destroyed, where a raw pointer would be left
    // dangling.
    engine::ObjectHandle<engine::GameObject> oldDispatcher(root1);
    // From here on the journal holds only what happens during and after the load.
    journal.clear();

    engine::ObjectHandle<engine::GameObject> secondContainer;
    m_Engine->sceneManager().Load([&](engine::Scene& s) {
        engine::GameObject* copy = s.CreateObject("Static copy");
        // A second container arriving while the first lives is destroyed, and the first stays in
        // use. The handle taken next lets the test see that.
        copy->AddComponent<StaticObjectsContainer>();
        secondContainer = copy;
        engine::GameObject* root2 = s.CreateObject("Dispatcher2");
        AddRecorder(root2, "B");
        root2->AddComponent<EventController>();
    });
    Frames(1);

    EXPECT_EQ(oldDispatcher.Get(), nullptr);
    EXPECT_EQ(secondContainer.Get(), nullptr);
    EXPECT_EQ(EventController::StaticObjects(), kept);
    ASSERT_NE(EventController::Instance(), nullptr);
    EXPECT_EQ(EventController::Instance()->gameObject()->name(), "Dispatcher2");
    // The persistent controllers are registered and awakened again by the new dispatcher.
    EXPECT_EQ(TagsOf("Awake"), (Strings{"S", "B"}));
    // S starts again along with B. A is missing because it belonged to the replaced dispatcher.
    EXPECT_EQ(TagsOf("Start"), (Strings{"S", "B"}));
}

TEST_F(EventControllerTest, MoreThanOneNewDispatcherIsAnErrorAndNothingRuns) {
    testing_support::LogCapture log;
    // A copied tree enters the scene whole, so both dispatchers exist when the first one awakes.
    engine::GameObject tmpl("Pair");
    for (const char* name : {"D1", "D2"}) {
        engine::GameObject* root = tmpl.CreateChild(name);
        AddRecorder(root, std::string(name) + "c");
        // The template is outside the scene, so adding the dispatchers here starts nothing. That
        // happens when the copy enters the scene.
        root->AddComponent<EventController>();
    }
    engine::Instantiate(tmpl);
    Frames(1);

    // With two candidates neither becomes the instance, so not even Locate reaches their
    // controllers.
    EXPECT_EQ(EventController::Instance(), nullptr);
    EXPECT_TRUE(journal.empty());
    const auto errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "More than 1 EventController on Scene");
}

TEST_F(EventControllerTest, DelayedEventArrivesOnALaterFrameAfterTheGameTimeDelay) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* a = AddRecorder(root, "A");
    // Silences the update lines so that the journal holds just the delayed events.
    a->logUpdates = false;
    root->AddComponent<EventController>();
    Frames(1);
    journal.clear();

    // Even a delay of zero does not deliver within the call, and the event waits for a following
    // frame.
    EventController::RaiseEventDelay(0.0f, "Test.NOW", EventParam());
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A:Test.NOW"}));

    journal.clear();
    // At 60 frames a second 0.1 s is 6 frames. The checks after 5 and after 7 leave a frame on
    // either side for rounding.
    EventController::RaiseEventDelay(0.1f, "Test.LATER", EventParam());
    Frames(5);  // 5/60 s of game time: not yet
    EXPECT_TRUE(journal.empty());
    Frames(2);
    EXPECT_EQ(journal, (Strings{"A:Test.LATER"}));
}

TEST_F(EventControllerTest, DelayedEventDiesWithTheDispatcherThatCarriedIt) {
    engine::GameObject* statics = AddContainer();
    // S lives in the persistent container and survives the load, so a delivered event would have a
    // listener to record it.
    Recorder* s = AddRecorder(statics, "S");
    s->logUpdates = false;
    engine::GameObject* root1 = scene().CreateObject("Dispatcher1");
    root1->AddComponent<EventController>()->m_IsDontDestroy = true;
    engine::SceneManager::DontDestroyOnLoad(root1);
    Frames(1);

    EventController::RaiseEventDelay(0.2f, "Test.DROPPED", EventParam());
    m_Engine->sceneManager().Load(
        [](engine::Scene& sc) { sc.CreateObject("Dispatcher2")->AddComponent<EventController>(); });
    // Half a second of game time, well past the 0.2 s delay.
    Frames(30);
    EXPECT_TRUE(TagsOf("Test.DROPPED").empty());
}

TEST_F(EventControllerTest, NothingIsDeliveredWithoutADispatcher) {
    // Both calls have to return quietly without a dispatcher, and the frames give the delayed one
    // a chance to go wrong.
    EventController::RaiseEvent(EventList::NONE, EventParam());
    EventController::RaiseEventDelay(0.0f, EventList::NONE, EventParam());
    Frames(2);
    EXPECT_EQ(EventController::Instance(), nullptr);
}

TEST_F(EventControllerTest, DestroyedControllerIsSkippedNotCalled) {
    engine::GameObject* root = scene().CreateObject("Dispatcher");
    Recorder* a = AddRecorder(root, "A");
    AddRecorder(root, "B");
    root->AddComponent<EventController>();
    // Destroyed after it entered the tables. The frame completes the destruction, and the event
    // must then pass over its entry and still reach B.
    engine::Destroy(a->gameObject());
    Frames(1);
    journal.clear();
    EventController::RaiseEvent("Test.X", EventParam());
    EXPECT_EQ(journal, (Strings{"B:Test.X"}));
}

}  // namespace
}  // namespace framework_test
