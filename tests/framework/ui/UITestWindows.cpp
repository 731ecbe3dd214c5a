/*
 * Gives window tests a shared recorder and a ready scene. The templates build TestWindow objects
 * whose overrides write an entry to one static journal before handing on to the base class, and
 * the callbacks made by closeData write to the same list. A test can thus read the order of events
 * across several windows as one string. Tests call makeUIScene first, then open windows by
 * template path through the manager it returns.
 */
#include "tests/framework/ui/UITestWindows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"

namespace uitest {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

std::string takeJournal() {
    std::string out;
    // The separator depends on whether out is still empty, so entries "init TestA" and "close
    // TestA" give "init TestA|close TestA", and an empty journal gives an empty string.
    for (auto& s : journal()) out += (out.empty() ? "" : "|") + s;
    journal().clear();
    return out;
}

void TestWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    ++initCount;
    journal().push_back("init " + entity()->name());
    TLib::UIWindow::initialize(createData);
}

void TestWindow::setActive(bool active) {
    journal().push_back("active " + entity()->name() + (active ? " 1" : " 0"));
    TLib::UIWindow::setActive(active);
}

// The entry goes in before the base call, so anything the base class causes is journaled after it.
void TestWindow::Dispose(bool disposing) {
    ++disposeCount;
    journal().push_back("dispose " + entity()->name());
    TLib::UIWindow::Dispose(disposing);
}

TestUIManager* makeUIScene() {
    for (const char* name : {"RootCanvas", "MessageBoxCanvas"}) {
        engine::Entity* e = engine::Entity::create(name);
        engine::Node(e).fullScreen();
        e->setTag(name);
        auto* c = e->addComponent<engine::ui::Canvas>();
        e->addComponent<engine::ui::CanvasScaler>();
        if (std::string(name) == "MessageBoxCanvas") c->setSortingOrder(10);
    }
    engine::Entity* block = engine::Entity::create("ScreenBlock");
    block->setTag("ScreenBlock");
    // The parent is looked up by tag, so the canvases have to exist and be tagged before this
    // runs.
    block->setParent(engine::findWithTag("MessageBoxCanvas"), false);
    engine::Node(block).fullScreen().add<engine::ui::Image>();
    TestUIManager* m = TestUIManager::instance();
    m->initialize("RootCanvas", "MessageBoxCanvas", "ScreenBlock");
    // The journal is static and outlives a test, so it is emptied here to keep earlier entries out
    // of the next comparison.
    journal().clear();
    return m;
}

std::shared_ptr<TLib::UIWindowCreateData> closeData(const std::string& name, bool lastWindowDeactive) {
    auto d = std::make_shared<TLib::UIWindowCreateData>();
    d->lastWindowDeactive = lastWindowDeactive;
    // The name is captured by value because the callback runs long after this function has
    // returned.
    d->closeCallback = [name] { journal().push_back("close " + name); };
    return d;
}

// Full-screen windows with a close button in the middle.
static void windowTemplate(engine::TemplateBuilder& b, const std::string& name) {
    engine::Node root = b.root(name).fullScreen();
    auto* w = root.add<TestWindow>();
    engine::Node button = root.child("CloseButton").rect({0.5f, 0.5f}, {200, 200});
    button.add<engine::ui::Image>();
    // The button holds a Ref and tests it on each click, so a click that comes after the window is
    // gone does nothing.
    button.add<engine::ui::Button>()->onClick([ref = engine::Ref<TestWindow>(w)] {
        if (ref) ref->onClose();
    });
}

WM_TEMPLATE("UI/Window/TestA/TestA", [](engine::TemplateBuilder& b) { windowTemplate(b, "TestA"); });
WM_TEMPLATE("UI/Window/TestB/TestB", [](engine::TemplateBuilder& b) { windowTemplate(b, "TestB"); });
WM_TEMPLATE("UI/Window/TestKeep/TestKeep", [](engine::TemplateBuilder& b) { windowTemplate(b, "TestKeep"); });
// A template without a window component.
WM_TEMPLATE("UI/Window/TestPlain/TestPlain", [](engine::TemplateBuilder& b) { b.root("TestPlain").fullScreen(); });

}  // namespace uitest
