#pragma once
// A pooled floating text of the play window: it rises and blinks on real
// time, then returns to its pool.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/flow/bind/GameBasePool.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class UITriggerTextEffect : public GameBasePool {
public:
    enum class Type : int { Fishing = 0, Damage = 1 };

    using GameBasePool::Dispose;

    void awake() override;
    void initialize(Type type, std::string text);

    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::ui::RectTransform> m_rectContainer;
    engine::Ref<engine::ui::CanvasGroup> m_cgContainer;
    engine::Vector2 m_defaultPos;

    // What the last initialize was given (tests and tools read it).
    Type type() const { return m_type; }

protected:
    void Dispose(bool disposing) override;

private:
    Type m_type = Type::Fishing;
};
