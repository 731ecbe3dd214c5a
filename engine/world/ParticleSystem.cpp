/*
 * Runs the emitter: update passes the frame's game time to simulate, which ages, moves and removes
 * particles and, while playing, emits new ones. play restarts the clock and fires the first burst;
 * after stop, simulate still moves what is left. Births go through emit, which stops at m_max.
 */
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::onEnable() {
    if (m_playOnAwake && !m_playing) play();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

std::unique_ptr<Component> ParticleSystem::clone() const {
    if (typeid(*this) != typeid(ParticleSystem)) return nullptr;  // a subclass would lose its own part
    auto copy = std::make_unique<ParticleSystem>(*this);
    copy->m_particles.clear();
    // Not playing, so the copy's own onEnable can start it with a fresh clock and burst.
    copy->m_playing = false;
    copy->m_elapsed = 0;
    copy->m_emitCarry = 0;
    return copy;
}

void ParticleSystem::play() {
    m_playing = true;
    m_elapsed = 0;
    m_emitCarry = 0;
    if (m_burst > 0) emit(m_burst);
}

void ParticleSystem::stop(bool clearParticles) {
    m_playing = false;
    if (clearParticles) m_particles.clear();
}

void ParticleSystem::emit(int count) {
    Transform* t = transform();
    Vector3 origin = t ? t->position() : Vector3{};
    // An angle of 0 points along +x, so 90 degrees turn the cone to the entity's up.
    float base = (t ? t->rotationZ() : 0.f) + 90.f;
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_max; ++i) {
        float a = (base + Random::range(-m_spread, m_spread)) * math::Deg2Rad;
        Particle p;
        p.position = origin;
        if (m_emitBox.x > 0) p.position.x += Random::range(-m_emitBox.x * 0.5f, m_emitBox.x * 0.5f);
        if (m_emitBox.y > 0) p.position.y += Random::range(-m_emitBox.y * 0.5f, m_emitBox.y * 0.5f);
        p.velocity = Vector3{std::cos(a), std::sin(a), 0} * m_speed;
        p.lifetime = m_lifetime;
        p.size = m_size;
        m_particles.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity.y -= m_gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    m_elapsed += dt;
    m_emitCarry += m_rate * dt;
    // The fraction is carried over: rate 10 and dt 0.25 make 2.5, so 2 are born now and 0.5 waits
    // for the next step.
    int n = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(n);
    emit(n);
    if (m_elapsed >= m_duration) {
        if (m_loop) {
            // Keeps the overshoot, so 5.25 of 5 seconds restarts at 0.25. The lower limit avoids
            // fmod by zero, which gives NaN.
            m_elapsed = std::fmod(m_elapsed, std::max(m_duration, 1e-3f));
            if (m_burst > 0) emit(m_burst);
        } else {
            m_playing = false;
        }
    }
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return Color::lerp(m_startColor, m_endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.f);
}

}  // namespace engine
