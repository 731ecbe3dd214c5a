#pragma once
// The row of chest icons in the play window's top bar: one icon per chest
// in the chest store. A tap on a closed chest plays its opening, on an
// opened one shows its reward. The row dims and takes no taps while the
// player casts, reels or steers.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/base/UIGameLayoutGroup.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

class UIPlayChestNotificatorItemCreateData : public TLib::UILayoutGroupItemCreateData {
public:
    int uid = 0;  // in the chest store
    int tableId = 0;  // Chest row
};

class UIPlayChestNotificatorItem : public UIGameLayoutGroupItem {
public:
    engine::Ref<engine::ui::Image> m_closeIcon;
    engine::Ref<engine::ui::Image> m_openIcon;
    engine::Ref<engine::ui::CanvasGroup> m_canvsGroup;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::Entity> m_objParticle;

    void awake() override;
    void initialize(const std::shared_ptr<TLib::UILayoutGroupItemCreateData>& createData) override;
    void refresh() override;
    void onClick() override;
    // A chest picture flies from the chest at sea (a world position) into the icon.
    void runGainEvent(engine::Vector3 pos);

    int uid() const { return m_uid; }
    int tableId() const { return m_tableId; }
    bool interactable() const;
    void setInteractable(bool active);
    bool isGainRunning() const { return m_isGainRunning; }

private:
    engine::Routine coGain(engine::Vector3 pos);

    int m_uid = 0;
    int m_tableId = 0;
    engine::RoutineHandle m_coGain;
    bool m_isGainRunning = false;
};

class UIPlayChestNotificator : public UIGameLayoutGroup {
public:
    static constexpr const char* kItemPath = "UI/Window/UIPlayWindow/UIPlayChestNotificatorItem";

    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

    void awake() override;
    // One icon per stored chest, in the store's order.
    void initialize(const std::shared_ptr<TLib::UILayoutGroupCreateData>& createData) override;
    // Appends the icon of a chest just stored and answers it.
    UIPlayChestNotificatorItem* addChest(int uid, int tableId);
    void removeItem(int uid);
    UIPlayChestNotificatorItem* getItem(int uid) const;
    // Icons interactable or not; the row at alpha 1 or 0.
    void setActive(bool active);
    // Icons interactable or not; the row between 1 and 0.3, faded on game time.
    void interactable(bool active, bool useFade, float fadeTime);
    // What the last setActive or interactable asked for; new icons follow it.
    bool isInteractable() const { return m_isInteractable; }

    using UIGameLayoutGroup::removeItem;

private:
    bool m_isInteractable = true;
};
