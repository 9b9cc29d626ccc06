/*
 * Drives the gift code popup from typed text to granted reward, with a fake HTTP client in place
 * of the server. A confirmed code goes out as a check request, an acceptable record leads to a use
 * request, and money and level change once the server confirms that use. Tests answer requests by
 * their index in the fake's list, which lets them look at the state between the two steps. Loops
 * that answer several cases clear that list and show the popup again, so the indexes start at 0
 * for each case.
 */
#include <gtest/gtest.h>

#include <limits>

#include <optional>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/Controllers.h"
#include "online/GiftCodeController.h"
#include "online/OnlineConfig.h"
#include "online/PopupGiftCode.h"
#include "online/PopupLogViewer.h"
#include "player/PlayerSecret.h"
#include "tests/online/FakeHttpClient.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"

using namespace Orlix;

namespace {

using Orlix::GiftCodeController;

// Scene path of the button that Confirm taps; it has to match the object names in the popup's
// hierarchy.
constexpr const char* kConfirm = "UICanvas/GroupPopup/PopupGiftCode/ConfirmBtn";

class GiftCodeControllerTest : public ::testing::Test {
protected:
    // The server address is set before the popup is used, since the request URLs are built from
    // it. A failed ASSERT here makes the test body be skipped, so the tests can use popup without
    // checking it.
    void SetUp() override {
        Orlix::OnlineConfig config;
        config.gameApiServer = "http://api.test";
        Orlix::OnlineConfig::Set(config);
        popup = app.UI().GetPopup<PopupGiftCode>();
        ASSERT_NE(popup, nullptr);
        popup->Show();
        app.Frames(1);
    }
    // Goes through the real button. The request has been sent by the time the tap returns, so
    // tests read http.requests without running a frame.
    void Confirm(const std::string& code) {
        popup->giftCodeInputField.Get()->SetText(code);
        app.Tap(kConfirm);
    }
    bool IsOpen() const { return popup->gameObject()->activeSelf(); }
    std::string Hint() const { return popup->txtHint.Get()->text(); }
    std::string Input() const { return popup->giftCodeInputField.Get()->text(); }
    // Takes the code already percent-encoded, so a test spells out the exact text expected on the
    // wire.
    std::string CheckUrl(const std::string& escaped) const {
        return std::string("http://api.test") + GiftCodeController::CheckGiftCodeValueUrl + escaped;
    }
    std::string UseUrl(const std::string& escaped) const {
        return std::string("http://api.test") + GiftCodeController::UseGiftCodeValueUrl + escaped;
    }

