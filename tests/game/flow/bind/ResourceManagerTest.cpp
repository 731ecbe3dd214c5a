/*
 * Requests resources from ResourceManager by table id and by path, and checks what it returns,
 * caches and logs. An id leads through its Resource row to a path, and that path must match the
 * text asset or template registered in SetUp. Sprites take another route, through a list of atlas
 * lookup functions that each test can replace.
 */
#include "game/flow/bind/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "game/data/tables/ResourceTable.h"
#include "tests/support/GameFixture.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

// An empty component that gives instantiate() a type to look for on the template.
class Hull : public engine::Component {};

class GameResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gametest::loadTables(h));
        // Ids of this suite only: a text row and a template row.
        gametest::addRowsOnce<ResourceTable>(eTable::Resource, 90001,
                                             R"([{"id": 90001, "path": "Test/GameRes", "fileName": "Note"},
                                               {"id": 90002, "path": "Test/GameRes", "fileName": "Hull"}])");
        // The key has to equal the row's path and fileName joined by a slash: id 90001 gives
        // "Test/GameRes/Note".
        engine::Resources::addText("Test/GameRes/Note", "hello");
        engine::Templates::registerTemplate("Test/GameRes/Hull",
                                            [](engine::TemplateBuilder& b) { b.root("HullRoot").add<Hull>(); });
    }
    void TearDown() override {
        engine::Templates::unregisterTemplate("Test/GameRes/Hull");
        engine::Resources::removeText("Test/GameRes/Note");
    }
    Harness h;
};

TEST_F(GameResourceManagerTest, AnIdAndItsPathShareOneCachedResource) {
    ResourceManager* res = ResourceManager::instance();
    auto byId = res->getResource<engine::TextAsset>(90001);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->text, "hello");
    // These comparisons are between pointers, so an equal text loaded a second time would fail.
    EXPECT_EQ(res->getResource<engine::TextAsset>("Test/GameRes/Note"), byId);
    EXPECT_EQ(res->loadResource<engine::TextAsset>("Test/GameRes/Note"), byId);
    EXPECT_EQ(res->getResource<engine::Entity>("Test/GameRes/Note"), nullptr);  // cached as another kind

    Hull* hull = res->instantiate<Hull>(90002);
    ASSERT_NE(hull, nullptr);
    // The instance is named after the template's root, not after the path or the row's fileName.
    EXPECT_EQ(hull->entity()->name(), "HullRoot");
    engine::Entity* parent = engine::Entity::create("Parent");
    Hull* under = res->instantiate<Hull>("Test/GameRes/Hull", parent);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->entity()->parent(), parent);
}

TEST_F(GameResourceManagerTest, AMissingResourceIsLoggedAndNeverCached) {
    ResourceManager* res = ResourceManager::instance();
    LogCapture log;
    EXPECT_EQ(res->getResource<engine::TextAsset>("Test/GameRes/Missing"), nullptr);
    EXPECT_EQ(res->instantiate<Hull>("Test/GameRes/NoTemplate"), nullptr);
    EXPECT_EQ(log.count("Test/GameRes/Missing is not found"), 1u);
    EXPECT_EQ(log.count("Test/GameRes/NoTemplate is not found"), 1u);
    // A failed lookup must leave no entry behind, or the path would count as cached with nothing
    // in it.
    EXPECT_FALSE(res->isCached("Test/GameRes/Missing"));
}

TEST_F(GameResourceManagerTest, SpritesComeFromTheFirstAtlasThatHasTheName) {
    ResourceManager* res = ResourceManager::instance();
    auto star = engine::Sprite::named("Star");
    // The first atlas knows no sprite at all, so the star is found only if the search goes on
    // after a miss.
    res->m_spriteAtlas = {[](const std::string&) { return std::shared_ptr<engine::Sprite>(); },
                          [star](const std::string& name) { return name == "Star" ? star : nullptr; }};
    // The second atlas answers to "Star" alone, so getSprite() must have cut "Icons/Star" down to
    // its last segment before asking.
    EXPECT_EQ(res->getSprite("Icons/Star"), star);
    EXPECT_EQ(res->getSpriteInAtlas("Star"), star);
    EXPECT_EQ(res->getSpriteInAtlas("Moon"), nullptr);
    // The list belongs to the shared manager, so it is emptied rather than left holding this
    // test's functions.
    res->m_spriteAtlas.clear();
}

}  // namespace
