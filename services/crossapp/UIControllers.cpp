/*
 * Shows the cross-promotion view: one featured app, and the further apps as cells made from a
 * template. RequestAppData() resets the view and asks the shared CrossAppManager; onAppData()
 * fills in the texts, wires the buttons and requests the icons, or shows the noNetwork object.
 * Callbacks hold a Ref and check it before use, as an answer can arrive after its target is gone.
 * Clicks lead to the manager's StartApp() and are reported through log().
 */
#include "services/crossapp/UIControllers.h"

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"

namespace CrossApp::UI {

// Names a missing reference early; the other methods still test each one before use, so a missing
// part is left out of the view.
void UIController::awake() {
    TLib::Console::assertion(static_cast<bool>(mainRoot), "mainRoot is null");
    TLib::Console::assertion(static_cast<bool>(mainBtn), "mainBtn is null");
    TLib::Console::assertion(static_cast<bool>(mainIcon), "mainIcon is null");
    TLib::Console::assertion(static_cast<bool>(mainTitle), "mainTitle is null");
    TLib::Console::assertion(static_cast<bool>(mainDesc), "mainDesc is null");
    TLib::Console::assertion(static_cast<bool>(normalRoot), "normalRoot is null");
    TLib::Console::assertion(static_cast<bool>(listParent), "listParent is null");
    TLib::Console::assertion(static_cast<bool>(noNetwork), "noNetwork is null");
}

void UIController::log(Log kind, const std::string& text) const {
    if (onLog) onLog(kind, text);
}

void UIController::RequestAppData() {
    if (mainRoot) mainRoot->setActive(false);
    // Black until the sprite arrives, when the icon callback in onAppData() sets the colour to
    // white.
    if (mainIcon) mainIcon->setColor(engine::Color{0, 0, 0, 1});
    if (normalRoot) normalRoot->setActive(false);
    if (noNetwork) noNetwork->setActive(false);
    CrossAppManager* manager = CrossAppManager::instance();
    // A missing manager is handled like a failed request.
    if (!manager) return onAppData(false);
    engine::Ref<UIController> self(this);
    manager->RequestAppData([self](bool success) {
        if (UIController* c = self.get()) c->onAppData(success);
    });
}

// Calls done only with a usable sprite. On failure nothing happens, so the main icon stays black
// and a cell stays hidden. In Local mode done runs before this method returns; a download delivers
// it later.
void UIController::requestIcon(const std::string& fileId, const std::string& localName,
                               std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    CrossAppManager* manager = CrossAppManager::instance();
    if (!manager) return;
    if (manager->buildType() == CrossAppManager::BuildType::Local) {
        manager->RequestLocalImage(localName, [done](bool ok, std::shared_ptr<engine::Sprite> sprite) {
            if (ok && sprite) done(std::move(sprite));
        });
        return;
    }
    manager->RequestImage(fileId, [done](bool ok, std::shared_ptr<engine::Texture2D> texture) {
        if (!ok || !texture) return;
        const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        done(engine::Sprite::create(texture, whole, {0.5f, 0.5f}));
    });
}

void UIController::onAppData(bool success) {
    if (!success) {
        if (noNetwork) noNetwork->setActive(true);
        log(Log::Request, "fail");
        return;
    }
    CrossAppManager* manager = CrossAppManager::instance();
    // RequestAppData() reports success only while a document is held, which this dereference
    // depends on.
    const AppData& data = *manager->appData();
    const std::string self = engine::Application::settings().identifier;

    if (mainTitle) mainTitle->setText(data.mainData.title);
    if (mainDesc) mainDesc->setText(data.mainData.desc);
    engine::Ref<UIController> me(this);
    if (mainBtn) {
        // This method can run again, and without the clear one click would run the old handler as
        // well as the new one.
        mainBtn->clicked().clear();
        mainBtn->onClick([me, package = data.mainData.package] {
            if (UIController* c = me.get()) c->OnMainClick(package);
        });
    }
    if (mainRoot) mainRoot->setActive(true);
    if (normalRoot) normalRoot->setActive(true);
    engine::Ref<engine::ui::Image> icon = mainIcon;
    requestIcon(data.mainData.icon, data.mainData.iconLocalFileName, [icon](std::shared_ptr<engine::Sprite> sprite) {
        if (!icon) return;
        icon->setSprite(std::move(sprite));
        icon->setColor(engine::Color{1, 1, 1, 1});
    });

    if (listParent) {
        // Cells from an earlier answer go first, or the list would show its apps twice.
        for (const auto& c : listParent->children()) engine::destroy(c.get());
        for (const auto& app : data.normalDatas) {
            if (app.package == self) continue;  // the running app is not offered to itself
            engine::Entity* cellEntity = engine::instantiate(appDataTemplate, listParent.get());
            auto* cell = cellEntity ? cellEntity->getComponent<UINormalData>() : nullptr;
            // A template without the cell component is logged and its entity destroyed, so no
            // stray entity stays in the list; the loop goes on with the next app.
            if (!cell) {
                TLib::Console::error("{0} has no cell", appDataTemplate);
                if (cellEntity) engine::destroy(cellEntity);
                continue;
            }
            // Hidden until the icon callback activates it. This must come before requestIcon(),
            // which in Local mode can run the callback at once; hiding the cell afterwards would
            // leave it hidden.
            cellEntity->setActive(false);
            if (cell->newUpdate) cell->newUpdate->setActive(app.newUpdate);
            if (cell->installed) cell->installed->setActive(app.installed());
            if (cell->download) cell->download->setActive(!app.installed());
            if (cell->title) cell->title->setText(app.title);
            if (cell->clickBtn) {
                cell->clickBtn->clicked().clear();
                cell->clickBtn->onClick([me, package = app.package] {
                    if (UIController* c = me.get()) c->OnNormalClick(package);
                });
            }
            engine::Ref<UINormalData> ref(cell);
            requestIcon(app.icon, app.iconLocalFileName, [ref](std::shared_ptr<engine::Sprite> sprite) {
                UINormalData* c = ref.get();
                if (!c) return;  // the cell went with a later rebuild
                c->entity()->setActive(true);
                if (c->Icon) {
                    c->Icon->setSprite(std::move(sprite));
                    c->Icon->setColor(engine::Color{1, 1, 1, 1});
                }
            });
        }
    }
    // Reports that the list was built; downloaded icons may still be on their way.
    log(Log::Request, "success");
}

void UIController::OnMainClick(const std::string& packageName) {
    CrossAppManager* manager = CrossAppManager::instance();
    if (!manager) return;
    // When the featured app is the running app, the click opens its own store page and no click is
    // logged.
    if (packageName == engine::Application::settings().identifier) {
        manager->StartStore(packageName);
        return;
    }
    // False covers both an opened store page and a launch that threw, so ClickMG does not tell
    // them apart.
    const bool started = manager->StartApp(packageName);
    log(started ? Log::ClickMI : Log::ClickMG, packageName);
}

void UIController::OnNormalClick(const std::string& packageName) {
    CrossAppManager* manager = CrossAppManager::instance();
    if (!manager) return;
    const bool started = manager->StartApp(packageName);
    log(started ? Log::ClickNI : Log::ClickNG, packageName);
}

// Puts the shared manager, whose initial build type is NetworkLive, in Local mode, so later
// requests use the carried document and local art.
void UILandScapeController::start() {
    if (CrossAppManager* manager = CrossAppManager::instance())
        manager->setBuildType(CrossAppManager::BuildType::Local);
}

}  // namespace CrossApp::UI

namespace CrossApp {

void Edit::start() {
    // An assigned manager takes precedence over the shared instance.
    CrossAppManager* manager = crossAppManager ? crossAppManager.get() : CrossAppManager::instance();
    // Set before the request below, because the manager's RequestAppData() chooses its source by
    // the build type.
    if (manager) manager->setBuildType(buildType);
    // Only one controller is asked: lController gets its turn when pController is not set.
    if (pController) pController->RequestAppData();
    else if (lController) lController->RequestAppData();
}

}  // namespace CrossApp
