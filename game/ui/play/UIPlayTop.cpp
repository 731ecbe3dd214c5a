/*
 * Refresh, buff and chest calls are passed on to the part concerned, and a part that is not set is
 * skipped. The bar itself decides what is on: setActivePanel switches whole entities and can fade
 * the bar's canvas group, while setActivePanelByFishing leaves the entities on and changes only
 * chest input and the fishing panel's fade. Until the Carry tutorial is done, applyCarryGate runs
 * after each setActivePanel change and keeps the status and fishing panels off.
 */
#include "game/ui/play/UIPlayTop.h"

#include <memory>

#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eTutorial.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/AltarTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/ui/play/PanelFade.h"
#include "game/ui/play/PlayTutorialGate.h"

namespace {
bool carryDone() { return playTutorialDone(static_cast<int>(eTutorial::Carry)); }

// Accepts null, and leaves an entity alone when it is already in the wanted state, so callers can
// repeat a request freely.
void show(engine::Entity* e, bool active) {
    if (e && e->activeSelf() != active) e->setActive(active);
}
}  // namespace

void UIPlayInfo::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_textLevel), "m_textLevel is null");
    TLib::Console::assertion(static_cast<bool>(m_textExp), "m_textExp is null");
    TLib::Console::assertion(static_cast<bool>(m_imgExpGauge), "m_imgExpGauge is null");
    TLib::Console::assertion(static_cast<bool>(m_cgDestExpGauge), "m_cgDestExpGauge is null");
    TLib::Console::assertion(static_cast<bool>(m_cgAddtiveIcon), "m_cgAddtiveIcon is null");
    TLib::Console::assertion(static_cast<bool>(m_objParticle), "m_objParticle is null");
    TLib::Console::assertion(static_cast<bool>(m_slotPanel), "m_slotPanel is null");
}

void UIPlayInfo::initialize() {
    TLib::UIPanel::initialize();
    refresh();
    refreshSlots();
}

void UIPlayInfo::refreshSlots() {
    if (m_slotPanel) m_slotPanel->refreshSlots();
}

// Without altar data the last shown values stay. Otherwise 30 experience out of a needed 120 reads
// "(30 / 120)" and fills the gauge to 0.25.
void UIPlayInfo::refreshStatus() {
    auto* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    if (!altar) return;
    if (m_textLevel) m_textLevel->setText(std::to_string(altar->level()));
    const AltarRow* row = GameTableManager::instance()->findRow<AltarRow>(eTable::Altar, altar->altarId());
    // A missing table row is shown like the maximum level. The needExp test also keeps the
    // division below from dividing by zero.
    if (altar->isMaxLevel() || !row || row->needExp <= 0) {
        if (m_textExp) m_textExp->setText(StringHelper::get(eString::Max));
        if (m_imgExpGauge) m_imgExpGauge->setFillAmount(0);
        return;
    }
    if (m_textExp) m_textExp->setText("(" + std::to_string(altar->exp()) + " / " + std::to_string(row->needExp) + ")");
    if (m_imgExpGauge)
        m_imgExpGauge->setFillAmount(static_cast<float>(altar->exp()) / static_cast<float>(row->needExp));
}

void UIPlayInfo::playExpEffect(int, int, int, float) {
    if (engine::ui::CanvasGroup* glow = m_cgAddtiveIcon.get()) {
        // A gain may arrive while the last glow is still running, so that tween is ended and the
        // alpha restarted from 0. Two yoyo loops of 0.5 s bring it up to 1 and back to 0 within a
        // second.
        engine::tween::Tweens::kill(glow);
        glow->setAlpha(0);
        engine::tween::fade(glow, 1.f, 0.5f)
            ->setEase(engine::tween::Ease::InOutQuad)
            ->setLoops(2, engine::tween::LoopType::Yoyo);
    }
    if (engine::Entity* burst = m_objParticle.get()) {
        // The burst plays from its onEnable and does not switch itself off afterwards, so it has
        // to go off and on again to replay.
        burst->setActive(false);
        burst->setActive(true);
    }
}

void UIPlayInfo::onOpenShopWindow() { WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIPlayTop::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiPlayInfo), "m_uiPlayInfo is null");
    TLib::Console::assertion(static_cast<bool>(m_objOption), "m_objOption is null");
    TLib::Console::assertion(static_cast<bool>(m_cgFishingPanel), "m_cgFishingPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_uiPlayChestNotificator), "m_uiPlayChestNotificator is null");
    TLib::Console::assertion(static_cast<bool>(m_uiTimeBuffLayoutGroup), "m_uiTimeBuffLayoutGroup is null");
}

