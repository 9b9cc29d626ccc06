// Simple CPU particles drawn as sprites in the emitter's local space: bursts and continuous loops.
//
// Each play cycle lasts `duration` seconds: it emits `burstCount` particles at its start and
// `rate` particles a second through it; with loop on, cycles repeat until Stop. Particles move
// with a start speed in a cone around `direction`, fall with gravity, and fade out over their
// lifetime. Time is the game's scaled frame time. With playOnAwake the emitter plays when it is
// first switched on. Stop ends emission; live particles finish unless Clear() is called.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRef.h"

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;
    bool loop = false;
    int burstCount = 20;
    float rate = 0.0f;  // particles per second during a cycle
    int maxParticles = 300;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float speedMin = 200.0f, speedMax = 400.0f;  // units per second
    float sizeMin = 12.0f, sizeMax = 24.0f;
    float direction = 90.0f;  // degrees, counter-clockwise from +x (90 is up)
    float spread = 60.0f;     // cone width in degrees
    Vector2 gravity{0.0f, -600.0f};
    bool fadeOut = true;
};

class ParticleEmitter : public Cloneable<ParticleEmitter, Graphic> {
public:
    ParticleEmitter();
    // A copy takes the settings, not the live particles.
    ParticleEmitter(const ParticleEmitter& other);

    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }
    const SpriteRef& sprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    bool loop() const { return m_settings.loop; }
    void SetLoop(bool on) { m_settings.loop = on; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Starts a cycle from time 0 (the burst fires on the next step); playing again restarts.
    void Play();
    void Stop();
    // Removes every live particle.
    void Clear();
    // Stop, Clear and back to time 0.
    void Rewind();
    bool isPlaying() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Emits n particles now.
    void Emit(int n);
    // Advances the simulation (Update calls it with the frame's scaled time).
    void Step(float seconds);

    void Awake() override;
    void Update() override;
    void Draw(UiDrawContext& ctx) override;
    bool PassesAlphaDown() const override { return false; }

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float size = 10.0f;
    };

    ParticleSettings m_settings;
    SpriteRef m_sprite;
    Color m_startColor = Color::white();
    bool m_playOnAwake = true;
    bool m_playing = false;
    bool m_burstDone = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::vector<Particle> m_particles;
};

}  // namespace engine
