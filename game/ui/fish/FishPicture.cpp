/*
 * Draws a fish from its table row and moves a held fish from the hold into the aquarium. Drawing
 * reads the fish table and the player's catalogue. Sending changes two stores in a fixed order,
 * then animates the cell and tells the rest of the interface to refresh; the caller removes its
 * own cell in the done callback.
 */
#include "game/ui/fish/FishPicture.h"

#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshCarry.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/WindowSprites.h"

namespace FishPicture {

const FishRow* row(int tableId) {
    auto* tables = GameTableManager::instance();
    if (tableId <= 0 || !tables->existRow(eTable::Fish, tableId)) return nullptr;
    return tables->getRow<FishRow>(eTable::Fish, tableId);
}

namespace {
constexpr int kAquariumId = 1;

}  // namespace

bool isCaught(int tableId) {
    auto* catalog = DBHelper::getDB<UserCatalogDB>(eDB::Catalog);
    // Without a catalogue store every fish counts as uncaught.
    return catalog && catalog->containFish(tableId);
}

float panelAlpha(int tableId, bool forceActiveIcon) { return forceActiveIcon || isCaught(tableId) ? 1.f : 0.5f; }

void show(int tableId, bool forceActiveIcon, engine::ui::Image* icon,
          const std::vector<engine::Ref<engine::ui::Image>>& stars) {
    // The qualified name is needed: the local variable row hides the function from its own
    // declaration on.
    const FishRow* row = FishPicture::row(tableId);
    if (!row) return;
    if (icon) {
        WindowSprites::apply(icon, row->spriteName);
        icon->setColor(forceActiveIcon || isCaught(tableId) ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    }
    const int grade = static_cast<int>(row->fishGradeType);
    // Stars are lit from the front: a grade value of 2 turns on stars 0 and 1 and turns off the
    // rest.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].get()) star->entity()->setActive(static_cast<int>(i) < grade);
}

bool send(int tableId, const std::shared_ptr<UserCarryDB::CarryItem>& carryItem, engine::ui::Button* button,
          engine::ui::CanvasGroup* panelGroup, engine::ui::RectTransform* panel, std::function<void()> done) {
    // A disabled button means a send has already begun, so a second tap during the animation stops
    // here.
    if (!button || !button->interactable()) return false;
    auto* farms = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm);
    auto* carry = DBHelper::getDB<UserCarryDB>(eDB::Carry);
    if (!farms || !carry) return false;
    if (farms->isFullFish(kAquariumId)) {
        WindowHelper::openToastWindow(StringHelper::get(eString::FishFarmFull));
        return false;
    }
    // A fish sold or sent meanwhile is not in the hold any more: it cannot be sent twice.
    if (!carryItem || !carry->contain(carryItem)) {
        TLib::Console::warning("sendAquarium: the fish {0} is no longer in the hold", tableId);
        return false;
    }
    button->setInteractable(false);
    // The aquarium takes the fish before the hold gives it up, so a refused add loses nothing and
    // only the button has to be restored. After success the button stays disabled until the cell
    // is set up again.
    if (!farms->addFish(kAquariumId, tableId, engine::Clock::now())) {
        button->setInteractable(true);
        return false;
    }
    carry->removeFish(carryItem);
    if (panelGroup) {
        panelGroup->setAlpha(1.f);
        // Unscaled tweens do not depend on the game's time scale.
        engine::tween::fade(panelGroup, 0.f, 0.25f)->setUnscaled();
    }
    if (panel) {
        // The rise of 40 lasts as long as the fade, so done runs when the cell is no longer
        // visible.
        const engine::Vector2 from = panel->anchoredPosition();
        engine::tween::anchorPos(panel, {from.x, from.y + 40.f}, 0.25f)->setUnscaled()->onComplete(std::move(done));
    } else if (done) {
        done();
    }
    // Sent once both stores have changed, but normally before done, which waits for the animation.
    GameMsgManager::send<MsgUIRefreshCarry>();
    return true;
}

}  // namespace FishPicture
