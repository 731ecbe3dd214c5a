/*
 * Sets up the user databases: their names, key pair, classes and registration order, and the
 * handling of timed works while they are rebuilt. initialize() fills the name map, then the base
 * class calls setMode(), setCrypt() and createDBs(). For a rebuild, beginRebuild() hands the base
 * a scope that can undo changes to the shared GameSchedulerManager. Once the whole set is loaded,
 * allLoaded() refreshes what depends on several databases.
 */
#include "game/data/save/UserDatabaseManager.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Schema.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/UserDatabase.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eBuffType.h"

namespace {

// eDB in ascending order of value: a value's name is its member name.
constexpr std::array<std::pair<eDB, std::string_view>, 26> kDBNames{{
    {eDB::Play, "Play"},
    {eDB::Info, "Info"},
    {eDB::Character, "Character"},
    {eDB::Boat, "Boat"},
    {eDB::Carry, "Carry"},
    {eDB::Chest, "Chest"},
    {eDB::House, "House"},
    {eDB::Farm, "Farm"},
    {eDB::Marina, "Marina"},
    {eDB::FishFarm, "FishFarm"},
    {eDB::Altar, "Altar"},
    {eDB::Rod, "Rod"},
    {eDB::Reel, "Reel"},
    {eDB::FishingLine, "FishingLine"},
    {eDB::Map, "Map"},
    {eDB::Catalog, "Catalog"},
    {eDB::FarmAnimal, "FarmAnimal"},
    {eDB::Item, "Item"},
    {eDB::Setting, "Setting"},
    {eDB::Equipment, "Equipment"},
    {eDB::Status, "Status"},
    {eDB::Deco, "Deco"},
    {eDB::MainQuest, "MainQuest"},
    {eDB::DailyQuest, "DailyQuest"},
    {eDB::Buff, "Buff"},
    {eDB::Tutorial, "Tutorial"},
}};

// One database rebuilds: the works it adds go again if it fails.
class AddedWorksScope : public DatabaseManagerCore::RebuildScope {
public:
    // Records which works exist before the rebuild, so the scope must be made before the database
    // touches the schedulers. The set holds keys only, not the works themselves.
    AddedWorksScope() {
        for (const auto& kind : scheduler()->GetSchedulerEnumerator())
            for (const auto& entry : kind.scheduler->GetScheduleEnumerator()) m_before.insert({kind.type, entry.key});
    }
    // The added works are already in the live schedulers, so keeping them takes no step.
    void commit() override {}
    void rollback() override {
        GameSchedulerManager* s = scheduler();
        // The added works are listed first and removed afterwards, so no scheduler changes while
        // it is being walked. If a kind had key 3 before and has 3 and 7 now, only 7 is removed.
        std::vector<std::pair<eScheduler, int>> added;
        for (const auto& kind : s->GetSchedulerEnumerator())
            for (const auto& entry : kind.scheduler->GetScheduleEnumerator())
                if (!m_before.count({kind.type, entry.key})) added.emplace_back(kind.type, entry.key);
        for (const auto& [type, key] : added) s->RemoveScheduleWork(type, key);
    }

private:
    static GameSchedulerManager* scheduler() { return GameSchedulerManager::instance(); }
    // The scheduler kind is part of the entry because two kinds may use the same key number.
    std::set<std::pair<eScheduler, int>> m_before;
};

// Every database is replaced: the device's works wait aside until the new
// ones stand, and are disposed then.
class SetAsideWorksScope : public DatabaseManagerCore::RebuildScope {
public:
    SetAsideWorksScope() : m_aside(GameSchedulerManager::instance()->takeSchedulers()) {}
    // A scope left without commit() or rollback(), by an early return or an exception, still
    // brings the old works back. AddedWorksScope has no such fallback: it undoes its works only
    // when rollback() is called.
    ~SetAsideWorksScope() override {
        if (!m_done) rollback();
    }
    void commit() override {
        // Set before disposing, so that the destructor cannot put works back that have already
        // been disposed, even if a Dispose() throws.
        m_done = true;
        for (auto& kind : m_aside) kind.scheduler->Dispose();
        m_aside.clear();
    }
    void rollback() override {
        // Set first so the destructor does not restore a second time, which would hand the manager
        // an already emptied list.
        m_done = true;
        GameSchedulerManager::instance()->restoreSchedulers(std::move(m_aside));
        m_aside.clear();
    }

private:
    std::vector<GameSchedulerManager::Kind> m_aside;
    bool m_done = false;
};

// The class is registered under its name plus the suffix, for example "UserRodDB,
// Assembly-Kelvar". The factory goes through UserDatabase::make(), so objects created by the
// registry pass the same table check as those made in createDBs().
template <class T>
void addType(DatabaseManagerCore::Registry& registry, const std::string& className) {
    registry.add<T>(className + ", Assembly-Kelvar", [] { return std::unique_ptr<Database>(UserDatabase::make<T>()); });
}

}  // namespace

