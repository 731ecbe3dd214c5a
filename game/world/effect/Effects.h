#pragma once
// The pooled effects beside CommonEffect: the interface effect placed at a
// canvas position, the heart that rises from an aquarium fish, the fish
// information mark; and two markers used while authoring scenes.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/flow/bind/GameBasePool.h"
#include "game/world/effect/CommonEffect.h"

class Fish;

class UICommonEffect : public CommonEffect {
public:
    // position: already on the canvas plane (as the tap tutorial gives it).
    void initialize(engine::Vector3 position, engine::Vector3 rotation, engine::Vector3 scale) override;
};

class HeartCollectEffect : public GameBasePool {
public:
    using GameBasePool::Dispose;
    void awake() override;
    // Pops, rises and fades on unscaled time, then goes back to its pool.
    void play();

    engine::Ref<engine::SpriteRenderer> m_sprite;

protected:
    void Dispose(bool disposing) override;
};

class UIFishInfoEffect : public GameBasePool {
public:
    using GameBasePool::Dispose;
    static constexpr const char* questionText = "???";

    void awake() override;
    // "???" when the fish outclasses the rod by the radar level or more, else its power.
    void setData(Fish* fish);
    void play(float delay);
    // What setData chose (tests read it).
    const std::string& shownText() const { return m_shown; }

    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::Transform> m_effect;

protected:
    void Dispose(bool disposing) override;

private:
    std::string m_shown;
};

class DebugCameraPoint : public engine::Component {
public:
    enum class eMode : int { Perspective = 0, Orthographic = 1 };
    eMode mode() const { return m_mode; }
    float fov() const { return m_fov; }
    float size() const { return m_size; }
    engine::Vector3 position() const { return transform()->position(); }
    engine::Vector3 rotation() const { return transform()->eulerAngles(); }

    eMode m_mode = eMode::Perspective;
    float m_fov = 60.f;
    float m_size = 5.f;
};

class DebugDisplayGizmo : public engine::Component {
public:
    bool m_showGizmo = true;
    std::string m_alias;
    engine::Vector3 m_size{1, 1, 1};
};
