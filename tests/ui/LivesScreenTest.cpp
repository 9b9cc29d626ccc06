/*
 * Runs the lives countdown, the lives bar and the lives popup on a pinned clock and checks the
 * stock, the texts, the visible groups and the raised events. Build() has to come first in a test:
 * it sets up the scene and a fresh life record, after which the test writes the stock and the due
 * time straight into that record. Tick() then moves the clock and raises a single one-second
 * event, so an hour can pass in one step. The expected numbers come from the fake host's settings,
 * such as a stock of 5 and a period of 600 seconds.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventList.h"
#include "platform/DateTime.h"
#include "player/PlayerSecret.h"
#include "tests/player/ControllerScene.h"
#include "tests/player/FakePlayerSecretHost.h"
#include "ui/CountdownController.h"
#include "ui/LiveBarUI.h"
#include "ui/PopupLive.h"
#include "ui/UIGroup.h"

using namespace Orlix;

using platform::DateTime;

namespace {

// Listens to the bus and keeps the names it saw.
class EventRecorder final : public engine::Cloneable<EventRecorder, Orlix::BaseController>,
                            public Orlix::IEventListener {
public:
    EventRecorder() = default;
    EventRecorder(const EventRecorder&) = default;
    void OnEventRaise(const std::string& gameEvent, EventParam) override { events.push_back(gameEvent); }
    std::vector<std::string> events;
};

// The lives screens under a UI group: the bar, and the popup (switched off) with its three groups.
// With widgets false the components exist but every widget field stays empty.
class LivesScreenTest : public ::testing::Test {
protected:
    // Without the UI, `bar` and `popup` stay null, so such a test may only use the record and the
    // countdown.
    void Build(bool widgets = true, bool withUi = true) {
        // Pinned before anything is created, so no component can see the real time and due times
        // compare exactly.
        platform::SetFixedNow(now);
        recorder = run.Add<EventRecorder>("Recorder");
        countdown = run.Add<Orlix::CountdownController>("Countdown");
        if (withUi) {
            engine::GameObject* ui = run.Scene().CreateObject("UI");
            ui->AddComponent<Orlix::UIGroup>();
            engine::GameObject* barObject = ui->CreateChild("LiveBar");
            bar = barObject->AddComponent<LiveBarUI>();
            engine::GameObject* popups = ui->CreateChild("GroupPopup");
            engine::GameObject* popupObject = popups->CreateChild("PopupLive");
            popupObject->SetActive(false);
            // Created after PopupLive, which therefore starts at sibling index 0; a later index of
            // 1 proves that Show() moved it.
            popups->CreateChild("OtherPopup");
            popup = popupObject->AddComponent<PopupLive>();
            if (widgets) {
                bar->txtLive = barObject->CreateChild("TxtLive")->AddComponent<engine::Text>();
                bar->txtCountdown = barObject->CreateChild("TxtCountdown")->AddComponent<engine::Text>();
                bar->infiniteIcon = barObject->CreateChild("InfiniteIcon");
                FillPopup(popupObject);
            }
        }
        auto& record = *Orlix::Pool::Get<Orlix::PlayerSecret>();
        // The life data is optional in the record, so it is created and initialised before Wake()
        // starts the components that work on it.
        record.liveData.emplace();
        record.liveData->Init();
        run.Wake();
    }

    void FillPopup(engine::GameObject* object) {
        popup->buttonClose = object->CreateChild("BtnClose")->AddComponent<engine::Button>();
        popup->restartGroup = object->CreateChild("RestartGroup");
        popup->btnRestart = popup->restartGroup->CreateChild("BtnRestart")->AddComponent<engine::Button>();
        popup->fullLiveGroup = object->CreateChild("FullLiveGroup");
        popup->btnOk = popup->fullLiveGroup->CreateChild("BtnOk")->AddComponent<engine::Button>();
        engine::GameObject* buy = object->CreateChild("BuyLiveGroup");
        popup->buyLiveGroup = buy;
        // Takes the first place in the group, so the close button has a sibling to get ahead of
        // when it moves here.
        buy->CreateChild("Frame");
        popup->txtBuyLiveTitle = buy->CreateChild("Title")->AddComponent<engine::Text>();
        popup->txtLive = buy->CreateChild("TxtLive")->AddComponent<engine::Text>();
        popup->infiniteIcon = buy->CreateChild("InfiniteIcon");
        popup->txtCountdown = buy->CreateChild("TxtCountdown")->AddComponent<engine::Text>();
        popup->txtDescription = buy->CreateChild("Description")->AddComponent<engine::Text>();
        popup->btnBuy = buy->CreateChild("BtnBuy")->AddComponent<engine::Button>();
        popup->btnBuyLiveOK = buy->CreateChild("BtnBuyOk")->AddComponent<engine::Button>();
        popup->txtCoin = buy->CreateChild("TxtCoin")->AddComponent<engine::Text>();
    }

    // Hands the clock back to real time, since the pinned value is process-wide and would leak
    // into the next test.
    ~LivesScreenTest() override { platform::SetFixedNow(std::nullopt); }

    // `seconds` is the size of the jump, not the number of events: Tick(600) raises one event, and
    // Tick(0) refreshes the texts with no time passing.
    void Tick(double seconds = 1.0) {
        now = now.AddSeconds(seconds);
        platform::SetFixedNow(now);
        ControllerScene::Raise(EventList::Service::COUNT_ONE_SEC);
    }
    LiveData& Lives() { return *Orlix::Pool::Get<Orlix::PlayerSecret>()->liveData; }
    // Gives one entry per occurrence, so the size of the result is the number of times the event
    // was raised since Build().
    std::vector<std::string> Seen(const std::string& name) const {
        std::vector<std::string> seen;
        for (const auto& e : recorder->events) {
            if (e == name) {
                seen.push_back(e);
            }
        }
        return seen;
    }

    DateTime now = *DateTime::FromCivil(2026, 3, 1, 20, 0, 0);
    FakePlayerSecretHost host;  // maxLive 5, countdownTime 600, infinite 3600, refill 300
    // Members are destroyed in reverse order, so the scene goes before the host declared above it.
    ControllerScene run;
    // These pointers refer to components owned by the scene and are null until Build() sets them.
    EventRecorder* recorder = nullptr;
    Orlix::CountdownController* countdown = nullptr;
    LiveBarUI* bar = nullptr;
    PopupLive* popup = nullptr;
};

}  // namespace

TEST_F(LivesScreenTest, EndedCountdownAddsALifeAndRestartsAFullPeriod) {
    Build();
    Lives().liveAmount = 2;
    Lives().countDownLive.timeDone = now.AddSeconds(1);
    Tick();
    EXPECT_EQ(Lives().liveAmount, 3);
    // `now` has already moved by the tick, so the new period runs from the moment the life was
    // added.
    EXPECT_EQ(Lives().countDownLive.timeDone, now.AddSeconds(600));
    EXPECT_EQ(bar->txtLive->text(), "3");
    EXPECT_EQ(bar->txtCountdown->text(), "10:00");
    EXPECT_EQ(popup->txtCountdown->text(), "10:00");
    Tick(61);
    EXPECT_EQ(Lives().liveAmount, 3);
    // 600 - 61 leaves 539 seconds, which is 8 minutes 59.
    EXPECT_EQ(bar->txtCountdown->text(), "08:59");
    EXPECT_EQ(popup->txtCountdown->text(), "08:59");
}

TEST_F(LivesScreenTest, TheLastLifeFillsTheStockAndTurnsAShowingPopupToItsFullFace) {
    Build();
    Lives().liveAmount = 4;
    // Four of five lives with 5 seconds to go: the tick of 4 leaves one second on the popup, and
    // the next one fills the stock.
    Lives().countDownLive.timeDone = now.AddSeconds(5);
    popup->Show(LivePopupShowType::Buy);
    EXPECT_EQ(popup->txtBuyLiveTitle->text(), "MORE LIVES!");
    Tick(4);
    EXPECT_EQ(popup->txtCountdown->text(), "00:01");
    Tick(1);
    EXPECT_EQ(Lives().liveAmount, 5);
    EXPECT_EQ(bar->txtCountdown->text(), "FULL");
    // The popup was opened as a refill offer and changes its group by itself, with no second
    // Show().
    EXPECT_TRUE(popup->fullLiveGroup->activeSelf());
    EXPECT_FALSE(popup->buyLiveGroup->activeSelf());
    EXPECT_TRUE(popup->IsShowing);

    // A full stock: the ticks change nothing.
    const DateTime due = Lives().countDownLive.timeDone;
    // Far longer than a period of 600, so a countdown that still ran would add a life or move the
    // due time.
    Tick(5000);
    EXPECT_EQ(Lives().liveAmount, 5);
    EXPECT_EQ(Lives().countDownLive.timeDone, due);
    EXPECT_EQ(bar->txtCountdown->text(), "FULL");
}

TEST_F(LivesScreenTest, InfiniteLivesCountDownAndEndWithTheFullFace) {
    Build();
    Lives().SetInfinite(true);
    bar->UpdateBar(Lives(), host.lives);
    EXPECT_TRUE(bar->infiniteIcon->activeSelf());
    EXPECT_FALSE(bar->txtLive->gameObject()->activeSelf());
    EXPECT_EQ(bar->txtCountdown->color(), host.lives.infiniteColor);
    popup->Show(LivePopupShowType::Buy);
    EXPECT_EQ(popup->txtDescription->text(), "Infinite in!");
    EXPECT_TRUE(popup->btnBuyLiveOK->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnBuy->gameObject()->activeSelf());

    // No time passes, so the full 3600 seconds are shown. The hours appear only from one hour up:
    // a second later the text is 59:59, without them.
    Tick(0);
    EXPECT_EQ(bar->txtCountdown->text(), "01:00:00");
    EXPECT_EQ(popup->txtCountdown->text(), "01:00:00");
    Tick(1);
    EXPECT_EQ(bar->txtCountdown->text(), "59:59");
    // 1 + 3598 = 3599 seconds have passed, one short of the end, so the lives must still be
    // infinite.
    Tick(3598);
    EXPECT_TRUE(Lives().isInfinite);
    // Emptied so that the exact comparison below sees just what the last tick raised.
    host.events.clear();
    Tick(1);
    EXPECT_FALSE(Lives().isInfinite);
    EXPECT_TRUE(popup->fullLiveGroup->activeSelf());
    EXPECT_EQ(host.events, std::vector<std::string>{EventList::GamePlay::ON_CHANGE_INFINITE_LIVE});
}

TEST_F(LivesScreenTest, TicksAdvanceTheLivesWithoutAnyScreen) {
    Build(/*widgets=*/false, /*withUi=*/false);
    Lives().liveAmount = 1;
    // Already due, so the tick one second later adds a life, and the tick of 600 completes the
    // next period.
    Lives().countDownLive.timeDone = now;
    Tick();
    EXPECT_EQ(Lives().liveAmount, 2);
    Tick(600);
    EXPECT_EQ(Lives().liveAmount, 3);
}

