// Cross promotion: the manager's sources, installed marks, icon cache and
// starts; the panels driven through the canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Packages.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/crossapp/CrossAppManager.h"
#include "services/crossapp/UIControllers.h"

using CrossApp::CrossAppManager;
using engine::platform::Packages;

namespace {

// A web service that answers from a table (or fails), on the next poll.
class TableWeb : public engine::platform::WebRequests {
public:
    // Keyed by the full address. It is looked up when a request starts, so a test may fill it
    // after the service has been set.
    std::map<std::string, std::string> bodies;

protected:
    // Settles the operation right here from the table. An address that is not listed becomes a 404
    // with an error text, which is how a test gets a failed download: it leaves the entry out.
    void start(const std::shared_ptr<engine::platform::WebRequestOperation>& op,
               const engine::platform::WebRequestOptions&) override {
        engine::platform::WebResponse r;
        auto it = bodies.find(op->url());
        if (it == bodies.end()) {
            r.status = 404;
            r.error = "HTTP/1.1 404";
        } else {
            r.status = 200;
            r.body.assign(it->second.begin(), it->second.end());
        }
        answer(op, std::move(r));
    }
    // Nothing stays in flight after start(), so there is nothing to poll and the count below is
    // zero.
    void pollTransfers() override {}
    size_t transfers() const override { return 0; }
};

// Encodes a one-colour image as the body of a web answer. The tests recognise a downloaded icon by
// its size, so pick one that differs from the icon already cached.
std::string pngOf(int w, int h, engine::Color c) {
    engine::Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.setPixel(x, y, c);
    auto bytes = t.encodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// A preferences file that does not exist reads the same as an empty one, so an empty result means
// that no preference reached the disk.
std::string prefsText(const engine::testing::Harness& h) {
    return engine::platform::Files::read(h.dataDir() / "prefs.json").value_or("");
}

}  // namespace

TEST(CrossAppManager, LocalModeRefreshesInstalledMarksWithoutNetworkOrPreferences) {
    engine::testing::Harness h;
    auto web = std::make_shared<TableWeb>();
    engine::platform::WebRequests::set(web);
    auto* m = CrossAppManager::instance();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->appData()) << "the app's own document is read";
    m->setBuildType(CrossAppManager::BuildType::Local);
    Packages::setInstalled("com.wavemoor.coral", true);
    // Round 0 sees coral installed and harbour not. Harbour is installed at the end of that round,
    // so round 1 passes only if the second request asks for the marks again instead of reusing the
    // first result.
    for (int round = 0; round < 2; ++round) {
        int answers = 0;
        // Adds 1 for a success and 100 for a failure, so the sum is 1 only after exactly one
        // successful answer: two successes give 2, one failure gives 100. No frame runs before the
        // check, so the answer must come inside the call.
        m->RequestAppData([&](bool ok) { answers += ok ? 1 : 100; });
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(m->GetAppData("com.wavemoor.coral")->installed());
        EXPECT_EQ(m->GetAppData("com.wavemoor.harbour")->installed(), round == 1);
        Packages::setInstalled("com.wavemoor.harbour", true);  // installed between two requests
        EXPECT_FALSE(m->recvSuccess()) << "each request refreshes the marks";
    }
    // Local mode must leave no trace outside memory: no web request was started and no preference
    // was written.
    EXPECT_TRUE(web->recorded().empty());
    EXPECT_EQ(prefsText(h), "");
    // Takes the table service out again so that it does not stay in place for later tests.
    engine::platform::WebRequests::set(nullptr);
}

