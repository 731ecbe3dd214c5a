#pragma once
// The game's UI manager: the library's window registry over this class, with
// lookups by the window's full resource path ("UI/Window/<Name>/<Name>").
#include <string>

#include "framework/ui/UIManager.h"

class GameUIManager : public TLib::UIManager<GameUIManager> {
public:
    using TLib::UIManager<GameUIManager>::Dispose;

    // The open window registered under the file-name part of the path, or null.
    template <class T>
    T* getWindowByPath(const std::string& path) const {
        return getWindow<T>(TLib::detail::lastPathComponent(path));
    }
    bool isOpenedByPath(const std::string& path) const {
        return existWindow(TLib::detail::lastPathComponent(path));
    }
};
