#include "game/world/rig/Player.h"

#include "framework/core/console/Console.h"

void Player::awake() {
    TLib::Console::assertion(static_cast<bool>(m_character), "m_character is null");
    TLib::Console::assertion(static_cast<bool>(m_fishLine), "m_fishLine is null");
    TLib::Console::assertion(static_cast<bool>(m_fishHook), "m_fishHook is null");
    TLib::Console::assertion(static_cast<bool>(m_boat), "m_boat is null");
}