const DatabaseManagerCore::Registry& UserDatabaseManager::userTypes() {
    // Built once, on first use, and shared by callers that have no manager object, such as
    // UserDataSerializer. A class added to createDBs() must be added here too:
    // SaveFile::writeJson() refuses a class it cannot find. The order of these lines does not set
    // the load order; createDBs() does.
    static const Registry registry = [] {
        Registry r;
        addType<UserPlayDB>(r, "UserPlayDB");
        addType<UserInfoDB>(r, "UserInfoDB");
        addType<UserCharacterDB>(r, "UserCharacterDB");
        addType<UserBoatDB>(r, "UserBoatDB");
        addType<UserCarryDB>(r, "UserCarryDB");
        addType<UserChestDB>(r, "UserChestDB");
        addType<UserHouseDB>(r, "UserHouseDB");
        addType<UserFarmDB>(r, "UserFarmDB");
        addType<UserMarinaDB>(r, "UserMarinaDB");
        addType<UserFishFarmDB>(r, "UserFishFarmDB");
        addType<UserAltarDB>(r, "UserAltarDB");
        addType<UserRodDB>(r, "UserRodDB");
        addType<UserReelDB>(r, "UserReelDB");
        addType<UserFishingLineDB>(r, "UserFishingLineDB");
        addType<UserMapDB>(r, "UserMapDB");
        addType<UserCatalogDB>(r, "UserCatalogDB");
        addType<UserFarmAnimalDB>(r, "UserFarmAnimalDB");
        addType<UserItemDB>(r, "UserItemDB");
        addType<UserSettingDB>(r, "UserSettingDB");
        addType<UserEquipmentDB>(r, "UserEquipmentDB");
        addType<UserStatusDB>(r, "UserStatusDB");
        addType<UserDecoDB>(r, "UserDecoDB");
        addType<UserMainQuestDB>(r, "UserMainQuestDB");
        addType<UserDailyQuestDB>(r, "UserDailyQuestDB");
        addType<UserBuffDB>(r, "UserBuffDB");
        addType<UserTutorialDB>(r, "UserTutorialDB");
        return r;
    }();
    return registry;
}

void UserDatabaseManager::initialize() {
    // The names come first, so getDBName() already answers while the base class creates the
    // databases.
    initializeDBNames();
    DatabaseManager<UserDatabaseManager>::initialize();
}

void UserDatabaseManager::initializeDBNames() {
    for (const auto& [key, name] : kDBNames) m_dbNames[static_cast<int>(key)] = std::string(name);
}

void UserDatabaseManager::setMode() { m_mode = eMode::File; }

// The key pair is copied, so a later change in the settings takes effect only when this runs
// again. Without settings the function just returns, and initialize() still goes on to create the
// databases in memory.
void UserDatabaseManager::setCrypt() {
    const AESSettings* settings = AESSettings::instance();
    if (!settings) {
        engine::Log::error("UserDatabaseManager: Settings/AESSettings is missing; databases cannot be saved or loaded");
        return;
    }
    m_cryptKey = settings->db().key;
    m_cryptIV = settings->db().iv;
}