TEST_F(LivesScreenTest, ScreensWithoutWidgetsStillWork) {
    Build(/*widgets=*/false, /*withUi=*/true);
    Lives().liveAmount = 1;
    Lives().countDownLive.timeDone = now;
    Tick();
    EXPECT_EQ(Lives().liveAmount, 2);
    // Most of these calls have no result to check: with every widget empty they must simply get
    // through without touching a missing one, and the countdown must keep adding lives afterwards.
    popup->Show(LivePopupShowType::Restart);
    popup->Show(LivePopupShowType::Buy);
    popup->AddEventRestart([] {});
    popup->Hide();
    bar->UpdateBar(Lives(), host.lives);
    bar->SetTextCountdown("x");
    Tick(600);
    EXPECT_EQ(Lives().liveAmount, 3);
}

TEST_F(LivesScreenTest, OpeningAndClosingRaiseTheTopBarEventsAndDrawOnTop) {
    Build();
    popup->Show(LivePopupShowType::FullLive);
    EXPECT_TRUE(popup->IsShowing);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->gameObject()->GetSiblingIndex(), 1);  // above the other popup
    EXPECT_EQ(Seen(EventList::GamePlay::ON_SHOW_TOP_BAR).size(), 1u);

    // The OK button and the close button both hide the popup, each raising one more hide event, so
    // the running count goes from 1 to 2.
    ASSERT_TRUE(popup->btnOk->Click());
    EXPECT_FALSE(popup->IsShowing);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Seen(EventList::GamePlay::ON_HIDE_TOP_BAR).size(), 1u);

    popup->Show(LivePopupShowType::Buy);
    ASSERT_TRUE(popup->buttonClose->Click());
    EXPECT_FALSE(popup->IsShowing);
    EXPECT_EQ(Seen(EventList::GamePlay::ON_HIDE_TOP_BAR).size(), 2u);

    // A second set-up (the scene filled the widgets late) binds nothing twice.
    popup->SetUpPopup();
    // A doubled listener would run the hide twice on one press.
    EXPECT_EQ(popup->btnOk->listenerCount(), 1);
    EXPECT_EQ(popup->buttonClose->listenerCount(), 1);
}