TEST(CrossAppManager, ANewerLiveDocumentRaisesTheVersionAndRefetchesOlderIcons) {
    engine::testing::Harness h;
    auto web = std::make_shared<TableWeb>();
    engine::platform::WebRequests::set(web);
    // The base and the document name are joined into the first key of the table below; icon ids
    // are appended to the same base.
    CrossAppManager::setNetworkSource("https://files.example/", "doc");
    web->bodies["https://files.example/doc"] =
        R"({"ver":3,"mainData":{"package":"p.main","title":"M","desc":"d","icon":"main_icon"},)"
        R"("normalDatas":[{"package":"p.a","title":"A","icon":"a-1","newUpdate":true}]})";
    // The fetched icon is 4 pixels wide and the cached one 2, so the width shows which of the two
    // was delivered.
    web->bodies["https://files.example/a-1"] = pngOf(4, 4, {0, 0, 1, 1});
    auto* m = CrossAppManager::instance();
    m->setBuildType(CrossAppManager::BuildType::NetworkLive);
    // The stored version is 2 and the document carries 3, so accepting the document has to raise
    // it.
    engine::platform::Preferences::setInt(CrossAppManager::VersionSaveKey, 2);
    // An icon cached under version 2: out of date for version 3.
    m->SaveImage(std::make_shared<engine::Texture2D>(2, 2), "a-1");
    // Written after SaveImage() so that it replaces whatever mark saving left. With 2 against the
    // document's 3 the cached icon counts as old.
    engine::platform::Preferences::setInt("ca_icon_a-1", 2);

    // An optional keeps "not answered yet" apart from "answered false", so the wait below also
    // ends on a failure and the check then reports it.
    std::optional<bool> ok;
    m->RequestAppData([&](bool b) { ok = b; });
    h.runUntil([&] { return ok.has_value(); }, 10);
    ASSERT_EQ(ok, true);
    EXPECT_EQ(engine::platform::Preferences::getInt(CrossAppManager::VersionSaveKey), 3);

    std::shared_ptr<engine::Texture2D> got;
    // A failed answer leaves the pointer null, so the wait runs out and the ASSERT stops the test
    // before the width is read.
    m->RequestImage("a-1", [&](bool b, std::shared_ptr<engine::Texture2D> t) { got = b ? t : nullptr; });
    h.runUntil([&] { return got != nullptr; }, 10);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width(), 4) << "downloaded again";
    EXPECT_EQ(engine::platform::Preferences::getInt("ca_icon_a-1"), 3);
    // Counted before the second request for the same icon; an unchanged count afterwards proves
    // that the cache answered.
    const size_t requests = web->recorded().size();
    got = nullptr;
    m->RequestImage("a-1", [&](bool b, std::shared_ptr<engine::Texture2D> t) { got = b ? t : nullptr; });
    // No frame has run since the request, so the callback must have been called from inside
    // RequestImage().
    EXPECT_NE(got, nullptr) << "now from the cache, at once";
    EXPECT_EQ(web->recorded().size(), requests);

    bool again = false;
    m->RequestAppData([&](bool b) { again = b; });
    EXPECT_TRUE(again) << "an accepted document answers from memory";
    engine::platform::WebRequests::set(nullptr);
}

TEST(CrossAppManager, IconIdsThatCouldLeaveTheCacheAreRefused) {
    engine::testing::Harness h;
    auto web = std::make_shared<TableWeb>();
    engine::platform::WebRequests::set(web);
    CrossAppManager::setNetworkSource("https://files.example/", "doc");
    // A file in the data folder that some of the ids below try to name. Its content is compared at
    // the end, to show that neither loading nor saving an icon touched it.
    const auto save = h.dataDir() / "FishDB.sav";
    ASSERT_TRUE(engine::platform::Files::writeAtomic(save, "the player's fish", false));
    auto* m = CrossAppManager::instance();
    m->setBuildType(CrossAppManager::BuildType::NetworkLive);
    // The refused forms are parent steps, a dot in the name, a slash, an empty id, a 65-character
    // id, an absolute path and a backslash. Ids come from the downloaded document and end up in
    // file names, so a new form of id must pass isSafeFileId() first.
    const std::vector<std::string> ids = {"../FishDB.sav",      "../FishDB",   "FishDB.sav", "a/b", "", "..",
                                          std::string(65, 'a'), "/etc/passwd", "icon\\x"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CrossAppManager::isSafeFileId(id));
        std::optional<bool> ok;
        m->RequestImage(id, [&](bool b, std::shared_ptr<engine::Texture2D>) { ok = b; });
        // Checked without running a frame: a refused id is answered false at once, before any
        // request goes out.
        EXPECT_EQ(ok, false);
        EXPECT_FALSE(m->SaveImage(std::make_shared<engine::Texture2D>(2, 2), id));
        EXPECT_EQ(m->LoadImage(id), nullptr);
    }
    EXPECT_TRUE(web->recorded().empty());
    EXPECT_EQ(engine::platform::Files::read(save), "the player's fish");
    // Letters, digits, an underscore and a hyphen are accepted, so the refusals above do not come
    // from a rule that rejects everything.
    EXPECT_TRUE(CrossAppManager::isSafeFileId("Icon_01-b"));
    engine::platform::WebRequests::set(nullptr);
}

