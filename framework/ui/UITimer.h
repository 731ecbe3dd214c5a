#pragma once
// A countdown text to a date and time of the local clock.
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UITimer : public UIPanel {
public:
    using UIPanel::Dispose;

    // Set where the widget is built.
    engine::Ref<engine::ui::Text> m_time;
    std::string m_emptyTime;

    // An empty text shows the empty time and calls back at once; a text
    // that is not a date and time is logged and treated the same way.
    void initialize(const std::string& destDateTime, std::function<void()> timerCallback);
    virtual void setTimeText(int t);
    virtual std::string timeToString(int t);

protected:
    void Dispose(bool disposing) override;

private:
    engine::Routine coTimer(engine::DateTime dest);
    void show(const std::string& text);
    void finish();

    engine::RoutineHandle m_coTimer;
    std::function<void()> m_timerCallback;
};

}  // namespace TLib
