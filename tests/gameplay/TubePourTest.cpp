/*
 * Runs tubes through lifts, pours, returns and the ball style on the fixed-step engine, and checks
 * what has changed at which moment. A pour test builds its tubes, lifts the source, calls
 * LiquidOut and then runs frames until a list length or a callback flips, comparing the elapsed
 * game time with the durations in the fixture's `anim`. Colour lists change at set moments of an
 * animation, not steadily along with it, so each style's order of list change, host report and
 * callback is the thing to preserve. Style flags are set on the shared Game object before the
 * tubes are built.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventList.h"
#include "tests/gameplay/TubeFixture.h"
#include "tests/support/LogCapture.h"

namespace tube_test {
namespace {

// A change can be seen only at a frame's end, so the time checks allow one such step, plus a
// little for rounding.
constexpr double kFrame = 1.0 / 60.0;

class TubePour : public TubeTest {
protected:
    // Lifts the tube and waits until it is up.
    void Lift(Orlix::Tube* tube) {
        // The lift takes the lock at once and gives it back at the top, 0.2 s later with the
        // fixture's timing. If the lock came later, the wait below would end after its first frame
        // with the tube still low.
        tube->AnimChoosetube(nullptr);
        FramesUntil([tube] { return !tube->IsLockTubeWhenReturn(); });
    }
};

// The times follow from two layers at 3 s each: 1 s of flight, 6 s of flow, 1 s of return, so the
// marks are 1, 7 and 8 s after the call. The target lies to the left of the source, hence `true`.
TEST_F(TubePour, SinglePourChangesBothListsAtTheirMomentsAndAnnouncesThePour) {
    Orlix::Tube* target = MakeTube({}, -250.0f, 0);
    Orlix::Tube* source = MakeTube({1, 1, 2}, 250.0f, 1);
    Lift(source);
    bool ended = false;
    const double start = engine::Time::timeAsDouble();
    source->LiquidOut(true, target, [&] { ended = true; });
    // The call itself fixes the count and announces the colour to the target, whose list stays
    // empty until the flow starts.
    EXPECT_EQ(source->countLiquidOut(), 2);
    EXPECT_EQ(target->colorLiquidInComing(), 1);
    EXPECT_EQ(target->liquidCount(), 0);

    // Both layers enter the target's list together when the flight ends, not one by one as they
    // flow.
    const double fill = FramesUntil([&] { return target->liquidCount() == 2; });
    EXPECT_NEAR(fill - start, 1.0, kFrame + 1e-6);
    ASSERT_EQ(spy->Count(EventList::Sound::POUR_WATER), 1);
    const EventSpy::Seen& sound = spy->seen.back();
    // The pointer is dereferenced next, so a missing or differently typed parameter has to stop
    // the test here. The value is the flow's length, 2 x 3 s.
    ASSERT_NE(EventParam::As<float>(sound.param.p0), nullptr);
    EXPECT_FLOAT_EQ(*EventParam::As<float>(sound.param.p0), 6.0f);
    EXPECT_NEAR(sound.time - start, 1.0, kFrame + 1e-6);
    EXPECT_EQ(source->liquidCount(), 3);

    // The source gives up its two layers when the flow ends, at 1 + 6 s; until then both tubes
    // list them.
    const double drained = FramesUntil([&] { return source->liquidCount() == 1; });
    EXPECT_NEAR(drained - start, 7.0, kFrame + 1e-6);
    EXPECT_EQ(source->ListColorId(), (std::vector<int>{2}));
    // The fill (2 x 3 s from 1 s) has ended and reported back once.
    FramesUntil([&] { return !host->removed.empty(); });
    EXPECT_EQ(host->removed, (std::vector<Orlix::Tube*>{target}));
    EXPECT_FALSE(ended);

    const double back = FramesUntil([&] { return ended; });
    EXPECT_NEAR(back - start, 8.0, kFrame + 1e-6);
    EXPECT_EQ(target->ListColorId(), (std::vector<int>{1, 1}));
    // With its run of 1s gone, the source's incoming colour falls back to its new top layer, 2.
    EXPECT_EQ(source->colorLiquidInComing(), 2);
    EXPECT_NEAR(source->TubeRect()->localRotation(), 0.0f, 1e-4f);
    EXPECT_EQ(source->TubeRect()->pivot(), Orlix::Tube::DEFAULT_PIVOT);
}

// No frame is run after LiquidOut, so the target's two new layers come from the call itself. The
// source still lists its three, as in the single style, which makes the colours count double
// during the pour.
TEST_F(TubePour, MultiStyleTargetGainsTheLayersWhenThePourBegins) {
    game->isMultiTube = true;
    Orlix::Tube* target = MakeTube({3}, 250.0f, 0);
    Orlix::Tube* source = MakeTube({3, 3, 1}, -250.0f, 1);
    Lift(source);
    source->LiquidOut(false, target, nullptr);
    EXPECT_EQ(target->ListColorId(), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(source->liquidCount(), 3);
}

// The first case empties the tube and must end flat on its side; the second keeps two layers, so
// it stops at a smaller angle.
TEST_F(TubePour, PouringEveryLayerTiltsToNinetyDegrees) {
    struct Case {
        std::vector<int> source;
        bool allOut;
    };
    for (const Case& c : {Case{{4, 4}, true}, Case{{4, 4, 2, 1}, false}}) {
        Orlix::Tube* target = MakeTube({}, -250.0f, 0);
        Orlix::Tube* source = MakeTube(c.source, 250.0f, 1);
        Lift(source);
        const int before = source->liquidCount();
        source->LiquidOut(true, target, nullptr);
        float tilt = 0.0f;
        FramesUntil([&] {
            // The angle is read before the list is tested, so `tilt` holds the value of the very
            // frame in which the layers leave.
            tilt = source->TubeRect()->localRotation();
            return source->liquidCount() < before;
        });
        // Measured on the frame the flow ends, before more than one frame of straightening up.
        if (c.allOut) {
            // Straightening 90 degrees in the 1 s return is 1.5 degrees a frame on average, just
            // inside the tolerance.
            EXPECT_NEAR(tilt, 90.0f, 1.6f);
        } else {
            EXPECT_GT(tilt, 0.0f);
            EXPECT_LT(tilt, 88.0f);
        }
        // The return must be over before the tubes are destroyed below.
        FramesUntil([&] { return !source->IsPouring(); });
        // The indices count on Destroy leaving both children in place until the next frame.
        // Frames(1) then clears the board, so the next round's tubes are children 0 and 1 again.
        board->GetChild(0)->SetActive(false);
        board->GetChild(1)->SetActive(false);
        engine::Destroy(board->GetChild(0));
        engine::Destroy(board->GetChild(1));
        Frames(1);
    }
}

// The target stays on the left in all four cases, so the plan must take its side from `isLeft` and
// not from the positions. With {5, 5, 2} the run n is 2 of c = 3 layers and the flow takes 2 x 3
// s.
TEST_F(TubePour, PlanNamesTheRunTheSideAndTheFlightBeforeAnythingMoves) {
    struct Case {
        bool isLeft;
        bool split;
    };
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "isLeft " << c.isLeft << " split " << c.split);
        game->isSplitItRight = c.split;
        Orlix::Tube* target = MakeTube({}, -250.0f, 0);
        Orlix::Tube* source = MakeTube({5, 5, 2}, 250.0f, 1);
        // Planning starts from a raised tube: the resting point below is worked out by taking the
        // 100 units of lift off again.
        Lift(source);
        const engine::Vector2 lifted = source->TubeRect()->anchoredPosition();
        const engine::Vector2 restAt =
            source->GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT) - engine::Vector2{0.0f, 100.0f};

        const Orlix::TubePourPlan plan =
            source->Animator().PlanPour(*source, c.isLeft, *target, source->CountLiquidOut(*target));
        EXPECT_EQ(plan.source, source);
        EXPECT_EQ(plan.target, target);
        EXPECT_EQ(plan.n, 2);
        EXPECT_EQ(plan.c, 3);
        EXPECT_EQ(plan.color, 5);
        EXPECT_FLOAT_EQ(plan.t1, 1.0f);
        EXPECT_FLOAT_EQ(plan.pour, 6.0f);
        EXPECT_EQ(plan.top, source->Liquids()[2]);
        EXPECT_EQ(plan.lip, c.isLeft ? source->TubeTopLeft() : source->TubeTopRight());
        // Tilted to 90 degrees, a tube turning about its centre has its lip half a height to the
        // side. Shifting the centre by that much the other way, right for a left pour, puts the
        // lip over the target.
        const float side = c.split ? (c.isLeft ? 1.0f : -1.0f) * source->TubeRect()->size().y / 2.0f : 0.0f;
        const engine::Vector2 above =
            target->GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT) + engine::Vector2{side, 400.0f};
        EXPECT_NEAR(plan.destination.x, above.x, 1e-3f);
        EXPECT_NEAR(plan.destination.y, above.y, 1e-3f);
        if (c.split) {
            EXPECT_EQ(plan.pivot, Orlix::Tube::DEFAULT_PIVOT);
            EXPECT_NEAR(plan.back.x, restAt.x, 1e-3f);
            EXPECT_NEAR(plan.back.y, restAt.y, 1e-3f);
        } else {
            EXPECT_EQ(plan.pivot, c.isLeft ? source->PivotLeft() : source->PivotRight());
            // The lip pivot's resting place: the lifted pivot point, 100 units lower.
            const engine::Vector2 pivotAt = source->GetAnchorPos(plan.pivot);
            EXPECT_NEAR(plan.back.x, pivotAt.x, 1e-3f);
            EXPECT_NEAR(plan.back.y, pivotAt.y - 100.0f, 1e-3f);
        }
        // Planning moves nothing and leaves both colour lists alone.
        EXPECT_EQ(source->TubeRect()->anchoredPosition(), lifted);
        EXPECT_EQ(source->TubeRect()->pivot(), Orlix::Tube::DEFAULT_PIVOT);
        EXPECT_EQ(source->ListColorId(), (std::vector<int>{2, 5, 5}));
        EXPECT_TRUE(target->ListColorId().empty());
        EXPECT_FALSE(source->IsPouring());
        board->GetChild(0)->SetActive(false);
        board->GetChild(1)->SetActive(false);
        engine::Destroy(board->GetChild(0));
        engine::Destroy(board->GetChild(1));
        Frames(1);
    }
}

// A request made while the other movement runs is dropped, not queued, and its callback is not
// called.
TEST_F(TubePour, LiftAndReturnShareOneLock) {
    Orlix::Tube* tube = MakeTube({1}, 0.0f);
    const float rest = tube->TubeRect()->anchoredPosition().y;
    int lifted = 0;
    int returned = 0;
    tube->AnimChoosetube([&] { ++lifted; });
    tube->ReturnTube(false, [&] { ++returned; });  // ignored: the lift runs
    FramesUntil([&] { return lifted == 1; });
    EXPECT_FLOAT_EQ(tube->TubeRect()->anchoredPosition().y, rest + 100.0f);
    EXPECT_EQ(returned, 0);

    tube->ReturnTube(false, [&] { ++returned; });
    tube->AnimChoosetube([&] { ++lifted; });  // ignored: the return runs
    const double start = engine::Time::timeAsDouble();
    const double done = FramesUntil([&] { return returned == 1; });
    // The way down takes the 0.2 s of the lift, not the 1 s set for the return after a pour.
    EXPECT_NEAR(done - start, 0.2, kFrame + 1e-6);
    // Half a second is longer than a lift, so a queued one would show up here as lifted == 2 and a
    // raised tube.
    Frames(30);
    EXPECT_EQ(lifted, 1);
    EXPECT_FLOAT_EQ(tube->TubeRect()->anchoredPosition().y, rest);
}

TEST_F(TubePour, ReturningATubeThatWasNeverLiftedLeavesItInPlace) {
    Orlix::Tube* tube = MakeTube({1}, 300.0f);
    bool done = false;
    // With nothing to undo the callback runs inside the call, before any frame, so callers must be
    // ready for it at once.
    tube->ReturnTube(true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(tube->TubeRect()->anchoredPosition().x, 300.0f);
}

// After 1 s of a 6 s fill, one more layer of 3 s arrives. The merged fill lasts the longer of the
// remaining 5 s and the new 3 s, so it ends 6 s after the start.
TEST_F(TubePour, MergedFillContinuesFromTheCurrentLevelOverTheRemainingTime) {
    game->isMultiTube = true;
    game->isSplitItRight = true;
    anim.timeDelayLiquidIn = 0.5f;
    Orlix::Tube* target = MakeTube({}, 0.0f);
    const float bottom = target->BottomPos();
    // AddLiquid changes the list and LiquidInMulti animates it: the three 5s at the end are the 2
    // + 1 added here and below.
    target->AddLiquid(5, 2);
    target->LiquidInMulti(5, 3.0f, 2);  // 6 s, the first 0.5 s a delay
    const double start = engine::Time::timeAsDouble();
    Frames(60);
    engine::RawImage* fill = target->Liquids()[0];
    const float level = fill->transform()->anchoredPosition().y;
    EXPECT_GT(level, bottom);
    EXPECT_LT(level, bottom + 200.0f);

    target->AddLiquid(5, 1);
    target->LiquidInMulti(5, 3.0f, 1);  // 5 s remain, more than 3 s: the fill keeps the remaining time
    // The fill that was taken over reports to the host at once and the merged one at its end, so
    // two calls still give two reports.
    EXPECT_EQ(host->removed.size(), 1u);
    EXPECT_FLOAT_EQ(fill->transform()->anchoredPosition().y, level);
    Frames(1);
    EXPECT_GT(fill->transform()->anchoredPosition().y, level);  // no delay on a taken-over fill

    const double end = FramesUntil([&] { return host->removed.size() == 2; });
    EXPECT_NEAR(end - start, 6.0, 2 * kFrame + 1e-6);
    EXPECT_EQ(target->ListColorId(), (std::vector<int>{5, 5, 5}));
    EXPECT_FLOAT_EQ(target->Liquids()[2]->transform()->anchoredPosition().y, bottom + 300.0f);
    EXPECT_TRUE(target->Liquids()[2]->gameObject()->activeSelf());
}

// Taking the top layer out as a ball hides its image, but the list keeps the colour throughout, so
// putting the ball back must not add it again.
TEST_F(TubePour, WaterBallReturnedToItsTubeKeepsTheColourList) {
    Orlix::Tube* tube = MakeTube({2, 4}, 0.0f);
    engine::GameObject* ballObject = board->CreateChild("Ball");
    auto* ball = ballObject->AddComponent<engine::Image>();
    bool up = false;
    tube->AnimChooseTubeWaterBall(ball, [&] { up = true; });
    EXPECT_FALSE(tube->Liquids()[1]->gameObject()->activeSelf());
    EXPECT_TRUE(SameColor(ball->color(), colors.colors[2]));
    FramesUntil([&] { return up; });
    EXPECT_NEAR(ball->transform()->position().y, tube->View().topTubePos->position().y, 1e-3f);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{4, 2}));

    bool landed = false;
    // The last argument says that the ball goes back to its own tube. With `false`, as in the next
    // test, the colour is added to the list.
    tube->LiquidInWaterBall2(
        ball, 2, [&] { landed = true; }, true);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{4, 2}));
    const double start = engine::Time::timeAsDouble();
    const double done = FramesUntil([&] { return landed; });
    EXPECT_NEAR(done - start, 0.3, 2 * kFrame);
    EXPECT_EQ(tube->ListColorId(), (std::vector<int>{4, 2}));
    EXPECT_TRUE(tube->Liquids()[1]->gameObject()->activeSelf());
    EXPECT_TRUE(SameColor(tube->Liquids()[1]->color(), colors.colors[2]));
    EXPECT_EQ(spy->Count(EventList::GamePlay::RESET_WATER), 1);
}

// From the throw until the controller acts on the landing, the colour stands in both lists: {2, 2}
// and {4, 2}.
TEST_F(TubePour, ThrownBallIsAddedToTheTargetWhenTheDropStarts) {
    Orlix::Tube* source = MakeTube({2, 4}, -250.0f, 0);
    Orlix::Tube* target = MakeTube({2}, 250.0f, 1);
    auto* ball = board->CreateChild("Ball")->AddComponent<engine::Image>();
    source->AnimChooseTubeWaterBall(ball, nullptr);
    Frames(20);
    target->LiquidInWaterBall2(ball, 2, nullptr, false);
    EXPECT_EQ(target->ListColorId(), (std::vector<int>{2, 2}));
    // The source's list is the controller's to change when the ball has landed.
    EXPECT_EQ(source->ListColorId(), (std::vector<int>{4, 2}));
}

TEST_F(TubePour, SplitStyleFliesBesideTheTargetAndComesBackAlongTheUpperPath) {
    game->isSplitItRight = true;
    game->isTubeGoBackUpperPos = true;
    // The switch is global, so the last line turns it off again. Between the two stand EXPECTs,
    // which do not leave the function early; an ASSERT could skip that line.
    platform::SetDeveloperLogging(true);
    testing_support::LogCapture log;
    Orlix::Tube* target = MakeTube({}, -250.0f, 0);
    Orlix::Tube* source = MakeTube({1, 2}, 250.0f, 1);
    const engine::Vector3 rest = source->TubeRect()->position();  // before the lift: where it comes back to
    Lift(source);
    bool ended = false;
    const double start = engine::Time::timeAsDouble();
    source->LiquidOut(true, target, [&] { ended = true; });
    // The centre pivot flies half a tube height to the side of the spot above the target.
    EXPECT_EQ(source->TubeRect()->pivot(), Orlix::Tube::DEFAULT_PIVOT);
    const engine::Vector2 above =
        target->GetAnchorPos(Orlix::Tube::DEFAULT_PIVOT) + engine::Vector2{0.0f, 400.0f};
    const float half = source->TubeRect()->sizeDelta().y / 2.0f;
    // Sums of 1/60 may fall a hair short of 1.0; without the slack the wait could run one frame
    // into the next phase.
    FramesUntil([&] { return engine::Time::timeAsDouble() - start >= 1.0 - 1e-6; });
    EXPECT_NEAR(source->TubeRect()->anchoredPosition().x, above.x + half, 0.5f);
    EXPECT_NEAR(source->TubeRect()->anchoredPosition().y, above.y, 0.5f);
    FramesUntil([&] { return ended; });
    EXPECT_NEAR(source->TubeRect()->position().x, rest.x, 1e-2f);
    EXPECT_NEAR(source->TubeRect()->position().y, rest.y, 1e-2f);
    int pathLines = 0;
    for (const auto& line : log.Lines()) {
        // rfind from position 0 can match only at the line's start, so this counts lines that
        // begin with "path ".
        pathLines += line.text.rfind("path ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pathLines, 3);
    platform::SetDeveloperLogging(false);
}

}  // namespace
}  // namespace tube_test