TEST(CrossAppManager, ACacheFileThatDoesNotDecodeIsFetchedAgainOrAnsweredFalse) {
    engine::testing::Harness h;
    auto web = std::make_shared<TableWeb>();
    engine::platform::WebRequests::set(web);
    CrossAppManager::setNetworkSource("https://files.example/", "doc");
    auto* m = CrossAppManager::instance();
    m->setBuildType(CrossAppManager::BuildType::NetworkLive);
    // Gives the manager version 1, the same as the icon marks set below. The cached files
    // therefore count as current, and it is their content, not their age, that makes the manager
    // fetch them again.
    ASSERT_TRUE(m->SetRawJson(R"({"ver":1,"mainData":{},"normalDatas":[]})"));
    for (const char* id : {"good", "gone"}) {
        engine::platform::Files::writeAtomic(CrossAppManager::iconPath(id), "not a png", false);
        engine::platform::Preferences::setInt(std::string("ca_icon_") + id, 1);
    }
    web->bodies["https://files.example/good"] = pngOf(3, 3, {1, 0, 0, 1});
    // The download for this id does not decode either, so no source is left and the request has to
    // answer false.
    web->bodies["https://files.example/gone"] = "still not a png";
    std::optional<bool> good, gone;
    // True only when the answer succeeded and the image is 3 pixels wide, the size served above.
    m->RequestImage("good", [&](bool b, std::shared_ptr<engine::Texture2D> t) { good = b && t && t->width() == 3; });
    m->RequestImage("gone", [&](bool b, std::shared_ptr<engine::Texture2D>) { gone = b; });
    // Tests whether both optionals hold a value, not whether the value is true, so a false answer
    // ends the wait as well.
    h.runUntil([&] { return good && gone; }, 10);
    EXPECT_EQ(good, true);
    EXPECT_EQ(gone, false);
    EXPECT_NE(m->LoadImage("good"), nullptr) << "the fetched icon replaced the broken file";
    engine::platform::WebRequests::set(nullptr);
}

TEST(CrossAppManager, StartAppOpensTheStoreForListedAppsNotInstalledAndLogsFailedLaunches) {
    engine::testing::Harness h;
    auto opener = std::make_shared<engine::platform::RecordingUrlOpener>();
    // Records the addresses instead of opening them, so the test can compare what would have been
    // opened.
    engine::platform::UrlOpener::set(opener);
    auto* m = CrossAppManager::instance();
    m->setBuildType(CrossAppManager::BuildType::Local);
    Packages::setInstalled("com.wavemoor.coral", true);
    // Runs after setInstalled() so that the manager's marks include coral when StartApp() is
    // called.
    m->RequestAppData([](bool) {});
    engine::testing::LogCapture log;
    // False means that the app itself was not launched, even though its store page was opened.
    EXPECT_FALSE(m->StartApp("com.wavemoor.harbour"));  // listed, not installed
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"market://details?id=com.wavemoor.harbour"});
    EXPECT_TRUE(m->StartApp("com.wavemoor.coral"));
    // An unlisted package has no store page to fall back on: the failed launch is logged and the
    // call returns false instead of throwing.
    EXPECT_FALSE(m->StartApp("com.elsewhere.unlisted"));
    EXPECT_TRUE(log.contains("exception"));
    EXPECT_EQ(opener->opened().size(), 1u) << "an unlisted app opens nothing";
    EXPECT_EQ(Packages::launched(), std::vector<std::string>{"com.wavemoor.coral"});
    // Makes package queries fail. Coral is still set as installed, but the failed query has to
    // come back as false and not as an exception.
    Packages::setFailure("package service down");
    EXPECT_FALSE(m->IsAppInstalled("com.wavemoor.coral"));
    engine::platform::UrlOpener::set(nullptr);
}

