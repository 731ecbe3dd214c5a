// The play, camera and hook commands.
#include "engine/time/TimeStop.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/msg/MsgChangeBoat.h"
#include "game/flow/msg/MsgChangeCharacter.h"
#include "game/flow/msg/MsgPopDisappearEffect.h"
#include "game/flow/msg/MsgRefreshBaitColor.h"
#include "game/flow/msg/MsgRefreshMoveEnd.h"
#include "game/flow/msg/MsgResetHookEffect.h"
#include "game/flow/msg/MsgRespawnHangedFish.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgSetCameraState.h"
#include "game/flow/msg/MsgSetCameraTarget.h"
#include "game/flow/msg/MsgSetFishingState.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/camera/CameraController.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"

// The command does its work while it is being built: the constructor finds the play scene's player
// and switches its state, passing the arguments straight on. Without a player it does nothing.
MsgSetFishingState::MsgSetFishingState(FishingStateMachine::eCase state, TLib::Args args) : TLib::Msg(0, 0.f) {
    if (Player* player = MsgTargets::player(MsgTargets::playScene())) player->setStateCase(state, args);
}

// Needs the play scene and its camera, otherwise neither the state nor the target changes.
MsgSetCameraState::MsgSetCameraState(CameraStateMachine::eCase state, engine::Transform* target, TLib::Args args)
    : TLib::Msg(0, 0.f) {
    PlayScene* scene = MsgTargets::playScene();
    CameraController* camera = scene ? scene->cameraController() : nullptr;
    if (!camera) return;
    camera->setStateCase(state, args);
    // Set after the state switch, so the target given here is the last one written. It is handed
    // over unchecked, null included.
    camera->setTarget(target);
}

// Hands over a new target and asks for no state change, unlike MsgSetCameraState.
MsgSetCameraTarget::MsgSetCameraTarget(engine::Transform* target) : TLib::Msg(0, 0.f) {
    PlayScene* scene = MsgTargets::playScene();
    if (CameraController* camera = scene ? scene->cameraController() : nullptr) camera->setTarget(target);
}

MsgSetActiveBlur::MsgSetActiveBlur(bool active) : TLib::Msg(0, 0.f) {
    // The play scene is tried before the fish farm. With neither of them the command ends early,
    // before the blur and before the time stop below.
    CameraController* camera = nullptr;
    if (PlayScene* play = MsgTargets::playSceneByName()) camera = play->cameraController();
    else if (FishFarmScene* farm = MsgTargets::fishFarmSceneByName()) camera = farm->cameraController();
    else return;
    // A scene without a camera skips only the blur itself; the hold or release of game time still
    // follows.
    if (camera) camera->setActiveBlur(active);
    // The blur stops game time while it is on, one stop however often it is switched.
    if (active) engine::TimeStop::holdNamed("Blur");
    else engine::TimeStop::releaseNamed("Blur");
}

MsgRefreshMoveEnd::MsgRefreshMoveEnd() : TLib::Msg(0, 0.f) {
    PlayScene* scene = MsgTargets::playScene();
    if (FishingManager* fishing = scene ? scene->fishingMgr() : nullptr) fishing->refreshMoveEnd();
}

// The boat id comes from the saved equipment and not from the caller, so the new boat must be
// stored as equipped before this command is made.
MsgChangeBoat::MsgChangeBoat() : TLib::Msg(0, 0.f) {
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    if (!boats) return;
    const int id = boats->equipId();
    if (Player* player = MsgTargets::player(MsgTargets::playScene()))
        if (Boat* boat = player->m_boat.get()) boat->setBoat(id);
    // The island shows its own boat, so it gets the same id as the rig. The manager is only asked
    // for once it is known to exist.
    if (MapManager::isInstantiated())
        if (LandFieldMap* land = MapManager::instance()->landFieldMap()) land->setBoat(id);
}

// Works from the stored equipped id, like MsgChangeBoat, and brings both the rig and the island's
// character up to date.
MsgChangeCharacter::MsgChangeCharacter() : TLib::Msg(0, 0.f) {
    auto* characters = DBHelper::getDB<UserCharacterDB>(eDB::Character);
    if (!characters) return;
    const int id = characters->equipId();
    if (Player* player = MsgTargets::player(MsgTargets::playScene())) {
        if (Character* character = player->m_character.get()) {
            character->setCharacter(id);
            // Read after setCharacter, so that the hook and the line are tied to the rod end the
            // character has now. Fetched earlier, it could belong to the previous character.
            engine::Entity* rodEnd = character->rodEndRigidbody();
            if (FishHook* hook = player->m_fishHook.get()) {
                // The hook's joint and the line must share the same rod end. A null rod end is
                // passed on to both: the joint gets null and the line gets a null start.
                hook->setJointConnectBody(rodEnd);
                if (FishLine* line = player->m_fishLine.get())
                    line->setLine(rodEnd ? rodEnd->transform() : nullptr, hook->transform());
            }
        }
    }
    if (MapManager::isInstantiated())
        if (LandFieldMap* land = MapManager::instance()->landFieldMap()) land->setCharacter(id);
}

