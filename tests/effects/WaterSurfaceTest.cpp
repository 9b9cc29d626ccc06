/*
 * Runs the visual effect components on a real engine and checks their geometry and motion by
 * number. The water tests call Splash, Step and ResetMesh directly, so the time step is exact,
 * while the wave and spinner tests rely on engine frames to start or advance the component.
 * Components that set themselves up on activation are added to an inactive object, configured, and
 * then switched on. Expected values are worked by hand where the motion is fixed, and given as
 * ranges where a random seed or the real clock takes part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/AutoRotate.h"
#include "effects/ConfettiDirection.h"
#include "effects/DynamicWater2D.h"
#include "effects/GenerateWave.h"
#include "effects/WaterStrip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/ParticleEmitter.h"

using namespace Orlix;

namespace {

// Gives a test its own engine, so objects and running effects do not carry over into the next
// test.
class WaterSurface : public ::testing::Test {
protected:
    WaterSurface() : m_Engine(std::make_unique<engine::Engine>()) {}
    engine::Scene& scene() { return m_Engine->scene(); }

    // A spring surface of q columns between x = -10 and 10, resting at y = 5.
    DynamicWater2D* MakeWater(int q) {
        engine::GameObject* object = scene().CreateObject("Water");
        // Awake waits until the object is first activated, so the bounds and quality must be set
        // before SetActive(true). The mesh then exists as soon as this helper returns, without a
        // frame.
        object->SetActive(false);
        auto* water = object->AddComponent<DynamicWater2D>();
        // The order is top, right, bottom, left.
        water->bound = {5.0f, 10.0f, -5.0f, -10.0f};
        water->quality = q;
        water->splashAmount = 100.0f;
        water->radius = 4.0f;
        object->SetActive(true);
        return water;
    }

    std::unique_ptr<engine::Engine> m_Engine;
};

// The top row comes first, so the bottom vertex of column i sits at index q + i. Gap i gives
// triangles (q+i, i, q+i+1) and (i, i+1, q+i+1); with q = 3 and i = 1 that is 4, 1, 5 and 1, 2, 5.
TEST_F(WaterSurface, StripHasTwoRowsAndTwoTrianglesPerGap) {
    const auto vertices = WaterStrip::Vertices({5.0f, 10.0f, -5.0f, -10.0f}, 3);
    ASSERT_EQ(vertices.size(), 6u);
    const float xs[3] = {-10.0f, 0.0f, 10.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vertices[static_cast<std::size_t>(i)], (engine::Vector3{xs[i], 5.0f, 0.0f}));
        EXPECT_EQ(vertices[static_cast<std::size_t>(3 + i)], (engine::Vector3{xs[i], -5.0f, 0.0f}));
    }
    EXPECT_EQ(WaterStrip::Triangles(3), (std::vector<int>{3, 0, 4, 0, 1, 4, 4, 1, 5, 1, 2, 5}));
}

TEST_F(WaterSurface, OneSpringStepMatchesTheHandWorkedFrame) {
    DynamicWater2D* water = MakeWater(3);
    ASSERT_NE(water->mesh(), nullptr);
    // Two gaps of two triangles with three indices each.
    EXPECT_EQ(water->mesh()->triangles().size(), 12u);
    // The splash point lies 5 below the surface, farther than the radius of 4, and still hits:
    // only the horizontal distance counts.
    water->Splash({0.0f, 0.0f}, -2.0f, 4.0f);  // only the middle column (x = 0) is within 4
    EXPECT_FLOAT_EQ(water->timer(), 3.0f);
    water->SetHeight(0, 6.0f);  // column 0 displaced by +1
    // The argument runs the timer down from 3 to 2.5 but does not scale the motion: the middle
    // column drops by its full velocity, from 5 to 3. Height moves first, and the acceleration is
    // added to the velocity afterwards.
    water->Step(0.5f);
    // Springs: a0 = -(0.02 x 1 + 0) = -0.02, y0 = 6, v0 = -0.02; a1 = -(0 + -2 x 0.1) = 0.2, y1 = 3,
    // v1 = -1.8; column 2 rests.
    // Spread in order: k=0: right = 0.1 x (6 - 3) = 0.3 -> v1 = -1.5; k=1: left = 0.1 x (3 - 6) = -0.3
    // -> v0 = -0.32, right = 0.1 x (3 - 5) = -0.2 -> v2 = -0.2; k=2: left = 0.1 x (5 - 3) = 0.2 -> v1 = -1.3.
    EXPECT_FLOAT_EQ(water->vertices()[0].y, 6.0f);
    // The spread pass changes velocities but not heights, so the columns keep what the spring pass
    // gave them.
    EXPECT_FLOAT_EQ(water->vertices()[1].y, 3.0f);
    EXPECT_FLOAT_EQ(water->vertices()[2].y, 5.0f);
    EXPECT_NEAR(water->accelerations()[0], -0.02f, 1e-6f);
    EXPECT_NEAR(water->accelerations()[1], 0.2f, 1e-6f);
    EXPECT_NEAR(water->velocities()[0], -0.32f, 1e-6f);
    EXPECT_NEAR(water->velocities()[1], -1.3f, 1e-6f);
    EXPECT_NEAR(water->velocities()[2], -0.2f, 1e-6f);
    EXPECT_NEAR(water->rightDeltas()[0], 0.3f, 1e-6f);
    EXPECT_NEAR(water->leftDeltas()[2], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(water->timer(), 2.5f);
    // The mesh shows the new heights.
    EXPECT_FLOAT_EQ(water->mesh()->vertices()[1].y, 3.0f);
}

TEST_F(WaterSurface, ResetFlattensAndStopsButKeepsVelocities) {
    DynamicWater2D* water = MakeWater(5);
    water->Splash(0.0f);  // force -(100 x 0.04) = -4 around x = 0 within 4: column 2 only
    EXPECT_FLOAT_EQ(water->velocities()[2], -4.0f);
    water->Step(1.0f / 60.0f);
    EXPECT_NE(water->vertices()[2].y, 5.0f);
    // Column 0 gets a velocity by hand so there is a known value that ResetMesh has to leave
    // alone.
    water->SetVelocity(0, 0.7f);
    water->ResetMesh();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(water->vertices()[static_cast<std::size_t>(i)].y, 5.0f);
    }
    EXPECT_LE(water->timer(), 0.0f);
    const float kept = water->velocities()[0];
    EXPECT_FLOAT_EQ(kept, 0.7f);
    water->Step(1.0f / 60.0f);  // stopped: nothing moves despite the velocities
    EXPECT_FLOAT_EQ(water->vertices()[0].y, 5.0f);
    // Five columns lie 5 apart, so a radius of 3 around x = 10 reaches just the last one, and
    // column 0 must still hold 0.7.
    water->Splash({10.0f, 0.0f}, -1.0f, 3.0f);  // a later splash away from column 0
    EXPECT_FLOAT_EQ(water->velocities()[0], kept);
    EXPECT_FLOAT_EQ(water->velocities()[4], -1.0f);
}

TEST_F(WaterSurface, WaveOfZeroHeightIsFlatAtTheTop) {
    engine::GameObject* object = scene().CreateObject("Wave");
    auto* wave = object->AddComponent<GenerateWave>();
    wave->bound = {20.0f, 50.0f, -20.0f, -50.0f};
    wave->quality = 8;
    m_Engine->Frame();  // Start builds the mesh
    ASSERT_NE(wave->mesh(), nullptr);
    EXPECT_GE(wave->randomSeed, 0.0f);
    EXPECT_LE(wave->randomSeed, 100.0f);
    wave->waveHeight = 0.0f;
    // Evaluate takes the time as an argument, so the shape can be checked without running more
    // frames.
    wave->Evaluate(3.7f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(wave->vertices()[static_cast<std::size_t>(i)].y, 20.0f);
        EXPECT_FLOAT_EQ(wave->vertices()[static_cast<std::size_t>(8 + i)].y, -20.0f);
    }
    // The seed is random, so only the range can be checked: crests reach down from 20 by the wave
    // height of 6, with a tenth of that height allowed on either side, giving 13.4 to 20.6.
    wave->waveHeight = 6.0f;
    wave->Evaluate(3.7f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(wave->vertices()[static_cast<std::size_t>(i)].y, 20.0f + 6.0f * 0.1f);
        EXPECT_GE(wave->vertices()[static_cast<std::size_t>(i)].y, 14.0f - 6.0f * 0.1f);
    }
}

TEST_F(WaterSurface, ConfettiShowsExactlyOneBurst) {
    engine::GameObject* root = scene().CreateObject("Confetti");
    // The bursts must be in place before activation, because that is when confettiList is expected
    // to hold them, hidden and with playOnAwake off.
    root->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        root->CreateChild("Burst" + std::to_string(i))->AddComponent<engine::ParticleEmitter>();
    }
    auto* confetti = root->AddComponent<ConfettiDirection>();
    root->SetActive(true);
    ASSERT_EQ(confetti->confettiList.size(), 3u);
    for (engine::ParticleEmitter* e : confetti->confettiList) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
        EXPECT_FALSE(e->playOnAwake());
    }
    // A fixed seed makes the random pick repeatable.
    engine::Random::InitState(7);
    confetti->StartEffect({10.0f, 20.0f, 0.0f});
    // The second call must hide the burst of the first, whether or not the same one is picked
    // again; the visible one has to be at the new x of 30.
    confetti->StartEffect({30.0f, 40.0f, 0.0f});
    int visible = 0;
    for (engine::ParticleEmitter* e : confetti->confettiList) {
        if (e->gameObject()->activeSelf()) {
            ++visible;
            EXPECT_TRUE(e->isPlaying());
            EXPECT_FLOAT_EQ(e->transform()->position().x, 30.0f);
        }
    }
    EXPECT_EQ(visible, 1);
    confetti->StopEffect();
    for (engine::ParticleEmitter* e : confetti->confettiList) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
    }
}

TEST_F(WaterSurface, SpinnerTurnsTwoDegreesClockwiseEveryStepWhileEnabled) {
    engine::GameObject* object = scene().CreateObject("Spinner");
    auto* spin = object->AddComponent<AutoRotate>();
    for (int i = 0; i < 60; ++i) {
        m_Engine->Frame();
    }
    // A step waits at least 0.02 s of real time and resumes on a frame: with 1/60 s frames every
    // second frame, so one second turns 30 steps of 2 degrees (at most 50 on a fast clock).
    const float z = object->transform()->localRotation();
    // Thirty steps give -60, and the bound leaves room for one step fewer. The lower bound is 50
    // steps.
    EXPECT_LE(z, -58.0f);
    EXPECT_GE(z, -100.0f);
    // Whole steps of 2 degrees always end on an even angle, so this holds however many steps the
    // clock allowed.
    EXPECT_EQ(static_cast<int>(std::lround(z)) % 2, 0);
    // Disabling must stop the turning itself; z was read before it, and 30 more frames may not
    // change it.
    spin->SetEnabled(false);
    for (int i = 0; i < 30; ++i) {
        m_Engine->Frame();
    }
    EXPECT_FLOAT_EQ(object->transform()->localRotation(), z);
}

}  // namespace
