#include "game/world/rig/Character.h"

#include "framework/core/console/Console.h"

void Character::setCharacter(int tableId) {
    TLib::Console::assertion(tableId > 0, "tableId {0}", tableId);
    m_characterId = tableId;
}