// The bait size is reset even when there is no hook, but not without the play scene. The sinker is
// left alone; MsgSetActiveHookEffect deals with that.
MsgResetHookEffect::MsgResetHookEffect() : TLib::Msg(0, 0.f) {
    PlayScene* scene = MsgTargets::playSceneByName();
    if (!scene) return;
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->resetBaitSize();
    if (FishHook* hook = MsgTargets::hook(scene)) {
        hook->setActiveBaitGuardEffect(false);
        hook->setActiveHideBaitEffect(false);
        hook->setActiveSpecialHookEffect(false);
    }
}

MsgSetActiveHookEffect::MsgSetActiveHookEffect(eEquipmentType type, bool active)
    : TLib::Msg(0, 0.f), m_type(type), m_active(active) {
    PlayScene* scene = MsgTargets::playSceneByName();
    const int t = static_cast<int>(type);
    // Only type values 1 to 5 go on: 0 or 6 ends here, before the hook or the databases are looked
    // up.
    if (!scene || t < 1 || t > 5) return;
    FishHook* hook = MsgTargets::hook(scene);
    auto* equipment = DBHelper::getDB<UserEquipmentDB>(eDB::Equipment);
    switch (type) {
        case eEquipmentType::GuardBait:
            if (hook) hook->setActiveBaitGuardEffect(active);
            break;
        case eEquipmentType::HideBait:
            if (hook) hook->setActiveHideBaitEffect(active);
            break;
        case eEquipmentType::GradeBait: {
            auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status);
            // Stays empty when there is no equipment database, and an empty value leads to the
            // reset below.
            std::optional<float> value =
                equipment ? equipment->tryGetEquipAbilityValue(eEquipmentType::GradeBait) : std::nullopt;
            if (status) {
                // The ability value is cut to a whole number to give the grade, so 3.0 becomes
                // grade value 3. Inactive bait, a missing value, or one of zero or less resets the
                // size instead. None of this needs a hook.
                if (active && value && *value > 0.f)
                    status->setCurBaitSize(static_cast<eFishGradeType>(static_cast<int>(*value)));
                else status->resetBaitSize();
            }
            // Grade bait also drives the hide effect when hide bait is equipped, so a GradeBait
            // command with active false turns that effect off. Callers that send both types must
            // send HideBait last.
            if (hook && equipment && equipment->isEquipped(eEquipmentType::HideBait))
                hook->setActiveHideBaitEffect(active);
            break;
        }
        case eEquipmentType::FishBait:
            if (hook) hook->setActiveSpecialHookEffect(active);
            break;
        case eEquipmentType::Sinker: {
            if (!hook) break;
            // Without the database the id is 0, which fails the test below, so the table is not
            // asked for a row.
            const int sinkerId = equipment ? equipment->getIdByType(eEquipmentType::Sinker) : 0;
            const EquipmentItemRow* row =
                active && sinkerId >= 1
                    ? GameTableManager::instance()->getRow<EquipmentItemRow>(eTable::EquipmentItem, sinkerId)
                    : nullptr;
            // The row supplies both the sink speed and the sinker's resource. Switching off,
            // having no sinker or finding no row all lead to the other branch, which restores the
            // common speed and sets sinker 0, so nothing of the former sinker stays behind.
            if (row) {
                hook->m_sinkSpeed = row->abilityValue;
                hook->setSinker(row->resId);
            } else {
                hook->m_sinkSpeed = GameTableManager::instance()->getCommonFloatValue(eCommon::SinkSpeed);
                hook->setSinker(0);
            }
            break;
        }
        default: break;
    }
}

MsgRefreshBaitColor::MsgRefreshBaitColor(eFishGradeType type) : TLib::Msg(0, 0.f), m_type(type) {
    if (FishHook* hook = MsgTargets::hook(MsgTargets::playScene())) hook->setColorBySizeType(type);
}

MsgPopDisappearEffect::MsgPopDisappearEffect(bool playSE) : TLib::Msg(0, 0.f) {
    PlayScene* scene = MsgTargets::playSceneByName();
    FishHook* hook = MsgTargets::hook(scene);
    // Without a hook there is no place for the effect, so nothing is taken from the pool and the
    // sound is skipped too.
    if (!hook) return;
    if (auto* effect = GamePoolManager::instance()->pop<CommonEffect>(ePool::DisappearEffect)) {
        effect->entity()->setParent(hook->entity(), true);
        // Placed after it gets its parent, so the effect starts on the hook wherever it was last
        // used.
        effect->transform()->setPosition(hook->position());
    }
    // Depends only on the flag: the sound plays even when the pool had no effect to give.
    if (playSE) GameSoundManager::instance()->play(eResource::SeFishFlap, TLib::SoundType::SE, 0, 0, false, 3);
}

MsgRespawnHangedFish::MsgRespawnHangedFish() : TLib::Msg(0, 0.f) {
    FishHook* hook = MsgTargets::hook(MsgTargets::playSceneByName());
    if (!hook) return;
    if (Fish* fish = hook->m_hangedFish.get()) {
        // The fish is told to respawn while the hook still refers to it. The reference is then
        // cleared, so a second command finds no fish and does not respawn it twice.
        fish->reserveRespawn();
        hook->m_hangedFish = nullptr;
    }
}
