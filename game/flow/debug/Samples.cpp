/*
 * Holds small samples of UI parts: a scroll position that moves a camera, and a slot selector that
 * spins to a random fish. UISlotSelectorSample fills the slots at start, and onChange builds the
 * item to land on and hands it to the selector. The change button is locked from there until the
 * selector's callback. UISamplesScene adds the way back to the game.
 */
#include "game/flow/debug/Samples.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "game/flow/debug/DebugTools.h"

namespace {
const char* const kFish[] = {"Engine/Fish", "Engine/TropicalFish", "Engine/Blowfish", "Engine/Whale", "Engine/Octopus",
                             "Engine/Crab"};
}

void UIScrollTest::update() {
    engine::ui::ScrollRect* scroll = m_scrollRect.get();
    engine::Camera* camera = m_targetCam.get();
    engine::Transform* from = m_start.get();
    engine::Transform* to = m_end.get();
    // The references are looked up anew on each update, and without one of them the camera stays
    // where it is.
    if (!scroll || !camera || !from || !to) return;
    const float position = scroll->normalizedPosition().x;
    TLib::Console::trace("{0}", position);
    const engine::Vector3 end = to->position();
    const float d = (end - from->position()).magnitude();
    // Scrolling shifts the camera along x from the end point, by up to the start-to-end distance
    // for positions 0 to 1. With end.x 50 and a distance of 10, position 0.5 gives x 55.
    camera->transform()->setPosition({end.x + position * d, end.y, end.z});
}

void UISampleSlotItem::copy(TLib::UISlotSelectorNodeItem* item) {
    // An item of another type is ignored and the present sprite stays.
    if (auto* other = dynamic_cast<UISampleSlotItem*>(item)) setSprite(other->sprite());
}

void UISampleSlotItem::setSprite(const std::string& sprite) {
    // The name is kept even without an image, so copy can still pass it on.
    m_sprite = sprite;
    if (engine::ui::Image* image = m_image.get()) image->setSprite(sprite);
}

void UISlotSelectorSample::start() {
    // The selector must be initialized before its slots are filled. With six fish the index wraps,
    // so slot 6 shows the first fish again.
    if (TLib::UISlotSelector* selector = m_selector.get()) {
        selector->initialize(m_nodeItemPrefab);
        // Each slot shows a fish of its own until the first spin.
        for (int i = 0; i < static_cast<int>(selector->m_maskNodeList.size()); ++i)
            if (auto* item = dynamic_cast<UISampleSlotItem*>(selector->getMaskNodeItem(i)))
                item->setSprite(kFish[i % std::size(kFish)]);
    }
}

void UISlotSelectorSample::onChange() {
    TLib::UISlotSelector* selector = m_selector.get();
    // A press during a spin is dropped, before a new item is created.
    if (!selector || selector->isRunning()) return;
    if (engine::ui::Button* button = m_changeButton.get()) button->setInteractable(false);
    engine::Entity* object = engine::instantiate(m_nodeItemPrefab);
    auto* item = object ? object->getComponent<TLib::UISlotSelectorNodeItem>() : nullptr;
    if (!item) {
        // This path starts no spin and so gets no callback; the button has to be unlocked here or
        // it would stay locked.
        if (engine::ui::Button* button = m_changeButton.get()) button->setInteractable(true);
        return;
    }
    if (auto* fish = dynamic_cast<UISampleSlotItem*>(item))
        fish->setSprite(kFish[engine::Random::range(0, static_cast<int>(std::size(kFish)))]);
    object->setName("selectNodeItem");
    // Parented first, then reset, because the local values below are relative to the new parent.
    object->setParent(entity(), false);
    object->transform()->setLocalPosition({0, 0, 0});
    object->transform()->setLocalScale({1, 1, 1});
    object->transform()->setLocalEulerAngles({0, 0, 0});
    object->setActive(false);
    // The callback captures a copy of the button reference, not this sample, and tests it before
    // use, as the button may be gone by then.
    selector->run(item, [button = m_changeButton] {
        if (button) button->setInteractable(true);
    });
}

void UISamplesScene::onGUI() {
    if (engine::ui::Gui::button(DebugTools::menuRect(0), "Back to the game", DebugTools::buttonStyle()))
        DebugTools::backToGame();
}
