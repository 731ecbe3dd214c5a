/*
 * Groups the tunable values into nested structs, one per block of the asset, with the defaults
 * written beside the members. Callers take the shared object from instance(), check it for null,
 * and reach a block through accessors such as app() or fishing(). Those return references into
 * that one object, so a change made through them is seen by later readers. initialize() belongs to
 * start-up, before code relies on the language.
 */
#pragma once
// Game-wide settings from the asset "Settings/GameSettings": the game
// language, file names, tuning of the fishing rig, the message count and the
// request-server and social blocks. The asset's values replace the defaults.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/SchemaFwd.h"
#include "game/data/keys/eLanguage.h"

class GameSettings {
public:
    struct Fishing {
        struct Trajectory {
            float angle = 45.f;
            int segment = 30;
            // Returns a reference, so the forward declaration in SchemaFwd.h is enough for this
            // header; the full Schema.h is needed only where a schema is built.
            static const engine::json::Schema<Trajectory>& schema();
        };
        struct FishingLine {
            float defaultFishLineDistance = 1.54f;
            // Start and end widths are equal by default, so the line is drawn without a taper.
            float lineRendererStartWidth = 0.02f;
            float lineRendererEndWidth = 0.02f;
            float looseStiffness = 100.f;
            // Five times looseStiffness by default (500 against 100).
            float tightStiffness = 500.f;
            float friction = 1.f;
            float particleInterval = 0.001f;
            int particleCount = 20;
            // Pulls straight down the y axis; x and z are zero, so the default adds no sideways
            // drift.
            engine::Vector3 gravity{0.f, -0.98f, 0.f};
            static const engine::json::Schema<FishingLine>& schema();
        };
        struct FishingHook {
            float hookingSpeed = 5.f;
            static const engine::json::Schema<FishingHook>& schema();
        };
        struct BaitGradeColor {
            engine::Color grade1{}, grade2{}, grade3{}, grade4{}, grade5{};
            // Grades 1 to 5; white outside them.
            engine::Color get(int grade) const;
            static const engine::json::Schema<BaitGradeColor>& schema();
        };
        // Held by no block.
        struct Water {
            float waterSurfaceY = 0.f;
        };
        Trajectory trajectory;
        FishingLine fishingLine;
        FishingHook fishingHook;
        BaitGradeColor baitGradeColor;
        static const engine::json::Schema<Fishing>& schema();
    };
    struct App {
        // Holds En until the asset or one of the setLanguage() overloads replaces it.
        eLanguage language = eLanguage::En;
        std::string privacyUrl;
        std::string facebookUrl;
        // From the device's language.
        void setLanguage();
        // Stores the given language as it is, without asking the device.
        void setLanguage(eLanguage l) { language = l; }
        static const engine::json::Schema<App>& schema();
    };
    struct File {
        std::string saveFileName = "WavemoorData_001";
        std::string autoSaveFileName = "WavemoorAutoData_001";
        std::string savePlayedTimeFileName = "WavemoorPlayedTime_001";
        std::string screenShotFileName = "Screenshot_Wavemoor.png";
        std::string getScreenShotPath() const;
        static const engine::json::Schema<File>& schema();
    };
    struct Msg {
        int oneTimeProcessCount = 50;
        static const engine::json::Schema<Msg>& schema();
    };
    struct RealServer {
        // Development has the value 0 and is also the default of type below, so staging and
        // production have to be chosen explicitly.
        enum class eType : int { Development = 0, Staging = 1, Production = 2 };
        struct Url {
            std::string development, staging, production;
            static const engine::json::Schema<Url>& schema();
        };
        struct Crypt {
            bool enable = false;
            std::string iv, key;
            static const engine::json::Schema<Crypt>& schema();
        };
        eType type = eType::Development;
        Url url;
        Crypt crypt;
        std::string getUrl() const;
        static const engine::json::Schema<RealServer>& schema();
    };
    struct Social {
        struct Facebook {
            int friendLimit = 20;
            static const engine::json::Schema<Facebook>& schema();
        };
        Facebook facebook;
        static const engine::json::Schema<Social>& schema();
    };

    // Loaded on first access (again after unload()); null when the asset is missing.
    static GameSettings* instance();
    // Treat pointers from instance() and block references taken earlier as stale after this call,
    // and fetch them again.
    static void unload();

    // Start-up: the game language from the device.
    void initialize();

    Fishing& fishing() { return m_fishing; }
    App& app() { return m_app; }
    File& file() { return m_file; }
    Msg& msg() { return m_msg; }
    RealServer& realServer() { return m_realServer; }
    Social& social() { return m_social; }

    static const engine::json::Schema<GameSettings>& schema();

private:
    // The blocks are held by value: they live exactly as long as the settings object, and a newly
    // built one already carries the defaults above.
    Fishing m_fishing;
    App m_app;
    File m_file;
    Msg m_msg;
    RealServer m_realServer;
    Social m_social;
};

// A settings type with no members; nothing loads it.
class SceneSettings {};
