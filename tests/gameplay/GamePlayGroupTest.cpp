/*
 * Checks when GamePlayGroup decides that a board has no move left, on tubes built directly in an
 * engine scene. Two tubes have a move when their top colours match and the whole top run of one,
 * added to all layers of the other, fits the smaller capacity. Slot builds each tube and appends
 * it to the group, whose methods then judge the board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/Pool.h"
#include "gameplay/GamePlayGroup.h"
#include "gameplay/Tube.h"

using namespace Orlix;

namespace {

using Layers = std::vector<int>;
constexpr int R = 0;
constexpr int B = 1;
constexpr int G = 2;

class GamePlayGroupTest : public ::testing::Test {
protected:
    // The pool is static and outlives the fixture, so it is cleared here and again in the
    // destructor to keep one test's group from being found by the next.
    GamePlayGroupTest() {
        Orlix::Pool::ClearAll();
        m_Engine = std::make_unique<engine::Engine>();
        m_Group = m_Engine->scene().CreateObject("GamePlay")->AddComponent<GamePlayGroup>();
    }
    ~GamePlayGroupTest() override {
        m_Engine.reset();
        Orlix::Pool::ClearAll();
    }

    // Adds a tube slot holding `bottomFirst`.
    Orlix::Tube* Slot(Layers bottomFirst, int capacity = 4) {
        const int id = static_cast<int>(m_Group->tubes.size());
        auto* tube =
            m_Group->gameObject()->CreateChild("Tube" + std::to_string(id))->AddComponent<Orlix::Tube>();
        // Init takes the layers top first, hence the reversal. The id equals the slot's index in
        // the group.
        tube->Init(capacity, 100.0f, ColorData{}, Layers(bottomFirst.rbegin(), bottomFirst.rend()), nullptr,
                   nullptr, AnimationData{}, id, true, true);
        m_Group->tubes.emplace_back(tube);
        return tube;
    }

    std::unique_ptr<engine::Engine> m_Engine;
    // Belongs to the engine's scene, so it is valid only while m_Engine lives.
    GamePlayGroup* m_Group = nullptr;
};

TEST_F(GamePlayGroupTest, RegistersItselfInThePool) {
    m_Group->LocateGroup();
    EXPECT_EQ(Orlix::Pool::Get<GamePlayGroup>(), m_Group);
}

TEST_F(GamePlayGroupTest, FullTubesWithTopRunsThatDoNotFitHaveNoMove) {
    Slot({B, B, B, R});
    Slot({G, G, G, R});
    EXPECT_TRUE(m_Group->CheckNoMoreMove());  // 1 + 4 > 4 both ways
}

TEST_F(GamePlayGroupTest, ARunThatFitsWholeIsAMove) {
    Slot({B, B, B, R});
    Slot({G, G, R});
    EXPECT_FALSE(m_Group->CheckNoMoreMove());  // 1 + 3 <= 4
}

TEST_F(GamePlayGroupTest, AnEmptySwitchedOnTubeIsAlwaysAMove) {
    Slot({B, B, B, R});
    Slot({G, G, G, B});
    Slot({});
    EXPECT_FALSE(m_Group->CheckNoMoreMove());
}

TEST_F(GamePlayGroupTest, SwitchedOffAndMissingSlotsAreLeftOut) {
    Slot({B, B, B, R});
    Slot({G, G, G, B});
    // Switched on, this empty tube would count as a move, so the result below holds only if it is
    // skipped.
    Slot({})->gameObject()->SetActive(false);
    m_Group->tubes.emplace_back();  // an unset slot
    EXPECT_TRUE(m_Group->CheckNoMoreMove());
    EXPECT_EQ(m_Group->ActiveTubes().size(), 2u);
}

TEST_F(GamePlayGroupTest, PartialFitDoesNotCount) {
    Orlix::Tube* a = Slot({G, R, R});
    Orlix::Tube* b = Slot({B, B, R, R});
    EXPECT_FALSE(m_Group->Check2TubeCanMove(*a, *b));  // 2 + 4 > 4 and 2 + 3 > 4
    Orlix::Tube* c = Slot({R, R}, 3);
    Orlix::Tube* d = Slot({R});
    EXPECT_TRUE(m_Group->Check2TubeCanMove(*c, *d));  // the smaller capacity, 3, takes 1 + 2
    // The two layers would fit, 2 + 2 = 4, so only the differing top colours, R and G, refuse this
    // pair.
    EXPECT_FALSE(m_Group->Check2TubeCanMove(*a, *Slot({R, G})));
}

TEST_F(GamePlayGroupTest, TopRunLength) {
    EXPECT_EQ(m_Group->GetNumberBallSameColor(*Slot({})), 0);
    EXPECT_EQ(m_Group->GetNumberBallSameColor(*Slot({G, G, G})), 3);
    EXPECT_EQ(m_Group->GetNumberBallSameColor(*Slot({B, G, G})), 2);
}

}  // namespace
