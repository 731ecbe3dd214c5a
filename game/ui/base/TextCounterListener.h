#pragma once
// A number text that rolls from an old value to a new one on unscaled time.
// It registers with the counter manager from its wake to its destruction;
// values are 64-bit throughout, so large totals roll and land exactly.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/core/base/Args.h"
#include "framework/core/base/DisposableBehaviour.h"

namespace engine::ui {
class Text;
}

class TextCounterListener : public TLib::DisposableBehaviour {
public:
    using TLib::DisposableBehaviour::Dispose;
    static constexpr int64_t kFullRollChange = 300;

    void awake() override;
    void onDestroy() override;
    void onEnable() override {}

    virtual void run(int64_t start, int64_t end, const TLib::Args& args);
    // Stops where it stands: the text keeps the value it shows.
    virtual void stop();
    virtual void setCount(int64_t count, const TLib::Args& args);

    bool isRolling() const { return m_tweener && m_tweener->isActive(); }
    // The roll's length for a change: the full duration from a change of 300 up.
    float durationFor(int64_t start, int64_t end) const;

    engine::Ref<engine::ui::Text> m_text;
    float m_duration = 0.3f;

protected:
    void Dispose(bool disposing) override;

    std::shared_ptr<engine::tween::Int64Tween> m_tweener;
};
