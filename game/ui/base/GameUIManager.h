#pragma once
// The game's UI manager: the library's window registry bound to the game. It
// refuses to open a window twice, ties each new window to the window it
// covers, and frees every window when the player changes area.
#include <memory>
#include <string>

#include "framework/ui/UIManager.h"
#include "game/ui/base/UIGameWindow.h"

namespace engine {
class Transform;
}

class GameUIManager : public TLib::UIManager<GameUIManager> {
public:
    using TLib::UIManager<GameUIManager>::Dispose;

    // Null, and nothing else, when a window of that name is open. A create
    // data without a previous window gets the top window as its previous one.
    template <class W>
    W* tryOpenWindow(const std::string& resPath, std::shared_ptr<UIGameWindowCreateData> createData) {
        if (!prepareOpen(resPath, createData)) return nullptr;
        return openWindow<W>(resPath, std::move(createData));
    }

    // The open window registered under the file-name part of the path, or null.
    template <class T>
    T* getWindowByPath(const std::string& path) const {
        return getWindow<T>(TLib::detail::lastPathComponent(path));
    }
    bool isOpenedByPath(const std::string& path) const { return existWindow(TLib::detail::lastPathComponent(path)); }

    // The screenshot logo over the view; the caller destroys it.
    engine::Transform* instantiateScreenShotLogo();

    // The window side of the back key: the top window answers it unless it
    // is in a transition or locks the key. Whether it answered.
    bool backLastWindow();
    // The scene roots' back key: in a frame where it went down and no
    // loading screen shows, the top window's back.
    bool onBackKey();

private:
    bool prepareOpen(const std::string& resPath, const std::shared_ptr<UIGameWindowCreateData>& createData);
};
