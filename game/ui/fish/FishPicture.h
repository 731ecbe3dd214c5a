#pragma once
// What the fish cell and its scroll version share: the picture of a fish by
// its row, and the send of a held fish into aquarium 1.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/db/UserCarryDB.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui
class FishRow;

namespace FishPicture {

// The Fish row of a table id; null, and nothing logged, for an id the table lacks.
const FishRow* row(int tableId);

// The icon's sprite and colour and the stars of the fish; nothing for a fish the table lacks.
void show(int tableId, bool forceActiveIcon, engine::ui::Image* icon,
          const std::vector<engine::Ref<engine::ui::Image>>& stars);
// The panel alpha for the kind of cell that is not a sending one.
float panelAlpha(int tableId, bool forceActiveIcon);
// Whether the player's catalogue lists the fish.
bool isCaught(int tableId);
// Sends a held fish to aquarium 1 and plays the cell's leaving; done runs
// when it has left. False (and the full toast) when the aquarium is full.
bool send(int tableId, const std::shared_ptr<UserCarryDB::CarryItem>& carryItem, engine::ui::Button* button,
          engine::ui::CanvasGroup* panelGroup, engine::ui::RectTransform* panel, std::function<void()> done);

}  // namespace FishPicture
