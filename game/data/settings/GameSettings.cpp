/*
 * Describes the settings asset as nested schemas and answers questions that take more than a
 * stored value: a colour by grade, the screenshot path and the server address. Access goes through
 * instance(), which repairs a trajectory with too few points before handing the settings out.
 * initialize() is a separate step that replaces the stored language with the device's, so it has
 * to run before the language is relied on. The choice of address also depends on DebugSettings.
 */
#include "game/data/settings/GameSettings.h"

#include "engine/json/Schema.h"
#include "engine/scene/Resources.h"
#include "engine/json/MathConverters.h"
#include "engine/platform/DataFolder.h"
#include "framework/core/console/Console.h"
#include "game/data/text/LanguageHelper.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/flow/DebugSettings.h"

using engine::json::Schema;
using GS = GameSettings;

// The quoted names are those used in the asset, so a renaming here needs the same change there.
// The function-local static is built on the first call and so doesn't depend on the initialisation
// order of other files.
const Schema<GS::Fishing::Trajectory>& GS::Fishing::Trajectory::schema() {
    using T = GS::Fishing::Trajectory;
    static const auto s = Schema<T>().field("angle", &T::angle).field("segment", &T::segment);
    return s;
}

// A member added to the struct needs a line here too; otherwise the asset can't set it and it
// stays as constructed.
const Schema<GS::Fishing::FishingLine>& GS::Fishing::FishingLine::schema() {
    using T = GS::Fishing::FishingLine;
    static const auto s = Schema<T>()
                              .field("defaultFishLineDistance", &T::defaultFishLineDistance)
                              .field("lineRendererStartWidth", &T::lineRendererStartWidth)
                              .field("lineRendererEndWidth", &T::lineRendererEndWidth)
                              .field("looseStiffness", &T::looseStiffness)
                              .field("tightStiffness", &T::tightStiffness)
                              .field("friction", &T::friction)
                              .field("particleInterval", &T::particleInterval)
                              .field("particleCount", &T::particleCount)
                              .field("gravity", &T::gravity);
    return s;
}

const Schema<GS::Fishing::FishingHook>& GS::Fishing::FishingHook::schema() {
    using T = GS::Fishing::FishingHook;
    static const auto s = Schema<T>().field("hookingSpeed", &T::hookingSpeed);
    return s;
}

// These are the colours that get() picks from. A further grade needs a field here and a case
// there.
const Schema<GS::Fishing::BaitGradeColor>& GS::Fishing::BaitGradeColor::schema() {
    using T = GS::Fishing::BaitGradeColor;
    static const auto s = Schema<T>()
                              .field("grade1", &T::grade1)
                              .field("grade2", &T::grade2)
                              .field("grade3", &T::grade3)
                              .field("grade4", &T::grade4)
                              .field("grade5", &T::grade5);
    return s;
}

// The groups named here have schemas of their own, so a change inside one is made in that schema
// and not in this list.
const Schema<GS::Fishing>& GS::Fishing::schema() {
    using T = GS::Fishing;
    static const auto s = Schema<T>()
                              .field("trajectory", &T::trajectory)
                              .field("fishingLine", &T::fishingLine)
                              .field("fishingHook", &T::fishingHook)
                              .field("baitGradeColor", &T::baitGradeColor);
    return s;
}

// The language read from the asset is a starting value, overwritten by setLanguage().
const Schema<GS::App>& GS::App::schema() {
    using T = GS::App;
    static const auto s = Schema<T>()
                              .field("language", &T::language)
                              .field("privacyUrl", &T::privacyUrl)
                              .field("facebookUrl", &T::facebookUrl);
    return s;
}

// The screenshot entry is a name without a folder; getScreenShotPath() puts the data folder in
// front.
const Schema<GS::File>& GS::File::schema() {
    using T = GS::File;
    static const auto s = Schema<T>()
                              .field("saveFileName", &T::saveFileName)
                              .field("autoSaveFileName", &T::autoSaveFileName)
                              .field("savePlayedTimeFileName", &T::savePlayedTimeFileName)
                              .field("screenShotFileName", &T::screenShotFileName);
    return s;
}

