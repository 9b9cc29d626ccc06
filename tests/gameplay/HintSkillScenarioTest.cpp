// The hint-skill modes through the play screen's skill buttons and the skill popup: what each skill
// costs in gold or stock, when the popup opens, and what a paid hint that found nothing gives back.
#include <gtest/gtest.h>

#include <string>

#include "config/GameConfig.h"
#include "framework/Pool.h"
#include "player/HintSkillData.h"
#include "tests/support/GameTestApp.h"
#include "ui/PopupHintSkill.h"

using namespace Orlix;

namespace {

using testing_support::GameTestApp;

// Taps the skill buttons of a running game and compares gold, stock, popup and board with what the
// mode should do. A test switches on one mode through a config flag, deals a small board, sets the
// wallet and only then taps, because the checks compare against the wallet as it was set. The gate
// test crosses a table of skills with a table of wallets. The offer tests deal a board without a
// solution and must wait for the hint search to end before they read the popup.
constexpr int kRed = 0;
constexpr int kOrange = 1;
constexpr int kYellow = 2;

// Gold pays on the tap and ignores owned stock. Stock spends an owned use on the tap and opens the
// popup to buy when there is none. Popup spends nothing on the tap and leaves the choice to the
// popup.
enum class Mode { Gold, Stock, Popup };

// The switch has no default and returns for each enumerator, so the last return is reached only by
// a value outside the enum.
const char* FlagOf(Mode mode) {
    switch (mode) {
        case Mode::Gold:
            return "isHaveHintBuyImmediately";
        case Mode::Stock:
            return "isHaveHintUseImmediately";
        case Mode::Popup:
            return "isHaveHintWithPopupUse";
    }
    return "";
}

GameTestApp::Options InMode(Mode mode) {
    GameTestApp::Options options;
    // The minor tube is switched off here, so the extra tube in these tests is an ordinary one;
    // the test that needs it on builds its own options.
    options.overrides = {{FlagOf(mode), "true"}, {"isHaveMinorTube", "false"}};
    return options;
}

// Layers are listed from the top down. numberTube may exceed the number of lists, and the tubes
// without a list start empty: Board(4, two lists) gives two filled and two empty tubes.
LevelData Board(int numberTube, std::vector<std::vector<int>> topFirst) {
    LevelData level;
    level.numberTube = numberTube;
    for (auto& liquids : topFirst) {
        level.tubes.push_back(TubeData{std::move(liquids)});
    }
    return level;
}

// The result is dereferenced unchecked and refers into the pooled config, so call this only while
// a GameTestApp is alive and for a type that has a row in the table.
const HintSkillInfo& Row(HintSkillType type) {
    return *Orlix::Pool::Get<GameConfig>()->hintSkillConfig.GetSkillInfo(type);
}

// A skill the player has no record of counts as zero, the same as a record that has run out.
int Stock(GameTestApp& app, HintSkillType type) {
    const HintSkillData* data = app.Player().GetHintSkillData(type);
    return data != nullptr ? data->amount : 0;
}

// AddHintSkill takes a difference, so the wanted stock is turned into one: 3 wanted with 1 held
// adds 2, and 0 wanted with 4 held adds -4. Gold is overwritten instead. The UI refresh comes last
// so that the buttons show the new numbers without another tap.
void SetWallet(GameTestApp& app, HintSkillType type, int stock, std::int64_t gold) {
    app.Player().AddHintSkill(type, stock - Stock(app, type));
    app.Player().money = gold;
    app.UI().SetHintUI();
}

// Stock and Popup share one button group and only Gold has its own, so the path does not tell
// those two modes apart: BtnUndo in either is HintOpenPopup/BtnUndo.
std::string ButtonPath(Mode mode, const char* button) {
    return std::string("GamePlayCanvas/GamePlayUIGroup/HintUI/") +
           (mode == Mode::Gold ? "HintBuyImmediately/" : "HintOpenPopup/") + button;
}

PopupHintSkill& Popup(GameTestApp& app) {
    return *app.UI().GetPopup<PopupHintSkill>();
}

bool PopupShown(GameTestApp& app) {
    return Popup(app).gameObject()->activeSelf();
}

// For popup buttons held by handle, where app.Tap takes a path. A failed ASSERT leaves only this
// helper, so the calling test records the failure and carries on.
void Tap(GameTestApp& app, engine::ObjectHandle<engine::Button>& button) {
    ASSERT_TRUE(app.TapObject(*button.Get()->gameObject()));
}

// Full tubes of two colours with two empty tubes beside them: a board the hint can solve.
const LevelData kSolvable = Board(4, {{kRed, kOrange, kRed, kOrange}, {kOrange, kRed, kOrange, kRed}});

// That board with one move made, so that an undo has something to take back.
void DealWithOneMove(GameTestApp& app) {
    // Tube 0 has a single red on top of orange, so picking it and then the empty tube 2 moves one
    // layer. Each tap waits for the last to settle, and the final check guarantees the one step
    // that the undo cases start from.
    app.Deal(kSolvable);
    app.TapTube(0);
    ASSERT_TRUE(app.Settle());
    app.TapTube(2);
    ASSERT_TRUE(app.Settle());
    ASSERT_EQ(app.Controller().StepCount(), 1);
}

// The action check is a plain function pointer, so its lambdas cannot capture and get the app as
// an argument.
struct Skill {
    HintSkillType type;
    const char* button;
    // Whether the skill's action ran, from what it does to the board.
    bool (*ran)(GameTestApp&);
};

// The checks rely on the board from DealWithOneMove: undo brings the step count from 1 back to 0,
// and the extra tube raises four active tubes to five. The hint is checked straight after the tap,
// while its search still runs.
const Skill kSkills[] = {
    {HintSkillType::Undo, "BtnUndo", [](GameTestApp& app) { return app.Controller().StepCount() == 0; }},
    {HintSkillType::AddTube, "BtnAddTube",
     [](GameTestApp& app) { return app.Controller().ListTubeActive().size() == 5u; }},
    {HintSkillType::Hint, "BtnHint", [](GameTestApp& app) { return app.Controller().IsHintRunning(); }},
};

// One starting wallet with the outcome expected from a single tap. popupType is compared only when
// isPopup is set; in the other rows its value has no effect.
struct Case {
    Mode mode;
    int stock;
    bool isRich;  // enough gold for one use and for a pack
    // What a tap on the skill button does.
    bool isRun;
    bool isPopup;
    HintBtnType popupType;
};

// Gold with stock but no gold proves that stock does not pay in that mode. Stock with gold but no
// stock proves the reverse: the tap spends no gold and opens the popup with Buy.
const Case kCases[] = {
    {Mode::Gold, 0, true, true, false, HintBtnType::Buy},
    {Mode::Gold, 2, false, false, false, HintBtnType::Buy},
    {Mode::Stock, 2, false, true, false, HintBtnType::Buy},
    {Mode::Stock, 0, true, false, true, HintBtnType::Buy},
    {Mode::Popup, 2, false, false, true, HintBtnType::Use},
    {Mode::Popup, 0, true, false, true, HintBtnType::Buy},
};

TEST(HintSkillGate, EachSkillCostsWhatTheTableSaysInEveryMode) {
    for (const Skill& skill : kSkills) {
        for (const Case& c : kCases) {
            std::string trace = FlagOf(c.mode);
            trace.append(" ").append(skill.button).append(" stock ").append(std::to_string(c.stock));
            trace.append(c.isRich ? " rich" : " poor");
            SCOPED_TRACE(trace);
            GameTestApp app(InMode(c.mode));
            DealWithOneMove(app);
            const HintSkillInfo& row = Row(skill.type);
            // A rich wallet covers a pack and a single use together, so neither price could be
            // refused; a poor one holds nothing at all.
            const std::int64_t gold = c.isRich ? row.PackGold() + row.gold + 7 : 0;
            SetWallet(app, skill.type, c.stock, gold);
            app.Tap(ButtonPath(c.mode, skill.button));

            EXPECT_EQ(skill.ran(app), c.isRun);
            EXPECT_EQ(PopupShown(app), c.isPopup);
            if (c.isPopup) {
                EXPECT_EQ(Popup(app).BtnType(), c.popupType);
                EXPECT_EQ(Popup(app).SkillType(), skill.type);
            }
            // At most one of the two currencies may change. A tap that only opens the popup has
            // isRun false, so both gold and stock must still equal what SetWallet put there.
            const bool isPaidByGold = c.mode == Mode::Gold && c.isRun;
            EXPECT_EQ(app.Player().money, isPaidByGold ? gold - row.gold : gold);
            const bool isTakenFromStock = c.mode != Mode::Gold && c.isRun;
            EXPECT_EQ(Stock(app, skill.type), isTakenFromStock ? c.stock - 1 : c.stock);
            if (c.mode == Mode::Gold && !c.isRich) {
                EXPECT_TRUE(app.UI().GetPopupNamed("PopupShopTab")->gameObject()->activeSelf())
                    << "short gold opens the shop";
                EXPECT_EQ(app.UI().InvalidMove()->content.Get()->text(), "Not enough gold");
            }
        }
    }
}

// The wallet holds no gold, so the use can be paid only from the stock, which goes from 3 to 2
// when the popup's button is tapped and not when the popup opens.
TEST(HintSkillPopup, UseTakesOneFromTheStockAndRunsTheSkill) {
    GameTestApp app(InMode(Mode::Popup));
    DealWithOneMove(app);
    SetWallet(app, HintSkillType::Undo, 3, 0);
    app.Tap(ButtonPath(Mode::Popup, "BtnUndo"));
    ASSERT_TRUE(PopupShown(app));
    EXPECT_EQ(Popup(app).txtAmount.Get()->text(), "x3");
    Tap(app, Popup(app).btnUse);
    EXPECT_FALSE(PopupShown(app));
    EXPECT_EQ(app.Controller().StepCount(), 0);
    EXPECT_EQ(Stock(app, HintSkillType::Undo), 2);
    EXPECT_EQ(app.Player().money, 0);
}

TEST(HintSkillPopup, BuyingAPackAddsItsAmountWithoutRunningTheSkillAndShortGoldKeepsThePopup) {
    for (const bool isRich : {true, false}) {
        SCOPED_TRACE(isRich ? "rich" : "poor");
        GameTestApp app(InMode(Mode::Stock));
        DealWithOneMove(app);
        const HintSkillInfo& row = Row(HintSkillType::Hint);
        // The two wallets sit on either side of the price: exactly the pack price buys and leaves
        // 0, one gold less buys nothing and keeps both the gold and the popup.
        const std::int64_t gold = isRich ? row.PackGold() : row.PackGold() - 1;
        SetWallet(app, HintSkillType::Hint, 0, gold);
        app.Tap(ButtonPath(Mode::Stock, "BtnHint"));
        ASSERT_TRUE(PopupShown(app));
        EXPECT_EQ(Popup(app).txtTitle.Get()->text(), "Buy");
        std::string price = PopupHintSkill::kCoinSpriteBig;
        price.append(std::to_string(row.PackGold()));
        EXPECT_EQ(Popup(app).txtBuyPrice.Get()->text(), price);
        Tap(app, Popup(app).btnBuy);
        EXPECT_EQ(Stock(app, HintSkillType::Hint), isRich ? row.amountInPack : 0);
        EXPECT_EQ(app.Player().money, isRich ? 0 : gold);
        EXPECT_EQ(PopupShown(app), !isRich);
        EXPECT_FALSE(app.Controller().IsHintRunning());
    }
}

// No move was made after the deal, so even with three uses in stock the tap must stop before the
// popup.
TEST(HintSkillGate, PopupModeUndoWithNothingToTakeBackShowsNothingAndTakesNothing) {
    GameTestApp app(InMode(Mode::Popup));
    app.Deal(kSolvable);
    SetWallet(app, HintSkillType::Undo, 3, 500);
    app.Tap(ButtonPath(Mode::Popup, "BtnUndo"));
    EXPECT_FALSE(PopupShown(app));
    EXPECT_EQ(Stock(app, HintSkillType::Undo), 3);
}

// Two full tubes and no room: the hint proves there is no solution.
const LevelData kDeadEnd = Board(2, {{kRed, kYellow, kRed, kYellow}, {kYellow, kRed, kYellow, kRed}});

TEST(HintSkillOffer, AFailedPaidHintIsGivenBackAndOffersTheExtraTube) {
    for (const Mode mode : {Mode::Stock, Mode::Gold}) {
        SCOPED_TRACE(FlagOf(mode));
        GameTestApp app(InMode(mode));
        app.Deal(kDeadEnd);
        const std::int64_t gold = 1000;
        // In Gold mode the hint starts with no stock, so the single use found after the failure
        // can only be the one given back.
        SetWallet(app, HintSkillType::Hint, mode == Mode::Stock ? 1 : 0, gold);
        SetWallet(app, HintSkillType::AddTube, mode == Mode::Stock ? 1 : 0, gold);
        app.Tap(ButtonPath(mode, "BtnHint"));
        // The search runs on over later frames, so the test waits up to ten seconds for it and
        // then runs two more frames before reading the popup.
        ASSERT_TRUE(app.WaitUntil([&] { return !app.Controller().IsHintRunning(); }, 10.0f));
        app.Frames(2);
        EXPECT_EQ(Stock(app, HintSkillType::Hint), 1) << "the paid hint comes back";
        ASSERT_TRUE(PopupShown(app));
        EXPECT_EQ(Popup(app).SkillType(), HintSkillType::AddTube);
        EXPECT_EQ(Popup(app).txtDescription.Get()->text(),
                  Orlix::Pool::Get<GameConfig>()->hintSkillConfig.offerAddTubeDescription);
        // The failed hint returns as stock, not as gold: in Gold mode the balance stays at 1000
        // less the hint price, and the extra tube is then paid from that remainder.
        const std::int64_t afterHint = app.Player().money;
        EXPECT_EQ(afterHint, mode == Mode::Gold ? gold - Row(HintSkillType::Hint).gold : gold);
        if (mode == Mode::Gold) {
            EXPECT_EQ(Popup(app).BtnType(), HintBtnType::UseByGold);
            Tap(app, Popup(app).btnUseByGold);
            EXPECT_EQ(app.Player().money, afterHint - Row(HintSkillType::AddTube).gold);
        } else {
            EXPECT_EQ(Popup(app).BtnType(), HintBtnType::Use);
            Tap(app, Popup(app).btnUse);
            EXPECT_EQ(Stock(app, HintSkillType::AddTube), 0);
        }
        EXPECT_TRUE(app.Player().isAddOneTube);
        EXPECT_EQ(app.Controller().ListTubeActive().size(), 3u);
        EXPECT_FALSE(PopupShown(app));
    }
}

TEST(HintSkillOffer, AFailedPaidHintAfterTheExtraTubeOffersARestart) {
    GameTestApp app(InMode(Mode::Stock));
    app.Deal(kDeadEnd);
    // Marks the extra tube as already taken without buying it, so the failed hint has no tube left
    // to offer.
    app.Player().isAddOneTube = true;
    SetWallet(app, HintSkillType::Hint, 1, 0);
    app.Tap(ButtonPath(Mode::Stock, "BtnHint"));
    ASSERT_TRUE(app.WaitUntil([&] { return !app.Controller().IsHintRunning(); }, 10.0f));
    app.Frames(2);
    EXPECT_EQ(Stock(app, HintSkillType::Hint), 1);
    ASSERT_TRUE(PopupShown(app));
    EXPECT_TRUE(Popup(app).IsShowingRestart());
    EXPECT_EQ(Popup(app).txtTitle.Get()->text(), "Restart");
    EXPECT_FALSE(Popup(app).txtAmount.Get()->gameObject()->activeSelf());
}

// With the minor tube on (the shipped flags) the skill sells the level's one extra tube: a minor
// tube of a full tube's four layers, bought from the button or from the offer after a failed hint.
TEST(HintSkillAddTube, WithTheMinorTubeTheBoughtTubeHoldsFourLayers) {
    for (const Mode mode : {Mode::Gold, Mode::Stock}) {
        for (const bool isOffer : {false, true}) {
            SCOPED_TRACE(std::string(FlagOf(mode)) + (isOffer ? " offer" : " button"));
            GameTestApp app({.overrides = {{FlagOf(mode), "true"}, {"isHaveMinorTube", "true"}}});
            app.Deal(isOffer ? kDeadEnd : kSolvable);
            const std::int64_t gold = 1000;
            SetWallet(app, HintSkillType::Hint, mode == Mode::Stock ? 1 : 0, gold);
            SetWallet(app, HintSkillType::AddTube, mode == Mode::Stock ? 1 : 0, gold);
            if (isOffer) {
                app.Tap(ButtonPath(mode, "BtnHint"));
                ASSERT_TRUE(app.WaitUntil([&] { return !app.Controller().IsHintRunning(); }, 10.0f));
                app.Frames(2);
                ASSERT_TRUE(PopupShown(app));
                Tap(app, mode == Mode::Gold ? Popup(app).btnUseByGold : Popup(app).btnUse);
            } else {
                app.Tap(ButtonPath(mode, "BtnAddTube"));
            }
            // The new tube is expected last in the active list: the dead end grows from two tubes
            // to three, the solvable board from four to five. The size is asserted before back()
            // is read.
            const std::size_t dealt = static_cast<std::size_t>((isOffer ? kDeadEnd : kSolvable).numberTube);
            ASSERT_EQ(app.Controller().ListTubeActive().size(), dealt + 1);
            const Orlix::Tube& extra = *app.Controller().ListTubeActive().back();
            EXPECT_TRUE(extra.IsMinorTube());
            EXPECT_EQ(extra.maxLiquidPerTube(), 4);
            // Only the offer in Gold mode pays twice, once for the failed hint and once for the
            // tube. In Stock mode both are taken from stock and the 1000 gold stays whole.
            const std::int64_t hintGold = isOffer && mode == Mode::Gold ? Row(HintSkillType::Hint).gold : 0;
            const std::int64_t tubeGold = mode == Mode::Gold ? Row(HintSkillType::AddTube).gold : 0;
            EXPECT_EQ(app.Player().money, gold - hintGold - tubeGold);
        }
    }
}

// The inner block destroys the Gold app before the Popup app is built, so the two never live at
// once.
TEST(HintSkillButtons, PriceGroupShowsPricesAndStockGroupShowsStock) {
    {
        GameTestApp app(InMode(Mode::Gold));
        app.Deal(Board(3, {{kRed}, {kOrange}}));
        EXPECT_TRUE(app.Find(ButtonPath(Mode::Gold, "BtnHint"))->activeInHierarchy());
        EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/HintUI/HintOpenPopup")->activeSelf());
        EXPECT_FALSE(app.Find("GamePlayCanvas/GamePlayUIGroup/UndoBtn")->activeSelf());
        std::string price = " ";
        price.append(HintButtonSkill::kCoinSprite).append(std::to_string(Row(HintSkillType::Hint).gold));
        EXPECT_EQ(app.Find(ButtonPath(Mode::Gold, "BtnHint/TxtGold"))->GetComponent<engine::Text>()->text(),
                  price);
        EXPECT_EQ(
            app.Find(ButtonPath(Mode::Gold, "BtnRestart/TxtGold"))->GetComponent<engine::Text>()->text(),
            "Free");
    }
    GameTestApp app(InMode(Mode::Popup));
    app.Deal(Board(3, {{kRed}, {kOrange}}));
    // With no stock the button shows the plus in place of a number. The same two objects are read
    // again after the stock becomes 4, which shows that the refresh in SetWallet is enough to swap
    // them.
    SetWallet(app, HintSkillType::Hint, 0, 0);
    engine::GameObject* plus = app.Find(ButtonPath(Mode::Popup, "BtnHint/Plus"));
    engine::GameObject* amount = app.Find(ButtonPath(Mode::Popup, "BtnHint/TxtAmount"));
    EXPECT_TRUE(plus->activeSelf());
    EXPECT_FALSE(amount->activeSelf());
    SetWallet(app, HintSkillType::Hint, 4, 0);
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_EQ(amount->GetComponent<engine::Text>()->text(), "4");
}

}  // namespace
