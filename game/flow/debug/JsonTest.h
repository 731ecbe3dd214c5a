#pragma once
// The JSON serialiser's test scene: a record with public and private
// members, read-only and read-write properties and an integer map, written
// to the preference store under "JsonTest" and read back, each logged, so
// one sees which members the serialiser carries across.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/json/SchemaFwd.h"
#include "engine/ui/Gui.h"
#include "framework/core/base/PlainSingleton.h"

namespace JsonTest {

enum class eJsonTest { A = 0, B = 1, C = 2, D = 3 };
enum class eUserData { Play = 0, Status = 1 };

class IJsonTestData {
public:
    virtual ~IJsonTestData() = default;
};

class BaseJsonTestData {
public:
    virtual ~BaseJsonTestData() = default;
    virtual void log() const {}
};

class JsonTestData : public BaseJsonTestData, public IJsonTestData {
public:
    void initialize();
    void log() const override;

    int b() const { return m_bProperty; }
    int c() const { return m_c; }
    void setC(int v) { m_c = v; }
    int d() const { return _d; }
    int e() const { return _e; }
    void setE(int v);

    int a = 0;
    std::map<int, int> testEnums;

    static const engine::json::Schema<JsonTestData>& schema();

private:
    int _b = 0, _d = 0, _e = 0;
    int m_bProperty = 0;  // nothing sets it
    int m_c = 0;
};

class JsonTestInnerData {};
class UserPlayData {};
class UserStatusData {};
class UserPlay {};
class UserStatus {};

class IUser {
public:
    using SaveHandler = std::function<void()>;
    virtual ~IUser() = default;
    virtual void initialize(std::string dbName, SaveHandler saveCallback) = 0;
    virtual std::string serialize() = 0;
    virtual void deserialize(std::string json) = 0;
    virtual std::string getName() = 0;
};

template <class T>
class Database : public TLib::PlainSingleton<T> {
public:
    enum class eMode { File = 0, Prefab = 1 };

protected:
    eMode m_mode = eMode::File;
    std::string m_cryptKey, m_cryptIV;
};

class UserDB : public Database<UserDB> {
public:
    void initialize();
    UserPlay* userPlay() const { return m_userPlay.get(); }
    UserStatus* userStatus() const { return m_userStatus.get(); }

private:
    std::unique_ptr<UserPlay> m_userPlay;
    std::unique_ptr<UserStatus> m_userStatus;
};

// The scene's UI: its save and load buttons, drawn in immediate mode.
class UIJsonTestScene : public engine::ui::GuiBehaviour {
public:
    static constexpr const char* kPreferenceKey = "JsonTest";

    void start() override;
    void onGUI() override;
    void onSaveAll();
    void onLoadAll();

    std::shared_ptr<JsonTestData> data;
    std::shared_ptr<BaseJsonTestData> baseData;
};

}  // namespace JsonTest
