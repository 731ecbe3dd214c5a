#pragma once
// The review window: a row of stars and the button to the game's store page.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/base/UIGameWindow.h"

class UIReviewGrade : public engine::Component {
public:
    void awake() override;
    void initialize(int index, std::function<void(int)> callback);
    void onClick();
    int index() const { return m_index; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);

    engine::Ref<engine::ui::Image> m_imgIcon;

private:
    int m_index = 0;
    bool m_isSelected = false;
    std::function<void(int)> m_callback;
};

class UIReviewGradeController : public engine::Component {
public:
    // Every star below, inactive ones too, in hierarchy order.
    void initialize();
    void onSelect(int index);
    int getSelectedCount() const;

    std::vector<engine::Ref<UIReviewGrade>> m_uiReviewGrades;
};

class UIReviewWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIReviewWindow/UIReviewWindow";
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    // Closes, then opens the app's store page.
    void onRateIt();

    engine::Ref<UIReviewGradeController> m_gradeController;  // the star row this template carries
};