void UIPlayTop::initialize() {
    TLib::UIPanel::initialize();
    if (m_uiPlayInfo) m_uiPlayInfo->initialize();
    // The chest icons follow the chest store at every opening.
    if (m_uiPlayChestNotificator) m_uiPlayChestNotificator->initialize(nullptr);
    if (m_uiTimeBuffLayoutGroup) m_uiTimeBuffLayoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
    // The parts start hidden until the Carry tutorial is done. With isFade false, the 0.2 has no
    // effect.
    if (!carryDone()) setActivePanel(false, false, 0.2f);
}

// This only ever hides: once the tutorial is done it returns at once and shows nothing, so the
// panels come back with the next setActivePanel(true, ...).
void UIPlayTop::applyCarryGate() {
    if (carryDone()) return;
    show(m_uiPlayInfo ? m_uiPlayInfo->entity() : nullptr, false);
    show(m_cgFishingPanel ? m_cgFishingPanel->entity() : nullptr, false);
}

void UIPlayTop::setActivePanel(bool active, bool isFade, float fadeTime) {
    // The lambda holds a Ref instead of a bare this and checks it on each run, because the
    // fade-out calls it later, when the bar may be gone.
    auto setParts = [self = engine::Ref<UIPlayTop>(this)](bool on) {
        UIPlayTop* t = self.get();
        if (!t) return;
        show(t->m_objOption.get(), on);
        show(t->m_uiPlayInfo ? t->m_uiPlayInfo->entity() : nullptr, on);
        t->setActiveChestNotificator(on);
        show(t->m_cgFishingPanel ? t->m_cgFishingPanel->entity() : nullptr, on);
        t->applyCarryGate();
    };
    engine::ui::CanvasGroup* group = canvasGroup();
    // Fading in switches the parts on first so there is something to see; fading out switches them
    // off only when the fade has ended, or they would vanish at once.
    if (isFade && active) {
        setParts(true);
        PanelFade::fade(group, 0.f, 1.f, fadeTime, true);
    } else if (isFade) {
        PanelFade::fade(group, 1.f, 0.f, fadeTime, true, [setParts] { setParts(false); });
    } else {
        // An earlier fade-out leaves the group at alpha 0, so showing without a fade must also
        // restore it to 1. Hiding leaves the alpha as it is.
        if (active) PanelFade::set(group, 1.f);
        setParts(active);
    }
    // During a fade-out setParts has not run yet, so the gate is applied here as well.
    applyCarryGate();
}

// The chests use a fixed 0.2 s; fadeTime applies to the fishing panel alone, and only when useFade
// is set.
void UIPlayTop::setActivePanelByFishing(bool active, bool useFade, float fadeTime) {
    if (!useFade) {
        setChestInteractable(active, false, 0.2f);
        return;
    }
    if (active) {
        setChestInteractable(true, true, 0.2f);
        PanelFade::fade(m_cgFishingPanel.get(), 0.f, 1.f, fadeTime, true);
    } else {
        // It stays active, only transparent, and takes no touches.
        PanelFade::fade(m_cgFishingPanel.get(), 1.f, 0.f, fadeTime, true);
        setChestInteractable(false, true, 0.2f);
    }
}

void UIPlayTop::onOpenOptionWindow() { WindowHelper::openOptionWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIPlayTop::setActiveChestNotificator(bool active) {
    if (m_uiPlayChestNotificator) m_uiPlayChestNotificator->setActive(active);
}

void UIPlayTop::setChestInteractable(bool active, bool useFade, float fadeTime) {
    if (m_uiPlayChestNotificator) m_uiPlayChestNotificator->interactable(active, useFade, fadeTime);
}

bool UIPlayTop::chestInteractable() const {
    return m_uiPlayChestNotificator && m_uiPlayChestNotificator->isInteractable();
}

void UIPlayTop::refreshStatus() {
    if (m_uiPlayInfo) m_uiPlayInfo->refreshStatus();
}

void UIPlayTop::refreshSlots() {
    if (m_uiPlayInfo) m_uiPlayInfo->refreshSlots();
}

UITimeBuffLayoutGroup* UIPlayTop::uiTimeBuffLayoutGroup() const { return m_uiTimeBuffLayoutGroup.get(); }

void UIPlayTop::addTimeBuff(const UITimeBuffLayoutGroupItemCreateData& data) {
    if (m_uiTimeBuffLayoutGroup) m_uiTimeBuffLayoutGroup->addTimeBuff(data);
}