// Each name must match its spelling in kDBNames, because allLoaded() and isDatasEmpty() reach the
// databases through those names. The order is independent of that table: Altar is third here but
// eleventh there, so sorting these calls to match it would change the load order.
void UserDatabaseManager::createDBs() {
    // Registration order: the order of saving, loading and the cloud blob.
    // Databases read one another while they rebuild (Deco before Buff, Status last).
    addDB("Play", UserDatabase::make<UserPlayDB>());
    addDB("Info", UserDatabase::make<UserInfoDB>());
    addDB("Altar", UserDatabase::make<UserAltarDB>());
    addDB("Farm", UserDatabase::make<UserFarmDB>());
    addDB("House", UserDatabase::make<UserHouseDB>());
    addDB("Marina", UserDatabase::make<UserMarinaDB>());
    addDB("FishFarm", UserDatabase::make<UserFishFarmDB>());
    addDB("Character", UserDatabase::make<UserCharacterDB>());
    addDB("Carry", UserDatabase::make<UserCarryDB>());
    addDB("Boat", UserDatabase::make<UserBoatDB>());
    addDB("Rod", UserDatabase::make<UserRodDB>());
    addDB("Reel", UserDatabase::make<UserReelDB>());
    addDB("FishingLine", UserDatabase::make<UserFishingLineDB>());
    addDB("Chest", UserDatabase::make<UserChestDB>());
    addDB("Map", UserDatabase::make<UserMapDB>());
    addDB("Catalog", UserDatabase::make<UserCatalogDB>());
    addDB("FarmAnimal", UserDatabase::make<UserFarmAnimalDB>());
    addDB("Item", UserDatabase::make<UserItemDB>());
    addDB("Setting", UserDatabase::make<UserSettingDB>());
    addDB("Equipment", UserDatabase::make<UserEquipmentDB>());
    addDB("Deco", UserDatabase::make<UserDecoDB>());
    addDB("MainQuest", UserDatabase::make<UserMainQuestDB>());
    addDB("DailyQuest", UserDatabase::make<UserDailyQuestDB>());
    addDB("Buff", UserDatabase::make<UserBuffDB>());
    addDB("Tutorial", UserDatabase::make<UserTutorialDB>());
    addDB("Status", UserDatabase::make<UserStatusDB>());
}

// Null for a key without an entry, which includes every key until initializeDBNames() has run.
const std::string* UserDatabaseManager::getDBName(eDB key) const {
    auto it = m_dbNames.find(static_cast<int>(key));
    return it == m_dbNames.end() ? nullptr : &it->second;
}

// Needs the names from initialize(): without them each key is skipped and the answer is true
// whatever is on disk. One database with a file or backup is enough to make it false.
bool UserDatabaseManager::isDatasEmpty() const {
    for (const auto& [key, name] : kDBNames)
        // A database with only its backup left is not a first install: it is restored at the load.
        if (const std::string* dbName = getDBName(key); dbName && hasSave(*dbName)) return false;
    return true;
}

// When the whole set is replaced, the old works must leave the schedulers first, or they would mix
// with those the new databases create. When one database is rebuilt, the works of the others must
// keep running, so the existing ones are only noted.
std::unique_ptr<DatabaseManagerCore::RebuildScope> UserDatabaseManager::timedWorksScope(bool replacingAll) {
    if (replacingAll) return std::make_unique<SetAsideWorksScope>();
    return std::make_unique<AddedWorksScope>();
}

std::unique_ptr<DatabaseManagerCore::RebuildScope> UserDatabaseManager::beginRebuild(bool replacingAll) {
    return timedWorksScope(replacingAll);
}

// The names are dereferenced directly, so initialize() must have run. A database that is absent or
// of another class comes back as null from getDB(), and its step is skipped.
void UserDatabaseManager::allLoaded() {
    // The productions wait for the buff database of this load: their time is
    // shortened by its farm cool-down.
    if (auto* farm = getDB<UserFarmAnimalDB>(*getDBName(eDB::FarmAnimal))) {
        // May be null, and is passed on as it is; the farm's works are refreshed either way.
        const auto* buffs = getDB<UserBuffDB>(*getDBName(eDB::Buff));
        farm->refreshWorks(UserFarmAnimalDB::Cooltime::of(buffs));
    }
    // The status is computed from the current databases, so it comes last, after the full set is
    // in place and the farm works are refreshed.
    if (auto* status = getDB<UserStatusDB>(*getDBName(eDB::Status))) status->calculate();
}