TEST_F(LivesScreenTest, TheCloseButtonMovesToTheFrontOfTheShownGroup) {
    Build();
    engine::GameObject* close = popup->buttonClose->gameObject();
    // An odd scale to start from, so the check for a scale of one shows that the move resets it.
    close->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
    popup->Show(LivePopupShowType::Restart);
    EXPECT_EQ(close->parent(), popup->restartGroup.Get());
    EXPECT_EQ(close->GetSiblingIndex(), 0);
    EXPECT_EQ(close->transform()->localScale(), engine::Vector3::one());
    EXPECT_TRUE(popup->restartGroup->activeSelf());
    EXPECT_FALSE(popup->buyLiveGroup->activeSelf());
    EXPECT_FALSE(popup->fullLiveGroup->activeSelf());

    // Shown again with no Hide() in between, so the groups must swap and the button must leave its
    // former parent.
    popup->Show(LivePopupShowType::Buy);
    EXPECT_EQ(close->parent(), popup->buyLiveGroup.Get());
    EXPECT_EQ(close->GetSiblingIndex(), 0);
    EXPECT_FALSE(popup->restartGroup->activeSelf());
}

TEST_F(LivesScreenTest, TheRefillOfferReadsTheStock) {
    Build();
    Lives().liveAmount = 0;
    popup->Show(LivePopupShowType::Buy);
    // Zero lives change the title; with lives left, the same offer is headed "MORE LIVES!".
    EXPECT_EQ(popup->txtBuyLiveTitle->text(), "OUT OF LIVES!");
    EXPECT_EQ(popup->txtDescription->text(), "Next Live in!");
    EXPECT_EQ(popup->txtLive->text(), "0");
    EXPECT_TRUE(popup->txtLive->gameObject()->activeSelf());
    EXPECT_FALSE(popup->infiniteIcon->activeSelf());
    // The refill price from the host's settings.
    EXPECT_EQ(popup->txtCoin->text(), "300");
    EXPECT_EQ(popup->txtCountdown->color(), host.lives.normalColor);
    EXPECT_TRUE(popup->btnBuy->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnBuyLiveOK->gameObject()->activeSelf());

    Lives().liveAmount = 5;
    bar->UpdateBar(Lives(), host.lives);
    EXPECT_EQ(bar->txtCountdown->text(), "FULL");
    EXPECT_EQ(bar->txtLive->text(), "5");
    EXPECT_FALSE(bar->infiniteIcon->activeSelf());
}