namespace {
// Builds a full-screen canvas with one cross-promotion panel on it, and records the panel's log
// calls and the store addresses it opens. Two packages are marked as installed before the panel
// exists, so its first request already sees them.
struct PanelFixture {
    engine::testing::Harness h;
    std::shared_ptr<engine::platform::RecordingUrlOpener> opener =
        std::make_shared<engine::platform::RecordingUrlOpener>();
    std::vector<std::pair<CrossApp::Log, std::string>> logs;
    // Not owned: the component belongs to the entity on the canvas. It stays null when the
    // template or its controller is not found, so a test has to check it before use.
    CrossApp::UI::UIController* panel = nullptr;

    // The second argument is the mode the manager is in before the panel starts. Passing
    // NetworkLive lets a test see that starting the panel puts the manager back to Local.
    explicit PanelFixture(const char* path, CrossAppManager::BuildType before = CrossAppManager::BuildType::Local) {
        engine::platform::UrlOpener::set(opener);
        CrossAppManager::instance()->setBuildType(before);
        Packages::setInstalled("com.wavemoor.coral", true);
        Packages::setInstalled("com.wavemoor.tidepool", true);
        engine::Entity* canvas = engine::Entity::create("Canvas");
        engine::Node(canvas).fullScreen();
        canvas->addComponent<engine::ui::Canvas>();
        engine::Entity* e = engine::instantiate(path, canvas);
        panel = e ? e->getComponent<CrossApp::UI::UIController>() : nullptr;
        // Attached before the first frame, so that log calls made from then on are recorded.
        if (panel) panel->onLog = [this](CrossApp::Log k, const std::string& t) { logs.push_back({k, t}); };
        // One frame lets the panel start before the test uses it.
        h.runFrame();
    }
    ~PanelFixture() { engine::platform::UrlOpener::set(nullptr); }

    // Titles of the visible cells in child order. Hidden cells and destroyed ones that are still
    // among the children are skipped, so the result is what the player would see.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> out;
        for (const auto& c : panel->listParent->children())
            if (c->activeSelf() && !c->isDestroyed())
                if (auto* cell = c->getComponent<CrossApp::UINormalData>()) out.push_back(cell->title->text());
        return out;
    }
};
}  // namespace

