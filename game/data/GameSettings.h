#pragma once
// Game-wide settings from the asset "Settings/GameSettings": the game
// language, file names, tuning of the fishing rig, the message count and the
// request-server and social blocks. The asset's values replace the defaults.
#include <string>

#include "engine/Math.h"
#include "engine/json/Schema.h"
#include "game/data/eLanguage.h"

class GameSettings {
public:
    struct Fishing {
        struct Trajectory {
            float angle = 45.f;
            int segment = 30;
        };
        struct FishingLine {
            float defaultFishLineDistance = 1.54f;
            float lineRendererStartWidth = 0.02f;
            float lineRendererEndWidth = 0.02f;
            float looseStiffness = 100.f;
            float tightStiffness = 500.f;
            float friction = 1.f;
            float particleInterval = 0.001f;
            int particleCount = 20;
            engine::Vector3 gravity{0.f, -0.98f, 0.f};
        };
        struct FishingHook {
            float hookingSpeed = 5.f;
        };
        struct BaitGradeColor {
            engine::Color grade1{}, grade2{}, grade3{}, grade4{}, grade5{};
            // Grades 1 to 5; white outside them.
            engine::Color get(int grade) const;
        };
        // Held by no block.
        struct Water {
            float waterSurfaceY = 0.f;
        };
        Trajectory trajectory;
        FishingLine fishingLine;
        FishingHook fishingHook;
        BaitGradeColor baitGradeColor;
    };
    struct App {
        eLanguage language = eLanguage::En;
        std::string privacyUrl;
        std::string facebookUrl;
        // From the device's language.
        void setLanguage();
        void setLanguage(eLanguage l) { language = l; }
    };
    struct File {
        std::string saveFileName = "WavemoorData_001";
        std::string autoSaveFileName = "WavemoorAutoData_001";
        std::string savePlayedTimeFileName = "WavemoorPlayedTime_001";
        std::string screenShotFileName = "Screenshot_Wavemoor.png";
        std::string getScreenShotPath() const;
    };
    struct Msg {
        int oneTimeProcessCount = 50;
    };
    struct RealServer {
        enum class eType : int { Development = 0, Staging = 1, Production = 2 };
        struct Url {
            std::string development, staging, production;
        };
        struct Crypt {
            bool enable = false;
            std::string iv, key;
        };
        eType type = eType::Development;
        Url url;
        Crypt crypt;
        std::string getUrl() const;
    };
    struct Social {
        struct Facebook {
            int friendLimit = 20;
        };
        Facebook facebook;
    };

    // Loaded on first access (again after unload()); null when the asset is missing.
    static GameSettings* instance();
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
    Fishing m_fishing;
    App m_app;
    File m_file;
    Msg m_msg;
    RealServer m_realServer;
    Social m_social;
};

// A settings type with no members; nothing loads it.
class SceneSettings {};