TEST_F(LivesScreenTest, RestartThroughThePopupCostsALifeThenRestarts) {
    Build();
    Lives().liveAmount = 5;
    int firstAction = 0;
    int restarts = 0;
    // Both start with values the restart must not leave behind, so a callback that reads the wrong
    // state cannot pass by accident.
    bool shownAtRestart = true;
    int livesAtRestart = -1;
    // One action is bound straight to the button and one through the popup. The later
    // AddEventRestart() must displace both, which is why `firstAction` stays 0 after the click.
    popup->btnRestart->AddListener([&firstAction] { ++firstAction; });
    popup->AddEventRestart([&firstAction] { ++firstAction; });
    popup->AddEventRestart([&] {
        ++restarts;
        shownAtRestart = popup->IsShowing;
        livesAtRestart = Lives().liveAmount;
    });
    popup->Show(LivePopupShowType::Restart);
    ASSERT_TRUE(popup->btnRestart->Click());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(firstAction, 0);
    EXPECT_FALSE(shownAtRestart);  // hidden, and the life spent, before the restart runs
    EXPECT_EQ(livesAtRestart, 4);
    // From a full stock the refill countdown started.
    EXPECT_EQ(Lives().countDownLive.timeDone, now.AddSeconds(600));

    // The stock stood at 4 before this, so the 5 read at the end means it was filled on the way
    // and not just left unspent.
    Lives().SetInfinite(true);
    popup->Show(LivePopupShowType::Restart);
    ASSERT_TRUE(popup->btnRestart->Click());
    // The same action runs again, so it stays bound after its first use.
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(Lives().liveAmount, 5);  // infinite: nothing spent
}
