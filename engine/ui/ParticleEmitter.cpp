/*
 * Runs a small CPU particle simulation and draws one rectangle for each live particle. Update
 * feeds the frame time to Step, which emits the burst and the steady flow while playing, then
 * moves, ages and removes particles; Draw only reads the result. Motion does not depend on
 * playing, so particles in the air carry on after Stop or the end of a cycle.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace engine {

ParticleEmitter::ParticleEmitter() {
    SetRaycastTarget(false);
}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable<ParticleEmitter, Graphic>(other),
      m_settings(other.m_settings),
      m_sprite(other.m_sprite),
      m_startColor(other.m_startColor),
      m_playOnAwake(other.m_playOnAwake) {}

// Resets the cycle but leaves live particles in place, so a restart adds its burst to those still
// in flight.
void ParticleEmitter::Play() {
    m_playing = true;
    m_burstDone = false;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
}

void ParticleEmitter::Stop() {
    m_playing = false;
}

void ParticleEmitter::Clear() {
    m_particles.clear();
}

void ParticleEmitter::Rewind() {
    Stop();
    Clear();
    m_time = 0.0f;
    m_burstDone = false;
}

// Stops early once maxParticles are alive. Direction 90 with spread 60 gives angles from 60 to 120
// degrees.
void ParticleEmitter::Emit(int n) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const ParticleSettings& s = m_settings;
    for (int i = 0; i < n && static_cast<int>(m_particles.size()) < std::max(0, s.maxParticles); ++i) {
        const float angle = (s.direction + Random::Range(-s.spread * 0.5f, s.spread * 0.5f)) * kDeg;
        const float speed = Random::Range(s.speedMin, s.speedMax);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps life above zero, since Draw divides age by it.
        p.life = std::max(0.01f, Random::Range(s.lifetimeMin, s.lifetimeMax));
        p.size = Random::Range(s.sizeMin, s.sizeMax);
        m_particles.push_back(p);
    }
}

void ParticleEmitter::Step(float dt) {
    if (dt < 0.0f) {
        return;
    }
    if (m_playing) {
        if (!m_burstDone) {
            Emit(m_settings.burstCount);
            m_burstDone = true;
        }
        // Fractions carry over between steps: rate 50 with dt 0.03 owes 1.5, so one particle is
        // emitted and 0.5 stays. Particles refused by the cap are not owed later.
        m_emitDebt += m_settings.rate * dt;
        const int whole = static_cast<int>(m_emitDebt);
        if (whole > 0) {
            Emit(whole);
            m_emitDebt -= static_cast<float>(whole);
        }
        m_time += dt;
        if (m_time >= m_settings.duration) {
            if (m_settings.loop) {
                // Keeping the overshoot stops cycles from drifting: with duration 1, time 1.02
                // becomes 0.02.
                m_time = std::fmod(m_time, std::max(m_settings.duration, 1e-3f));
                Emit(m_settings.burstCount);  // the next cycle starts now, with its burst
                m_burstDone = true;
            } else {
                m_playing = false;
            }
        }
    }
    // Velocity changes before position, so this step's gravity already counts in the move, also
    // for particles emitted above.
    for (Particle& p : m_particles) {
        p.velocity += m_settings.gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::Awake() {
    if (m_playOnAwake) {
        Play();
    }
}

void ParticleEmitter::Update() {
    Step(Time::deltaTime());
}

void ParticleEmitter::Draw(UiDrawContext& ctx) {
    if (m_particles.empty() || ctx.painter == nullptr) {
        return;
    }
    TextureId texture = kNoTexture;
    UvRect uv;
    // Only an empty name gives plain coloured squares; a named sprite that cannot be resolved
    // draws nothing.
    if (!m_sprite.empty()) {
        const Sprite* s =
            ctx.graphics != nullptr ? ctx.graphics->Sprites().Get(m_sprite.name, m_sprite.index) : nullptr;
        if (s == nullptr) {
            return;
        }
        texture = s->texture;
        uv = s->uv;
    }
    for (const Particle& p : m_particles) {
        Color c = m_startColor;
        if (m_settings.fadeOut) {
            c.a *= std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f);
        }
        const float h = p.size * 0.5f;
        ctx.DrawRect(texture, {p.position.x - h, p.position.y - h, p.size, p.size}, uv, c);
    }
}

}  // namespace engine
