#pragma once
// The cheat panel of debug builds: a button that drops the panel up and
// down, and four fields that set the gold count, the rod power, the line
// length and the bait grade when their edit ends. Power and length last
// until the status is next recomputed from the gear; the gold and the bait
// grade are saved.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Entity;
namespace ui {
class InputField;
}
}  // namespace engine

class UICheat : public engine::Component {
public:
    static constexpr const char* kPath = "Debug/UICheat";
    static constexpr float kMinLength = 3;
    static constexpr float kMaxLength = 50;

    void awake() override;
    void start() override;

    void onClickDropUpButton();
    void onEndEditGold(const std::string& text);
    void onEndEditPower(const std::string& text);
    void onEndEditLength(const std::string& text);
    void onEndEditBaitGrade(const std::string& text);

    // Set in the template.
    engine::Ref<engine::Entity> m_objCheatPanel;
    engine::Ref<engine::ui::InputField> m_goldInputField;
    engine::Ref<engine::ui::InputField> m_powerInputField;
    engine::Ref<engine::ui::InputField> m_lengthInputField;
    engine::Ref<engine::ui::InputField> m_gradeInputField;
};