const Schema<GS::Msg>& GS::Msg::schema() {
    using T = GS::Msg;
    static const auto s = Schema<T>().field("oneTimeProcessCount", &T::oneTimeProcessCount);
    return s;
}

// One address for each server stage; getUrl() chooses among them.
const Schema<GS::RealServer::Url>& GS::RealServer::Url::schema() {
    using T = GS::RealServer::Url;
    static const auto s = Schema<T>()
                              .field("development", &T::development)
                              .field("staging", &T::staging)
                              .field("production", &T::production);
    return s;
}

const Schema<GS::RealServer::Crypt>& GS::RealServer::Crypt::schema() {
    using T = GS::RealServer::Crypt;
    static const auto s = Schema<T>().field("enable", &T::enable).field("iv", &T::iv).field("key", &T::key);
    return s;
}

// The type read here takes effect in debug mode alone, as getUrl() ignores it otherwise.
const Schema<GS::RealServer>& GS::RealServer::schema() {
    using T = GS::RealServer;
    static const auto s = Schema<T>().field("type", &T::type).field("url", &T::url).field("crypt", &T::crypt);
    return s;
}

const Schema<GS::Social::Facebook>& GS::Social::Facebook::schema() {
    using T = GS::Social::Facebook;
    static const auto s = Schema<T>().field("friendLimit", &T::friendLimit);
    return s;
}

const Schema<GS::Social>& GS::Social::schema() {
    using T = GS::Social;
    static const auto s = Schema<T>().field("facebook", &T::facebook);
    return s;
}

const Schema<GameSettings>& GameSettings::schema() {
    static const auto s = Schema<GameSettings>()
                              .field("fishing", &GameSettings::m_fishing)
                              .field("app", &GameSettings::m_app)
                              .field("file", &GameSettings::m_file)
                              .field("msg", &GameSettings::m_msg)
                              .field("realServer", &GameSettings::m_realServer)
                              .field("social", &GameSettings::m_social);
    return s;
}

// Null is passed on when the asset gives no object, so callers have to check for it.
GameSettings* GameSettings::instance() {
    GameSettings* s = SettingsAsset<GameSettings>::load("Settings/GameSettings");
    // A flight path needs a start, a landing and a point between; fewer points
    // would leave the hook in the air and the cast waiting for ever.
    if (s && s->m_fishing.trajectory.segment < 3) {
        TLib::Console::error("Settings/GameSettings: trajectory segment {0} is below 3, {1} is used",
                             s->m_fishing.trajectory.segment, Fishing::Trajectory{}.segment);
        // Written into the loaded object, so later readers of that object get the repaired count.
        // The value comes from a default-constructed Trajectory, which keeps the number in one
        // place: a segment of 2 is replaced by it, a segment of 3 stays.
        s->m_fishing.trajectory.segment = Fishing::Trajectory{}.segment;
    }
    return s;
}
void GameSettings::unload() { SettingsAsset<GameSettings>::unload(); }

// instance() doesn't call this. After unload() and a fresh load the language is the asset's again
// until this runs once more.
void GameSettings::initialize() { m_app.setLanguage(); }

void GameSettings::App::setLanguage() { language = LanguageHelper::getDeviceLanguage(); }

// A grade outside 1 to 5, such as 0, gives white and no error, so callers needn't check the range.
engine::Color GameSettings::Fishing::BaitGradeColor::get(int grade) const {
    switch (grade) {
        case 1: return grade1;
        case 2: return grade2;
        case 3: return grade3;
        case 4: return grade4;
        case 5: return grade5;
        default: return engine::Color::white();
    }
}

// Builds the path as text and neither creates the file nor checks that it exists.
std::string GameSettings::File::getScreenShotPath() const {
    return engine::platform::DataFolder::path().string() + "/" + screenShotFileName;
}

std::string GameSettings::RealServer::getUrl() const {
    DebugSettings* debug = DebugSettings::instance();
    // Missing debug settings count as debug mode off. With the type set to Staging and debug mode
    // off, the result is still the production address.
    if (!debug || !debug->isDebugMode()) return url.production;
    switch (type) {
        case eType::Production: return url.production;
        case eType::Staging: return url.staging;
        // Any type without a case above leads to the development address, so a newly added one
        // would go there until it gets its own case.
        default: return url.development;
    }
}
