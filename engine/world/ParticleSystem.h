#pragma once
// A simple particle emitter: particles born at the entity at an emission
// rate and in bursts, flying out at a start speed under gravity, fading from
// the start to the end colour over their lifetime. Simulated on game time;
// the renderers draw the particles (a sprite by name, or a soft dot), and
// headless runs keep them so tests can read them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;  // world units
};

class ParticleSystem : public Component {
public:
    void onEnable() override;
    void update() override;
    // A copy has the settings; live particles and the play clock stay with the original.
    std::unique_ptr<Component> clone() const override;

    void play();
    // Stops emitting; live particles finish unless cleared.
    void stop(bool clear = false);
    bool isPlaying() const { return m_playing; }
    void emit(int count);
    void clear() { m_particles.clear(); }
    // Advances the simulation by seconds (update does this with the frame's game time).
    void simulate(float seconds);

    float emissionRate() const { return m_rate; }
    void setEmissionRate(float perSecond) { m_rate = perSecond > 0 ? perSecond : 0; }
    // A burst emitted once at the start of each play.
    int burstCount() const { return m_burst; }
    void setBurstCount(int n) { m_burst = n > 0 ? n : 0; }
    float duration() const { return m_duration; }
    void setDuration(float s) { m_duration = s > 0 ? s : 0; }
    bool loop() const { return m_loop; }
    void setLoop(bool v) { m_loop = v; }
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool v) { m_playOnAwake = v; }
    float startLifetime() const { return m_lifetime; }
    void setStartLifetime(float s) { m_lifetime = s > 0 ? s : 0.01f; }
    float startSpeed() const { return m_speed; }
    void setStartSpeed(float s) { m_speed = s; }
    float startSize() const { return m_size; }
    void setStartSize(float s) { m_size = s; }
    // Half-angle of the emission cone around the entity's up direction, degrees.
    float spreadAngle() const { return m_spread; }
    void setSpreadAngle(float deg) { m_spread = deg; }
    float gravity() const { return m_gravity; }
    void setGravity(float g) { m_gravity = g; }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void setStartColor(Color c) { m_startColor = c; }
    void setEndColor(Color c) { m_endColor = c; }
    int maxParticles() const { return m_max; }
    void setMaxParticles(int n) { m_max = n > 0 ? n : 0; }
    const std::string& spriteName() const { return m_sprite; }
    void setSpriteName(std::string s) { m_sprite = std::move(s); }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }
    // Particles are born at random points of a box of this size centred on the
    // entity (0 x 0, the default: at the entity itself).
    Vector2 emitBox() const { return m_emitBox; }
    void setEmitBox(Vector2 size) { m_emitBox = size; }

    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    Color colorOf(const Particle& p) const;

private:
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_elapsed = 0, m_emitCarry = 0;
    float m_rate = 10, m_duration = 5, m_lifetime = 1, m_speed = 1, m_size = 0.1f, m_spread = 25, m_gravity = 0;
    int m_burst = 0, m_max = 1000, m_sortingOrder = 0;
    bool m_loop = true, m_playOnAwake = true;
    Color m_startColor = Color::white(), m_endColor{1, 1, 1, 0};
    std::string m_sprite;
    Vector2 m_emitBox;
};

}  // namespace engine
