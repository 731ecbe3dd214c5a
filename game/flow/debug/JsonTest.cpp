/*
 * Sends a record through the JSON serialiser and the preference store and logs it on both sides.
 * start fills the record in data, onSaveAll writes it out, and onLoadAll reads the stored text
 * into a separate record kept in baseData. The schema decides which members make the trip, so
 * comparing the two logs shows what was carried.
 */
#include "game/flow/debug/JsonTest.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/json/Schema.h"
#include "engine/platform/Preferences.h"
#include "game/flow/debug/DebugTools.h"

namespace JsonTest {

// The schema is built on the first call and shared afterwards. b and d are registered with a
// getter alone, c and e with a setter as well.
const engine::json::Schema<JsonTestData>& JsonTestData::schema() {
    // As the serialiser sees the record: public members and properties; the private fields stay home.
    static const auto s = engine::json::Schema<JsonTestData>()
                              .field("a", &JsonTestData::a)
                              .getter("b", &JsonTestData::b)
                              .property("c", &JsonTestData::c, &JsonTestData::setC)
                              .getter("d", &JsonTestData::d)
                              .property("e", &JsonTestData::e, &JsonTestData::setE)
                              .field("testEnums", &JsonTestData::testEnums);
    return s;
}

// Gives _b and b() different values on purpose of comparison: _b becomes 2, while b() reads
// m_bProperty and stays 0. The map gets 0 to 3, each mapped to itself.
void JsonTestData::initialize() {
    _b = 2;
    _d = 4;
    for (eJsonTest v : {eJsonTest::A, eJsonTest::B, eJsonTest::C, eJsonTest::D})
        testEnums[static_cast<int>(v)] = static_cast<int>(v);
}

void JsonTestData::setE(int v) {
    _e = v;
    engine::Log::info("set e");
}

void JsonTestData::log() const {
    engine::Log::info("a : " + std::to_string(a));
    engine::Log::info("_b : " + std::to_string(_b));
    engine::Log::info("b : " + std::to_string(b()));
    engine::Log::info("c : " + std::to_string(c()));
    engine::Log::info("_d : " + std::to_string(_d));
    engine::Log::info("_e : " + std::to_string(_e));
    for (const auto& [key, value] : testEnums) engine::Log::info(std::to_string(key) + " : " + std::to_string(value));
}

// A second call replaces both objects, so pointers taken earlier from userPlay or userStatus no
// longer hold.
void UserDB::initialize() {
    m_userPlay = std::make_unique<UserPlay>();
    m_userStatus = std::make_unique<UserStatus>();
}

void UIJsonTestScene::start() {
    data = std::make_shared<JsonTestData>();
    data->initialize();
    data->a = 1;
    data->setC(3);
    data->setE(5);
}

void UIJsonTestScene::onGUI() {
    using engine::ui::Gui;
    const auto style = DebugTools::buttonStyle();
    if (Gui::button(DebugTools::menuRect(0), "Save all", style)) onSaveAll();
    if (Gui::button(DebugTools::menuRect(1), "Load all", style)) onLoadAll();
    if (Gui::button(DebugTools::menuRect(2), "Back to the game", style)) DebugTools::backToGame();
}

void UIJsonTestScene::onSaveAll() {
    if (!data) return;
    auto text = engine::json::dump(engine::json::toJson(*data));
    // Logged even if the dump gave no text; in that case the stored value stays as it was.
    data->log();
    if (text) engine::platform::Preferences::setString(kPreferenceKey, *text);
}

void UIJsonTestScene::onLoadAll() {
    const std::string text = engine::platform::Preferences::getString(kPreferenceKey);
    // The entry is removed as soon as it is read, before parsing, so one save serves one load,
    // even if that load fails.
    engine::platform::Preferences::deleteKey(kPreferenceKey);
    auto doc = engine::json::parse(text);
    if (!doc || !doc->is_object()) {
        // A failed load clears baseData, so the result of an earlier load is not mistaken for this
        // one.
        baseData.reset();
        return;
    }
    // Read into a new record that reaches baseData after success, so a read that throws halfway
    // leaves no half-filled record behind.
    auto loaded = std::make_shared<JsonTestData>();
    try {
        JsonTestData::schema().read(*doc, *loaded, engine::json::Mode::Lenient);
    } catch (const std::exception& e) {
        engine::Log::exception(e);
        baseData.reset();
        return;
    }
    baseData = loaded;
    // The call is virtual, so the base pointer still logs the full JsonTestData.
    baseData->log();
}

}  // namespace JsonTest
