/*
 * Runs the aquarium's main window and the tip and screenshot windows its panel opens. The window
 * initializes the panel, which in turn initializes the feeding, slot and chest panels, and refresh
 * calls for a chest or a slot are passed down the same way. For a screenshot, a routine on the
 * panel hides the interface, waits for the frame, copies the pixels and hands the texture to the
 * screenshot window, which writes it as a PNG and can share that file. Closing the main window
 * does not use the base close: it starts loading the play scene and pauses the heart collection.
 */
#include "game/ui/aquarium/UIFishFarmWindow.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ObjectPool.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eScheduler.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/aquarium/UIFishFarmFeed.h"
#include "game/ui/aquarium/UIFishFarmSelectWindow.h"
#include "game/ui/aquarium/UIFishFarmSlots.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"

namespace {
// The first tutorial is requested when the window opens on an aquarium with fish, the second when
// the tip window is disposed.
constexpr int kTutorialFishFarm = 2001;
constexpr int kTutorialFishFarmTip = 12001;

UserFishFarmDB* farms() { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
}  // namespace

// --- the panel ---------------------------------------------------------------

void UIFishFarmPanel::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiFishFarmFeed), "m_uiFishFarmFeed is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishFarmSlots), "m_uiFishFarmSlots is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishFarmChest), "m_uiFishFarmChest is null");
}

UIFishFarmFeed* UIFishFarmPanel::uiFishFarmFeed() const { return m_uiFishFarmFeed.get(); }
UIFishFarmSlots* UIFishFarmPanel::uiFishFarmSlots() const { return m_uiFishFarmSlots.get(); }
UIFishFarmChest* UIFishFarmPanel::uiFishFarmChest() const { return m_uiFishFarmChest.get(); }

// Initializes the three child panels after the base. A missing one is skipped, so the others still
// work.
void UIFishFarmPanel::initialize() {
    TLib::UIPanel::initialize();
    if (m_uiFishFarmFeed) m_uiFishFarmFeed->initialize();
    if (m_uiFishFarmSlots) m_uiFishFarmSlots->initialize();
    if (m_uiFishFarmChest) m_uiFishFarmChest->initialize();
}

void UIFishFarmPanel::onOpenShop() { WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIFishFarmPanel::onOpenTip() { WindowHelper::openFishFarmTipWindow(std::make_shared<UIGameWindowCreateData>()); }

void UIFishFarmPanel::onOpenFishFarmSelect() {
    auto data = std::make_shared<UIFishFarmSelectWindowCreateData>();
    // Travel needs no fish, so the carry item and the slot of the data stay empty.
    data->mode = eFishFarmSelect::MoveFarm;
    WindowHelper::openFishFarmSelectWindow(data);
}

void UIFishFarmPanel::onOpenShare() {
    // The flag is set by the routine itself and cleared at its end, so taps during a capture are
    // ignored.
    if (isRoutinePlaying) return;
    startRoutine(coCaptureScreenShot());
}

// Order matters here: the panel is hidden, the logo added and the effects disposed before the
// wait, so that the frame read afterwards has these changes. The logo goes and the screenshot
// window opens only after the pixels are copied, which keeps that window out of the picture.
engine::Routine UIFishFarmPanel::coCaptureScreenShot() {
    isRoutinePlaying = true;
    GameMsgManager::instance()->addMsg(std::make_shared<MsgUISetActiveMainPanel>(false, false));
    // Kept in a member across the wait, to be destroyed once the pixels are read.
    m_logo = GameUIManager::instance()->instantiateScreenShotLogo();
    // No heart effect in the picture.
    if (GamePoolManager::isInstantiated())
        if (TLib::ObjectPool* pool = GamePoolManager::instance()->getPool(ePool::HeartCollectEffect))
            for (TLib::BasePool* effect : pool->getPopsList())
                if (effect) effect->Dispose();
    // The pixels can be read only when the frame has been drawn; reading earlier would miss the
    // changes made above.
    co_await engine::endOfFrame();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    std::shared_ptr<engine::Texture2D> texture;
    // If the read fails, the texture stays null and the routine goes on, so the logo is still
    // removed and the flag cleared.
    if (std::shared_ptr<engine::Texture2D> screen = engine::ScreenCapture::readScreenPixels()) {
        texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
        // The read covers the screen from its corner; a frame of another size fills what overlaps.
        for (int y = 0; y < height && y < screen->height(); ++y)
            for (int x = 0; x < width && x < screen->width(); ++x) texture->setPixel(x, y, screen->getPixel(x, y));
        // Called once after the loops, since setPixel() changes take effect on the texture with
        // apply().
        texture->apply();
    } else {
        TLib::Console::error("Fail CaptureScreenShot: no screen pixels");
    }
    // The logo may already be gone by now, so the Ref is tested before its entity is destroyed.
    if (engine::Transform* logo = m_logo.get()) engine::destroy(logo->entity());
    m_logo = nullptr;
    auto data = std::make_shared<UIScreenShotWindowCreateData>();
    data->texScreenShot = texture;
    // Opened even without a texture. The window then has no saved file, and a tap on share reports
    // the failure.
    WindowHelper::openScreenShotWindow(data);
    isRoutinePlaying = false;
}

// --- the window --------------------------------------------------------------

void UIFishFarmWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_windowCanvasGroup), "m_windowCanvasGroup is null");
    TLib::Console::assertion(static_cast<bool>(m_uiFishFarmPanel), "m_uiFishFarmPanel is null");
}

void UIFishFarmWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    // Reset with the alpha below, so a window that is initialized again can be closed again and is
    // visible.
    m_leaving = false;
    if (m_windowCanvasGroup) m_windowCanvasGroup->setAlpha(1.f);
    if (m_uiFishFarmPanel) m_uiFishFarmPanel->initialize();
    UserFishFarmDB* db = farms();
    // Comes after the panel is initialized, because the first fish cell registers the tag the
    // tutorial points at. An aquarium without fish does not start it.
    if (db && db->getFishCount(db->curFishFarmId) > 0) TutorialManager::instance()->runTutorial(kTutorialFishFarm, false);
}

// Shows or hides the whole window through its canvas group without closing it. A missing group
// makes the call do nothing.
void UIFishFarmWindow::setActiveMainPanel(bool active, bool isFade) {
    engine::ui::CanvasGroup* group = m_windowCanvasGroup.get();
    if (!group) return;
    // A fade still running would go on changing the alpha after the new value is set, so it is
    // stopped in both cases.
    engine::tween::Tweens::kill(group);
    const float from = active ? 0.f : 1.f;
    const float to = active ? 1.f : 0.f;
    // The target alpha is set at once, so the next frame drawn already has it.
    if (!isFade) {
        group->setAlpha(to);
        return;
    }
    // The fade starts from the opposite end, not from the current alpha: showing runs from 0 to 1
    // in 0.2 seconds even if the window was half visible.
    group->setAlpha(from);
    engine::tween::fade(group, to, 0.2f);
}

void UIFishFarmWindow::onClose() {
    // One leave: a second tap while the loading screen comes up asks nothing more.
    if (m_leaving) return;
    // Stays set until initialize() runs again; back() comes through here too and is covered by the
    // same guard.
    m_leaving = true;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    // The scene change is an item in the loading screen's container, so it has to be added before
    // the loading is started with that data.
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(eScene::Play, std::make_shared<GameLoadSceneData>()));
    if (GameUILoadingManager* loading = GameUILoadingManager::instance())
        loading->start<UILoadingScene>(eUILoading::Scene, create);
    if (GameSchedulerManager* scheduler = GameSchedulerManager::instance())
        scheduler->SetPause(true, eScheduler::HeartCollectTime);
}

// Does nothing while the panel or its chest is missing, so a refresh may arrive at such a time.
void UIFishFarmWindow::refreshChest() {
    if (UIFishFarmChest* chest = m_uiFishFarmPanel ? m_uiFishFarmPanel->uiFishFarmChest() : nullptr) chest->refresh();
}

