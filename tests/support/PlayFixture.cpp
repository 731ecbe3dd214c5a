/*
 * Reads the toast window's text, giving an empty string when the window or its label is missing.
 */
#include "tests/support/PlayFixture.h"

#include "game/ui/window/UIToastWindow.h"

namespace gametest {

std::string PlayFixture::lastToast() const {
    auto* toast = window<UIToastWindow>(eWindow::ToastWindow);
    return toast && toast->m_desc ? toast->m_desc->text() : std::string();
}

}  // namespace gametest
