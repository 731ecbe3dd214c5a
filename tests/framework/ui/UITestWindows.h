#pragma once
// Windows, a manager and a scene of canvases shared by the interface kit's tests.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIWindow.h"

namespace uitest {

// What the test windows did, in order: "init X", "active X 1", "dispose X", "close X".
std::vector<std::string>& journal();
std::string takeJournal();  // joined by '|', then emptied

class TestWindow : public TLib::UIWindow {
public:
    using TLib::UIWindow::Dispose;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void setActive(bool active) override;
    int initCount = 0;
    int disposeCount = 0;

protected:
    void Dispose(bool disposing) override;
};

class TestUIManager : public TLib::UIManager<TestUIManager> {};

// "RootCanvas", "MessageBoxCanvas" (sorting order 10) and a "ScreenBlock"
// group, each tagged with its name, and the manager initialised over them.
TestUIManager* makeUIScene();

// A create data whose close callback writes "close <name>" to the journal.
std::shared_ptr<TLib::UIWindowCreateData> closeData(const std::string& name, bool lastWindowDeactive = true);

}  // namespace uitest