// Reaches the list through the panel and the drawer, each of which may be missing, and redraws
// only the cell with this uid.
void UIFishFarmWindow::refreshSlot(int slotUID) {
    UIFishFarmSlots* slots = m_uiFishFarmPanel ? m_uiFishFarmPanel->uiFishFarmSlots() : nullptr;
    if (UIFishFarmFishLayoutGroup* list = slots ? slots->fishFarmFishLayoutGroup() : nullptr) list->refreshSlot(slotUID);
}

// --- the tip window ------------------------------------------------------------

void UIFishFarmTipWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_layoutGroup), "m_layoutGroup is null");
}

void UIFishFarmTipWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    if (m_layoutGroup) m_layoutGroup->initialize(std::make_shared<TLib::UILayoutGroupCreateData>());
}

void UIFishFarmTipWindow::Dispose(bool disposing) {
    // Only an explicit disposal starts the tutorial, and it is requested before the base class
    // takes the window down.
    if (disposing) TutorialManager::instance()->runTutorial(kTutorialFishFarmTip, false);
    UIGameWindow::Dispose(disposing);
}

// --- the screenshot window ---------------------------------------------------------

void UIScreenShotWindow::awake() {
    UIGameWindow::awake();
    TLib::Console::assertion(static_cast<bool>(m_imgFrame), "m_imgFrame is null");
    TLib::Console::assertion(static_cast<bool>(m_objBlink), "m_objBlink is null");
    TLib::Console::assertion(static_cast<bool>(m_imgScreenShot), "m_imgScreenShot is null");
}

// Shows the capture and saves it at once, so sharing later needs only the path. A failed save is
// logged and leaves the path empty, but the picture stays on screen.
void UIScreenShotWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    UIGameWindow::initialize(createData);
    auto data = std::dynamic_pointer_cast<UIScreenShotWindowCreateData>(createData);
    m_texScreenShot = data ? data->texScreenShot : nullptr;
    // Cleared first, so a reused window cannot share the file of its last capture.
    m_savedPath.reset();
    if (m_texScreenShot) {
        const auto tex = m_texScreenShot;
        if (m_imgScreenShot)
            m_imgScreenShot->setSprite(engine::Sprite::create(
                tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {0.5f, 0.5f}));
        const std::filesystem::path path = GameSettings::instance()->file().getScreenShotPath();
        try {
            const std::vector<uint8_t> png = tex->encodeToPNG();
            // An empty result counts as a failure and is thrown, so encoding and writing errors
            // end in the same handler.
            if (png.empty()) throw std::runtime_error("the capture does not encode");
            // An earlier capture must not stand in for this one should the write fail.
            engine::platform::Files::remove(path);
            // A view into the PNG buffer, not a copy; the buffer must live until the write has
            // returned.
            const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
            if (!engine::platform::Files::writeAtomic(path, bytes, false))
                throw std::runtime_error("cannot write " + path.string());
            // Set only after the write succeeded. onShare() relies on this: a path here means this
            // window's file was written.
            m_savedPath = path;
        } catch (const std::exception& e) {
            TLib::Console::error("Fail CaptureScreenShot");
            TLib::Console::error(e.what());
        }
    }
    // The blink and the shutter sound come in every case, also when there was no texture or the
    // save failed.
    if (m_objBlink) m_objBlink->setActive(true);
    GameSoundManager::instance()->play(eResource::SeShutter, TLib::SoundType::SE);
}

void UIScreenShotWindow::onShare() {
    // Without a saved path the share sheet is not called at all. Both a missing file and a refused
    // share end in the same toast.
    if (!m_savedPath || !engine::platform::ShareSheet::shareFile(*m_savedPath, kShareSubject, kMimeType)) {
        TLib::Console::error("Fail ShareScreenShot");
        WindowHelper::openToastWindow(StringHelper::get(eString::MsgShareFail));
    }
}

void UIScreenShotWindow::onClose() {
    if (m_objBlink) m_objBlink->setActive(false);
    // The texture is released in the close callback, not before, so the picture is not dropped
    // while the window is still closing. The Ref is tested before the member is touched, as the
    // window may be gone by then.
    UIGameWindow::onClose([this, r = engine::Ref<UIScreenShotWindow>(this)] {
        if (r) m_texScreenShot.reset();
    }, 0.f);
}