TEST(CrossAppPanels, TheLandscapePanelListsTheOtherAppsAndLogsClicks) {
    PanelFixture f("CrossApp/UILandScapeController", CrossAppManager::BuildType::NetworkLive);
    ASSERT_NE(f.panel, nullptr);
    // The panel started: local mode again.
    EXPECT_EQ(CrossAppManager::instance()->buildType(), CrossAppManager::BuildType::Local);
    f.panel->RequestAppData();
    f.panel->RequestAppData();  // twice: one set of cells
    f.h.runFrames(2);
    EXPECT_EQ(f.shownTitles(),
              (std::vector<std::string>{"Harbour Hops", "Coral Keeper", "Lighthouse Lane", "Turtle Trails"}))
        << "the running app is not listed";
    // Unlike shownTitles(), this counts hidden children too, so the cells of the first request
    // must be gone and not just switched off.
    EXPECT_EQ(f.panel->listParent->childCount(), 4u);
    EXPECT_EQ(f.panel->mainTitle->text(), "Tidepool Tales");
    EXPECT_TRUE(f.panel->mainRoot->activeSelf());
    EXPECT_FALSE(f.panel->noNetwork->activeSelf());
    // Child positions follow the titles checked above: Harbour Hops is 0 and Coral Keeper is 1.
    auto* coral = f.panel->listParent->child(1)->getComponent<CrossApp::UINormalData>();
    EXPECT_TRUE(coral->installed->activeSelf());
    EXPECT_FALSE(coral->download->activeSelf());
    auto* harbour = f.panel->listParent->child(0)->getComponent<CrossApp::UINormalData>();
    EXPECT_TRUE(harbour->newUpdate->activeSelf());
    EXPECT_TRUE(harbour->download->activeSelf());

    // Drops what the two requests logged, so that the comparison below sees the clicks alone.
    f.logs.clear();
    ASSERT_TRUE(f.h.tap("Canvas/UILandScapeController/MainRoot/MainButton"));
    ASSERT_TRUE(f.h.tap("Canvas/UILandScapeController/NormalRoot/ListParent/UINormalData"));  // Harbour, not installed
    EXPECT_EQ(f.logs,
              (std::vector<std::pair<CrossApp::Log, std::string>>{{CrossApp::Log::ClickMI, "com.wavemoor.tidepool"},
                                                                  {CrossApp::Log::ClickNG, "com.wavemoor.harbour"}}));
    // One address for two taps: the fixture marked tidepool as installed, so the main button
    // logged its click without opening a store page.
    EXPECT_EQ(f.opener->opened(), std::vector<std::string>{"market://details?id=com.wavemoor.harbour"});

    // Writes a picture of the panel when the variable names a folder. Without it, or when no
    // offscreen target can be made, the step is skipped and the test result does not depend on it.
    if (const char* shots = std::getenv("WM_UI_SHOTS")) {
        engine::sdl::OffscreenTarget target(1920, 1080);
        if (target.ok()) {
            target.render();
            std::filesystem::create_directories(shots);
            target.writePng(std::filesystem::path(shots) / "CrossAppLandscape.png");
        }
    }
}

TEST(CrossAppPanels, AFailedRequestShowsOnlyTheNoticeAndAnIconThatWillNotLoadHidesItsCell) {
    PanelFixture f("CrossApp/UIPortraitController");
    ASSERT_NE(f.panel, nullptr);
    auto* m = CrossAppManager::instance();
    m->setBuildType(CrossAppManager::BuildType::Local);
    // Replaces the document in memory, which the request below then shows. The icon of p.b names
    // no existing image, so its cell must not appear, while A keeps its place.
    ASSERT_TRUE(m->SetRawJson(
        R"({"ver":1,"mainData":{"package":"com.wavemoor.game","title":"Wavemoor","iconLocalFileName":"icon_wavemoor"},)"
        R"("normalDatas":[{"package":"p.a","title":"A","iconLocalFileName":"icon_harbour"},)"
        R"({"package":"p.b","title":"B","iconLocalFileName":"no_such_icon"}]})"));
    f.panel->RequestAppData();
    f.h.runFrame();
    EXPECT_EQ(f.shownTitles(), std::vector<std::string>{"A"});
    // The featured app is the running one: its button opens its own store page and logs nothing.
    f.logs.clear();
    ASSERT_TRUE(f.h.tap("Canvas/UIPortraitController/MainRoot/MainButton"));
    EXPECT_TRUE(f.logs.empty());
    EXPECT_EQ(f.opener->opened(), std::vector<std::string>{"market://details?id=com.wavemoor.game"});

    m->setBuildType(CrossAppManager::BuildType::NetworkLive);  // no file-hosting address: the request fails
    f.panel->RequestAppData();
    f.h.runFrames(2);
    // A failure swaps the whole view: the notice appears, and the featured app and the list shown
    // by the earlier request are both hidden.
    EXPECT_TRUE(f.panel->noNetwork->activeSelf());
    EXPECT_FALSE(f.panel->mainRoot->activeSelf());
    EXPECT_FALSE(f.panel->normalRoot->activeSelf());
    // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(f.logs.empty());
    EXPECT_EQ(f.logs.back(), (std::pair<CrossApp::Log, std::string>{CrossApp::Log::Request, "fail"}));
}