    // Declared before app, so the fake client is installed before the game starts and removed
    // after it is gone.
    testing_support::FakeHttpClient http;
    testing_support::GameTestApp app;
    PopupGiftCode* popup = nullptr;
};

TEST_F(GiftCodeControllerTest, AnswersGrantOrRefuseAsTheirRecordSays) {
    struct Case {
        const char* body;
        std::int64_t gold;
        int levelCounter;  // -1: unchanged
        bool isGranted;
    };
    // The level in a record counts from 1 and the player's counter from 0, so level 12 gives
    // counter 11. A record that grants nothing, such as {} or level -4, is still accepted, while a
    // wrong type, a number too large for 32 bits or something other than an object is refused.
    const Case cases[] = {
        {R"({"gold": 500})", 500, -1, true},
        {R"({"level": 12})", 0, 11, true},
        {R"({"gold": 100, "level": 3})", 100, 2, true},
        {"{}", 0, -1, true},
        {R"({"gold": 0, "level": -4})", 0, -1, true},
        {"null", 0, -1, false},
        {"<html><body>502 Bad Gateway</body></html>", 0, -1, false},
        {R"({"gold": "500"})", 0, -1, false},
        {R"({"level": 3000000000})", 0, -1, false},
        {"[1, 2]", 0, -1, false},
        // A level past the last one refuses the whole code; gold saturates at the most a balance holds.
        {R"({"gold": 100, "level": 20000000})", 0, -1, false},
        {R"({"gold": 9223372036854775807})", std::numeric_limits<std::int64_t>::max(), -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        popup->Show();
        http.requests.clear();
        // Grants add up from row to row, so each row is compared with its own starting values.
        const std::int64_t goldBefore = app.Player().money;
        const int levelBefore = app.Player().level;
        // A new capture for each row, so the error expected after a refusal can't come from an
        // earlier one.
        testing_support::LogCapture log;
        Confirm("CODE");
        ASSERT_EQ(http.requests.size(), 1u);
        EXPECT_EQ(http.requests[0].url, CheckUrl("CODE"));
        EXPECT_TRUE(popup->IsLoading());
        http.Answer(0, c.body);
        app.Frames(2);
        if (c.isGranted) {
            // The use request goes out even when the record grants nothing, and nothing is granted
            // before the server has taken the use.
            ASSERT_EQ(http.requests.size(), 2u);
            EXPECT_EQ(http.requests[1].url, UseUrl("CODE"));
            EXPECT_TRUE(popup->IsLoading());
            EXPECT_EQ(app.Player().money, goldBefore);
            EXPECT_EQ(app.Player().level, levelBefore);
            http.Answer(1, R"({"used":true})");
            app.Frames(2);
        }
        EXPECT_FALSE(popup->IsLoading());
        // Uses the game's own addition because a plain sum could overflow in the last row, where
        // the gold is the largest 64-bit value.
        EXPECT_EQ(app.Player().money, PlayerSecret::AddedMoney(goldBefore, c.gold));
        EXPECT_EQ(app.Player().level, c.levelCounter < 0 ? levelBefore : c.levelCounter);
        EXPECT_EQ(IsOpen(), !c.isGranted);
        if (!c.isGranted) {
            // A refused record stops after the check: no use request is sent, so the code isn't
            // spent.
            EXPECT_EQ(http.requests.size(), 1u);
            EXPECT_EQ(Hint(), GiftCodeController::kErrorInvalid);
            EXPECT_EQ(Input(), "");
            EXPECT_FALSE(log.Errors().empty());
        }
    }
}

TEST_F(GiftCodeControllerTest, LevelJumpRebuildsTheBoardAtThatLevel) {
    Confirm("JUMP");
    http.Answer(0, R"({"gold": 100, "level": 7})");
    // The use request is sent from within the check's callback, so index 1 exists before a frame
    // has run.
    http.Answer(1, R"({"used":true})");
    app.Frames(5);
    // Level 7 in the record becomes counter 6, which is shown to the player as 7 again.
    EXPECT_EQ(app.Player().level, 6);
    EXPECT_EQ(app.Player().LevelName(), 7);
}

TEST_F(GiftCodeControllerTest, NoAnswerSaysErrorConnectingAndKeepsThePopupOpen) {
    Confirm("CODE");
    http.Fail(0);
    app.Frames(2);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(popup->IsLoading());
    // A missing answer gets its own message, different from the one for a bad code, and the code
    // is not used up.
    EXPECT_EQ(Hint(), GiftCodeController::kErrorConnecting);
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(GiftCodeControllerTest, CodeWithAmpersandAndSpacesIsOneQueryValue) {
    Confirm("A&B C=1");
    ASSERT_EQ(http.requests.size(), 1u);
    // Without the encoding, the & would end the value and start a second query parameter.
    EXPECT_EQ(http.requests[0].url, CheckUrl("A%26B%20C%3D1"));
}

TEST_F(GiftCodeControllerTest, ReservedWordOpensTheLogViewerAndSendsNothing) {
    // Surrounding spaces, tabs and line breaks are ignored, and so is the case of the letters.
    for (const char* typed : {"orlixlogs", "  ORLIXLOGS  ", "\tOrlixLogs\n"}) {
        SCOPED_TRACE(typed);
        auto* viewer = app.UI().GetPopup<PopupLogViewer>();
        ASSERT_NE(viewer, nullptr);
        // Hidden again so that each spelling has to open the viewer itself.
        viewer->Hide();
        Confirm(typed);
        EXPECT_TRUE(viewer->gameObject()->activeSelf());
        EXPECT_EQ(popup->gameObject()->GetSiblingIndex(), 0);
        EXPECT_TRUE(http.requests.empty());
    }
    // One letter short is not a match; the whole word is needed.
    EXPECT_FALSE(::Controllers::Get<GiftCodeController>()->CheckSpecialGiftCode("orlixlog", false));
}

TEST_F(GiftCodeControllerTest, SecondConfirmWhileWaitingSendsASecondCheckEachHandledAlone) {
    Confirm("ONE");
    Confirm("TWO");
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[1].url, CheckUrl("TWO"));
    // Fails the first check while the second is still pending. The error hint must not cancel TWO,
    // whose use request then lands at index 2, after the two checks.
    http.Fail(0);
    EXPECT_EQ(Hint(), GiftCodeController::kErrorConnecting);
    http.Answer(1, R"({"gold": 5})");
    app.Frames(2);
    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(http.requests[2].url, UseUrl("TWO"));
    http.Answer(2, R"({"used":true})");
    app.Frames(2);
    EXPECT_FALSE(IsOpen());
}

// A use the server did not confirm grants nothing and says why, whatever the check promised; a
// confirmed one grants once however often its answer would be delivered.
TEST_F(GiftCodeControllerTest, OnlyAConfirmedUseGrantsAndOnlyOnce) {
    struct Case {
        const char* useBody;  // nullptr: the use request failed
        const char* hint;
    };
    // Each row follows a check that promised 900 gold and level 40. The use counts as confirmed on
    // the boolean true alone, so the text "true" is refused like false, and a failed request shows
    // the connection message instead.
    const Case refused[] = {
        {nullptr, GiftCodeController::kErrorConnecting},
        {R"({"used":false})", GiftCodeController::kErrorInvalid},
        {R"({"used":"true"})", GiftCodeController::kErrorInvalid},
        {"<html>500 Internal Server Error</html>", GiftCodeController::kErrorInvalid},
        {"null", GiftCodeController::kErrorInvalid},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.useBody != nullptr ? c.useBody : "(no answer)");
        popup->Show();
        http.requests.clear();
        const std::int64_t gold = app.Player().money;
        const int level = app.Player().level;
        Confirm("CODE");
        http.Answer(0, R"({"gold": 900, "level": 40})");
        ASSERT_EQ(http.requests.size(), 2u);
        if (c.useBody == nullptr) {
            http.Fail(1);
        } else {
            http.Answer(1, c.useBody);
        }
        app.Frames(2);
        EXPECT_EQ(app.Player().money, gold);
        EXPECT_EQ(app.Player().level, level);
        EXPECT_TRUE(IsOpen());
        EXPECT_FALSE(popup->IsLoading());
        EXPECT_EQ(Hint(), c.hint);
    }

    popup->Show();
    http.requests.clear();
    const std::int64_t gold = app.Player().money;
    Confirm("CODE");
    http.Answer(0, R"({"gold": 900})");
    // The fake keeps the callback after answering, which is what allows the same index to be
    // answered again below.
    http.Answer(1, R"({"used":true})");
    app.Frames(2);
    EXPECT_EQ(app.Player().money, gold + 900);
    // Delivered a second time (a client retrying its callback) it must not pay again.
    http.Answer(1, R"({"used":true})");
    app.Frames(2);
    EXPECT_EQ(app.Player().money, gold + 900);
}

TEST_F(GiftCodeControllerTest, ShowResetsTheInputAndTheHint) {
    Confirm("CODE");
    http.Fail(0);
    // Leaves both fields dirty, typed text in the input and the connection error in the hint, so
    // the checks after Show() prove that both were reset.
    popup->giftCodeInputField.Get()->SetText("half typed");
    popup->Hide();
    popup->Show();
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Hint(), PopupGiftCode::kHintEnterCode);
    EXPECT_TRUE(popup->confirmBtn.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IsLoading());
}

}  // namespace
