/*
 * Reads the newest toast's text for tests, giving an empty string without window or text.
 */
#include "tests/game/ui/SideFixture.h"

#include "game/ui/window/UIToastWindow.h"

namespace sidetest {

std::string SideFixture::lastToast() const {
    auto* toast = window<UIToastWindow>(eWindow::ToastWindow);
    return toast && toast->m_desc ? toast->m_desc->text() : std::string();
}

}  // namespace sidetest
