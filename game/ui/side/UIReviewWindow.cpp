/*
 * Lights a row of rating stars and sends the player to the store. A press on a star travels
 * through the callback its controller handed it, and the controller then sets the lit state of the
 * whole row, which is also what the count is read from. The rate button opens the store from the
 * close callback.
 */
#include "game/ui/side/UIReviewWindow.h"

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/ApplicationHelper.h"

void UIReviewGrade::awake() { TLib::Console::assertion(static_cast<bool>(m_imgIcon), "m_imgIcon is null"); }

void UIReviewGrade::initialize(int index, std::function<void(int)> callback) {
    m_index = index;
    m_callback = std::move(callback);
}

void UIReviewGrade::onClick() {
    if (m_callback) m_callback(m_index);
}

void UIReviewGrade::setIsSelected(bool selected) {
    m_isSelected = selected;
    if (m_imgIcon) m_imgIcon->setSprite(selected ? "icon_star" : "icon_star_off");
}

void UIReviewGradeController::initialize() {
    // Emptied first, so that initializing again rebuilds the row instead of listing each star
    // twice.
    m_uiReviewGrades.clear();
    int index = 0;
    for (auto* grade : getComponentsInChildren<UIReviewGrade>(true)) {
        grade->initialize(index++, [self = engine::Ref<UIReviewGradeController>(this)](int i) {
            if (self) self->onSelect(i);
        });
        m_uiReviewGrades.emplace_back(grade);
    }
}

void UIReviewGradeController::onSelect(int index) {
    // The pressed star and those before it light up, the rest go dark: index 2 of five lights 0, 1
    // and 2, a count of 3.
    for (size_t i = 0; i < m_uiReviewGrades.size(); ++i)
        if (auto* g = m_uiReviewGrades[i].get()) g->setIsSelected(static_cast<int>(i) <= index);
}

int UIReviewGradeController::getSelectedCount() const {
    int n = 0;
    for (const auto& g : m_uiReviewGrades) n += g && g->isSelected();
    return n;
}

void UIReviewWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // The game itself never initialises the stars; this template's row works once shown.
    if (m_gradeController) m_gradeController->initialize();
}

void UIReviewWindow::onRateIt() {
    // The identifier is copied into the callback, which then needs nothing from the closing
    // window.
    const std::string id = engine::Application::settings().identifier;
    onClose([id] { TLib::ApplicationHelper::openMarket(id); }, 0.f);
}
