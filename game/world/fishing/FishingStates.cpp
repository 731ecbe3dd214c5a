/*
 * Drives one fishing turn as a chain of cases over the manager's player rig. Enter sails the boat
 * in, Idle works through pending notices and then reads input, and from there Move steers while
 * ControlPower, Casting and Reeling carry a cast to ReelingEnd, which settles the baits and
 * returns to Idle. Fail joins the same ending by way of ReelReturn. The cases share the hook, the
 * user databases and the play window, and tell camera and UI about changes through messages. Most
 * cases fetch their references again in begin().
 */
#include "game/world/fishing/FishingStates.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "game/data/keys/eCharacterAni.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eEquipmentType.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/settings/GameSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgPopDisappearEffect.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgSetCameraState.h"
#include "game/flow/msg/MsgSetCameraTarget.h"
#include "game/flow/msg/MsgTargets.h"
#include "game/flow/msg/MsgToastMessageWindow.h"
#include "game/flow/msg/MsgUIRefreshEquipmentSlots.h"
#include "game/flow/msg/MsgUISetActiveByFishingPanel.h"
#include "game/flow/msg/MsgUISetActiveByMovePanel.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UISuccessWindowCreateData.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/MapManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/vibration/VibrationManager.h"

using FE = FishingStateMachine::eCase;
using CE = CameraStateMachine::eCase;
using engine::Vector3;

namespace {

template <class M, class... A>
void send(A&&... args) {
    // M is named by the caller and the remaining types are deduced, so the arguments must match
    // one of M's constructors exactly as make_shared would need them.
    GameMsgManager::instance()->addMsg(std::make_shared<M>(std::forward<A>(args)...));
}

void trace(const char* name) { TLib::Console::trace(std::string("FishingState : ") + name); }

Player* playerOf(FishingManager* m) { return m ? m->player() : nullptr; }
UIPlayWindow* playWindow() { return MsgTargets::window<UIPlayWindow>(UIPlayWindow::kPath); }
UIPlayFishingButton* fishingButton() {
    UIPlayWindow* w = playWindow();
    // Null when the play window or its bottom part is missing, so callers have to check before
    // using the button.
    return w && w->m_uiPlayBottom ? w->m_uiPlayBottom->m_uiPlayFishingButton.get() : nullptr;
}
// Fewer than two windows open (the play window is one of them).
bool screenFree() { return !GameUIManager::isInstantiated() || GameUIManager::instance()->windowCount() < 2; }

const GameSettings::Fishing& fishingSettings() {
    // Static because the function returns a reference, which must outlive the call when no
    // settings instance exists.
    static const GameSettings::Fishing defaults;
    GameSettings* s = GameSettings::instance();
    return s ? s->fishing() : defaults;
}

template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}

// Takes the fish's table id rather than the fish, so nothing here depends on the fish still
// existing after the wait. The player is looked up only after the second has passed, since the rig
// may have been removed meanwhile. Idle begins right after the window is opened; its steps guarded
// by screenFree() hold while two or more windows are open.
engine::Routine coReelingEndSuccess(FishingManager* mgr, int fishTableId) {
    co_await engine::waitSeconds(1.0);
    send<MsgUISetActiveByFishingPanel>(true, true);
    auto data = std::make_shared<UISuccessWindowCreateData>();
    data->tableId = fishTableId;
    WindowHelper::openSuccessWindow(data);
    if (Player* p = playerOf(mgr)) p->setStateCase(FE::Idle);
}

// Hides the bait, waits a second and starts the automatic return. ReelingEnd shows the bait again,
// so a path out of here that skips it would leave the hook bare.
engine::Routine coFail(FishingManager* mgr) {
    if (Player* p = playerOf(mgr))
        if (FishHook* h = p->fishHook()) h->setEnableBaitMesh(false);
    co_await engine::waitSeconds(1.0);
    if (Player* p = playerOf(mgr)) p->setStateCase(FE::ReelReturn);
}

}  // namespace

// --- machine ---------------------------------------------------------------

void FishingStateMachine::initialize(const TLib::Args& args) {
    TLib::StateMachine::initialize(args);
    FishingManager* mgr = nullptr;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The argument
    // must hold exactly a FishingManager*; anything else leaves mgr null, and playerOf() then
    // yields no player in the cases.
    if (!args.empty())
        if (auto* p = std::any_cast<FishingManager*>(&args[0])) mgr = *p;
    addCases(mgr);
}

void FishingStateMachine::addCases(FishingManager* m) {
    addCase(static_cast<int>(eCase::None), std::make_unique<FishingStateMachineNone>(this, m));
    addCase(static_cast<int>(eCase::Enter), std::make_unique<FishingStateMachineEnter>(this, m));
    addCase(static_cast<int>(eCase::Idle), std::make_unique<FishingStateMachineIdle>(this, m));
    addCase(static_cast<int>(eCase::Move), std::make_unique<FishingStateMachineMove>(this, m));
    addCase(static_cast<int>(eCase::ControlPower), std::make_unique<FishingStateMachineControlPower>(this, m));
    addCase(static_cast<int>(eCase::Casting), std::make_unique<FishingStateMachineCasting>(this, m));
    addCase(static_cast<int>(eCase::Reeling), std::make_unique<FishingStateMachineReeling>(this, m));
    addCase(static_cast<int>(eCase::ReelingEnd), std::make_unique<FishingStateMachineReelingEnd>(this, m));
    addCase(static_cast<int>(eCase::ReelReturn), std::make_unique<FishingStateMachineReelReturn>(this, m));
    addCase(static_cast<int>(eCase::Fail), std::make_unique<FishingStateMachineFail>(this, m));
}

// --- None, Enter -------------------------------------------------------------

void FishingStateMachineNone::begin(const TLib::Args&) { trace("None"); }

// Moves the rig to the entry point and glides it to x = 0 while the screen is blocked; the tween's
// completion unblocks the screen and starts Idle. The checks come first so that an early return
// cannot leave the block up.
void FishingStateMachineEnter::begin(const TLib::Args&) {
    trace("Enter");
    PlayScene* scene = MsgTargets::playSceneByName();
    Player* p = playerOf(m_fishingMgr);
    if (!scene || !p || !p->rootDummy()) return;
    if (Boat* b = p->boat()) b->setActiveEmmision(true);
    if (engine::Transform* enter = scene->m_fishingEnterPosDummy.get()) p->setPosition(enter->position());
    if (CameraController* cam = scene->cameraController()) cam->centerOnTargets();
    if (GameUIManager::isInstantiated()) GameUIManager::instance()->setActiveScreenBlock(true);
    // The tween outlives this call, so its callbacks hold Refs they can test rather than raw
    // pointers.
    engine::Ref<Player> player(p);
    engine::Transform* root = p->rootDummy();
    engine::Ref<engine::Transform> r(root);
    // Only x is tweened, over three seconds. OutQuad covers three quarters of the way in half the
    // time: a start at x = -8 is at -2 after 1.5 seconds.
    engine::tween::to([r] { return r ? r->position().x : 0.f; },
                      [r](float x) {
                          if (!r) return;
                          // The position is read anew at each step so that changes made to y and z
                          // elsewhere during the glide are kept.
                          const Vector3 at = r->position();
                          r->setPosition({x, at.y, at.z});
                      },
                      0.f, 3.f)
        ->setTarget(root)
        ->setEase(engine::tween::Ease::OutQuad)
        ->onComplete([player] {
            // Lifted before the player check, so input comes back even if the rig is gone by now.
            if (GameUIManager::isInstantiated()) GameUIManager::instance()->setActiveScreenBlock(false);
            if (!player) return;
            if (Boat* b = player->boat()) b->setActiveEmmision(false);
            send<MsgSetCameraTarget>(player->cameraDummy());
            send<MsgUISetActiveMainPanel>(true, true);
            player->setStateCase(FE::Idle);
        });
}

// --- Idle --------------------------------------------------------------------

void FishingStateMachineIdle::begin(const TLib::Args&) {
    trace("Idle");
    // The steps are built anew on each entry, so a return from any cast or move runs through the
    // notices again from First.
    buildSteps();
    if (PlayScene* scene = MsgTargets::playSceneByName()) {
        m_playScene = scene;
        if (UIPlayWindow* w = playWindow()) {
            m_uiPlayBottom = w->m_uiPlayBottom;
            m_uiMoveTouchPanel = w->m_uiMoveTouchPanel;
        }
    }
    Player* p = playerOf(m_fishingMgr);
    // ControlPower shifts this point by an amount added to its current position. Without the reset
    // each cast would start from the previous cast's end point and reach further and further.
    if (p) p->resetEndCastingPointDummy();
    if (UIPlayFishingButton* b = m_uiPlayBottom ? m_uiPlayBottom->uiPlayFishingButton() : nullptr) {
        b->reset();
        b->setMode(UIPlayFishingButton::Mode::Casting);
    }
    if (m_uiMoveTouchPanel) m_uiMoveTouchPanel->reset();
    if (auto* status = db<UserStatusDB>(eDB::Status)) status->resetBaitHp();
    if (p) send<MsgSetCameraState>(CE::Follow, p->cameraDummy(), TLib::Args{});
    // Started last, when the panel references the final step reads have been set.
    m_idleStateMachine->setCase(static_cast<int>(eState::First));
}

void FishingStateMachineIdle::update() {
    // The step machine does not exist until begin() has run once.
    if (m_idleStateMachine) m_idleStateMachine->update();
}

// Lays out the chain First, LevelUp, CutScene, MoreGame, NewMap, ObserveMap, Idle. Each step does
// its work once when it is entered, and its frame callback moves on to the next. Input is read
// only in the last step, so the player cannot cast or steer before the chain is through.
void FishingStateMachineIdle::buildSteps() {
    m_idleStateMachine = std::make_unique<TLib::StateFunction>();
    m_idleStateMachine->initialize();
    using Case = TLib::StateFunctionCase;
    TLib::StateFunction* steps = m_idleStateMachine.get();
    // Makes a frame callback that advances to s once the screen is free. The raw pointer is sound
    // because the callbacks are stored in the very machine it points to.
    auto next = [steps](eState s) {
        return [steps, s] {
            if (screenFree()) steps->setCase(static_cast<int>(s));
        };
    };
    // Has no work of its own; it only holds the chain while another window is open on top of the
    // play window.
    steps->addCase(static_cast<int>(eState::First), Case({}, {}, next(eState::LevelUp)));
    steps->addCase(static_cast<int>(eState::LevelUp), Case(
                                                          [](const TLib::Args&) {
                                                              // The level-up window itself comes with the altar windows.
                                                              if (auto* play = db<UserPlayDB>(eDB::Play))
                                                                  if (play->canOpenLevelUpWindow())
                                                                      play->setCanOpenLevelUpWindow(false);
                                                          },
                                                          {}, next(eState::CutScene)));
    // Decoration cut scenes come with the cut-scene manager; until then none is queued.
    steps->addCase(static_cast<int>(eState::CutScene),
                   Case([](const TLib::Args&) {}, {}, [steps] { steps->setCase(static_cast<int>(eState::MoreGame)); }));
    steps->addCase(static_cast<int>(eState::MoreGame),
                   Case(
                       [](const TLib::Args&) {
                           auto* play = db<UserPlayDB>(eDB::Play);
                           if (play && play->canOpenMoreGameWindow() && play->fishingSuccessCount() == 10)
                               play->setCanOpenMoreGameWindow(false);
                       },
                       {}, next(eState::NewMap)));
    steps->addCase(
        static_cast<int>(eState::NewMap),
        Case(
            [](const TLib::Args&) {
                auto* maps = db<UserMapDB>(eDB::Map);
                auto* catalog = db<UserCatalogDB>(eDB::Catalog);
                auto* table = GameTableManager::instance()->getTable<MapTable>(eTable::Map);
                if (!maps || !catalog || !table) return;
                // Grants each active map that is not yet owned and whose condition fish is in the
                // catalog. Acquiring it makes isAcquired() true, which keeps later passes from
                // announcing it again. Several maps can be granted in one pass, each with its own
                // toast and sound.
                table->forEach([&](int id, const MapRow* row) {
                    if (!row || !row->active || maps->isAcquired(id) || !catalog->containFish(row->openConditionFishId))
                        return;
                    maps->acquire(id);
                    send<MsgToastMessageWindow>(
                        StringHelper::get(static_cast<int>(eString::MsgAcquiredNewMap),
                                          TLib::Args{std::any(StringHelper::get(row->mapNameId))}),
                        1.5f, TLib::Action{});
                    GameSoundManager::instance()->play(eResource::SeDiscovery, TLib::SoundType::SE);
                });
            },
            {}, next(eState::ObserveMap)));
    steps->addCase(
        static_cast<int>(eState::ObserveMap),
        Case(
            [](const TLib::Args&) {
                auto* maps = db<UserMapDB>(eDB::Map);
                const int id = MapManager::isInstantiated() ? MapManager::instance()->curMapId() : 0;
                // Goes on only for the first visit to an owned map. As NewMap runs before this
                // step, a current map granted a moment ago is already counted as owned.
                if (!maps || id <= 0 || !maps->isAcquired(id) || maps->isEntry(id)) return;
                // Marked before the event is logged, so the next Idle stops at the check above and
                // the visit is reported once. Map 3 logs EventEntryMap_Id_3.
                maps->entry(id);
                FirebaseAnalytics::logEvent("EventEntryMap_Id_" + std::to_string(id));
                const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, id);
                // The observe-map window opens on the toast's close once it exists.
                send<MsgToastMessageWindow>(
                    StringHelper::get(static_cast<int>(eString::MsgEntryNewMap),
                                      TLib::Args{std::any(row ? StringHelper::get(row->mapNameId) : std::string())}),
                    1.5f, TLib::Action{});
            },
            {}, next(eState::Idle)));
    // The last step never advances; it stays and polls input until updateIdle() changes the outer
    // machine's case. Capturing this is fine because the step machine belongs to this case.
    steps->addCase(static_cast<int>(eState::Idle), Case(
                                                       [](const TLib::Args&) {
                                                           auto* altar = db<UserAltarDB>(eDB::Altar);
                                                           if (altar && altar->level() == 2)
                                                               TutorialManager::instance()->runTutorial(6001, false);
                                                       },
                                                       {}, [this] { updateIdle(); }));
}

// Turns a press into the next case. The fishing button is tested first and each outcome returns,
// so pressing both controls at once cannot set two cases in one frame.
void FishingStateMachineIdle::updateIdle() {
    UIPlayFishingButton* button = m_uiPlayBottom ? m_uiPlayBottom->uiPlayFishingButton() : nullptr;
    if (button && button->isPointerDown()) {
        auto* carry = db<UserCarryDB>(eDB::Carry);
        auto* status = db<UserStatusDB>(eDB::Status);
        // A full net blocks the cast: with room for 20, a count of 19 still goes on and 20 shows
        // the toast and stays in Idle. If either database is missing the limit is not applied.
        if (carry && status && carry->count() >= status->maxCarry()) {
            send<MsgToastMessageWindow>(StringHelper::get(eString::FishnetFull), 1.f, TLib::Action{});
            GameSoundManager::instance()->play(eResource::SeFail, TLib::SoundType::SE);
            return;
        }
        setCase(FE::ControlPower);
        return;
    }
    if (m_uiMoveTouchPanel && m_uiMoveTouchPanel->isPointerDown()) {
        auto* tutorials = db<UserTutorialDB>(eDB::Tutorial);
        // The boat stays put between the two tutorial steps that teach the catch.
        if (tutorials && tutorials->isCompleted(202) && !tutorials->isCompleted(401)) return;
        setCase(FE::Move);
    }
}

// --- Move --------------------------------------------------------------------

void FishingStateMachineMove::begin(const TLib::Args&) {
    trace("Move");
    Player* p = playerOf(m_fishingMgr);
    send<MsgUISetActiveByMovePanel>(false, true);
    if (p) send<MsgSetCameraState>(CE::Follow, p->cameraDummy(), TLib::Args{});
    if (UIPlayWindow* w = playWindow()) {
        m_uiPlayBottom = w->m_uiPlayBottom;
        m_uiMoveTouchPanel = w->m_uiMoveTouchPanel;
    }
    // The line is tight only while steering; end() loosens it again, so the two calls must stay
    // paired.
    if (p && p->fishLine()) p->fishLine()->excuteTight();
}

// Raises the flag that keeps update() from vibrating again on every frame the boat is held against
// a limit.
void FishingStateMachineMove::vibrate() {
    VibrationManager::triggerFailure();
    ++m_vibrationCount;
    isRunVibrationFlag = true;
}

// While the panel is held the boat is driven to the touched half of the screen. After release the
// case stays active until the boat has slowed, and only then goes to Idle.
void FishingStateMachineMove::update() {
    Player* p = playerOf(m_fishingMgr);
    if (!p) return;
    Boat* boat = p->boat();
    UITouchPanel* panel = m_uiMoveTouchPanel.get();
    if (!panel || !panel->isPointerDowned()) {
        if (boat) boat->setActiveEmmision(false);
        // Released but still faster than 0.35, the boat keeps this case; at 0.35 or below it is
        // stopped outright, so Idle begins with a resting boat.
        if (p->acceleration() <= 0.35f) {
            p->stopBoat();
            setCase(FE::Idle);
        }
        return;
    }
    const float x = p->position().x;
    // The limits are 0 on the left and boatMoveEndPosX() on the right. The comparison is exact, so
    // it works only when the boat is placed precisely on a limit. Anywhere between them the flag
    // is cleared, which lets the next arrival vibrate again.
    if (x == 0.f || x == p->boatMoveEndPosX()) {
        if (boat) boat->setActiveEmmision(false);
    } else {
        if (boat) boat->setActiveEmmision(true);
        isRunVibrationFlag = false;
    }
    const float half = engine::Screen::width() * 0.5f;
    const float px = panel->pointerPosition().x;
    // On a screen 1080 wide the middle is 540: a touch at 700 steers right, one at 200 left, and
    // one at exactly 540 does neither.
    if (px > half) {
        p->moveboat(Player::MoveDirection::Right);
        // The position is read again after the move, so reaching the limit in this call is noticed
        // at once. Only pushing against the limit vibrates; steering away from it does not.
        if (!isRunVibrationFlag && p->position().x == p->boatMoveEndPosX()) vibrate();
    } else if (px < half) {
        p->moveboat(Player::MoveDirection::Left);
        if (!isRunVibrationFlag && p->position().x == 0.f) vibrate();
    }
}

void FishingStateMachineMove::end() {
    send<MsgUISetActiveByMovePanel>(true, true);
    if (m_uiPlayBottom) m_uiPlayBottom->setActivePanel(true, true, 0.2f);
    if (Player* p = playerOf(m_fishingMgr))
        if (p->fishLine()) p->fishLine()->excuteLoose();
}

// --- ControlPower ------------------------------------------------------------

void FishingStateMachineControlPower::initialize() {
    Player* p = playerOf(m_fishingMgr);
    if (p) {
        m_fishHook = p->fishHook();
        m_castingStartPointDummy = p->castingStartPointDummy();
        m_castingEndPointDummy = p->castingEndPointDummy();
    }
    if (UIPlayWindow* w = playWindow()) {
        m_uiPlayCastingPowerGauge = w->m_uiPlayCastingPowerGauge;
        m_uiPlayFishingButton = fishingButton();
    }
}

void FishingStateMachineControlPower::begin(const TLib::Args&) {
    trace("ControlPower");
    // A new cast starts clean: marks left by an earlier cast must not cost
    // this one a grade bait when it comes back empty.
    if (auto* play = db<UserPlayDB>(eDB::Play)) {
        play->setFishingFailed(false);
        play->setFishingFailedByPower(false);
    }
    // Fetched for each cast, before the gauge is shown through one of these references.
    initialize();
    send<MsgUISetActiveByFishingPanel>(false, true);
    if (m_uiPlayCastingPowerGauge) m_uiPlayCastingPowerGauge->setAcitve(true);
}

// Waits for the button's release, then turns the gauge reading into the cast's end point and hands
// over to Casting. Without a gauge the power is 0 and the end point stays where it is.
void FishingStateMachineControlPower::update() {
    UIPlayFishingButton* button = m_uiPlayFishingButton.get();
    if (!button || !button->isPointerUp()) return;
    const float power = m_uiPlayCastingPowerGauge ? m_uiPlayCastingPowerGauge->getCastingPowerAndStop() : 0.f;
    if (m_castingStartPointDummy && m_fishHook) m_castingStartPointDummy->setPosition(m_fishHook->position());
    if (engine::Transform* end = m_castingEndPointDummy.get()) {
        auto* status = db<UserStatusDB>(eDB::Status);
        const Vector3 e = end->position();
        // Only x grows, by power times line length. An end point at x = 4 with power 0.5 and
        // length 10 moves to x = 9. Because the shift is added to the present position, it relies
        // on the reset made in Idle.
        end->setPosition({e.x + power * (status ? status->length() : 0.f), e.y, e.z});
    }
    if (m_uiPlayCastingPowerGauge) m_uiPlayCastingPowerGauge->setAcitve(false);
    button->setMode(UIPlayFishingButton::Mode::None);
    setCase(FE::Casting);
}

// --- Casting -----------------------------------------------------------------

void FishingStateMachineCasting::initialize() {
    if (Player* p = playerOf(m_fishingMgr)) m_fishHook = p->fishHook();
}

// Prepares the throw and leaves the flight itself to onCasting(), which the character calls back.
// Without a rig or hook it returns before registering the callback.
void FishingStateMachineCasting::begin(const TLib::Args&) {
    trace("Casting");
    initialize();
    // Cleared on entry; otherwise the release of the previous cast would make onCasting() ignore
    // this one.
    m_released = false;
    Player* p = playerOf(m_fishingMgr);
    FishHook* hook = m_fishHook.get();
    if (!p || !hook) return;
    if (p->fishLine()) p->fishLine()->excuteTight();
    if (Character* c = p->character()) c->setAni(eCharacterAni::Casting);
    send<MsgSetCameraState>(CE::CastingReady, hook->transform(), TLib::Args{});
    // Pushes the hook along negative x, opposite to the direction in which the end point was
    // moved, before the throw.
    if (hook->m_rigidbody) hook->m_rigidbody->addForceAtPosition({-5200, 0, 0}, hook->m_rigidbody->position());
    hook->setStateCase(FishHook::eState::CastingReady);
    if (Character* c = p->character()) c->setCastingCallback([this] { onCasting(); });
}

// Lets the hook fly. The character keeps the callback beyond this case, so a call that arrives
// when another case is current must do nothing.
void FishingStateMachineCasting::onCasting() {
    // One release per cast, from the event or from the animation's end.
    if (m_released || static_cast<FE>(m_stateMachine->curType()) != FE::Casting) return;
    m_released = true;
    Player* p = playerOf(m_fishingMgr);
    FishHook* hook = m_fishHook.get();
    if (!p || !hook) return;
    if (p->fishLine()) p->fishLine()->excuteLoose();
    engine::Transform* start = p->castingStartPointDummy();
    // Set again although ControlPower already did so, because the hook has been pushed since then
    // and the flight must start where it is now.
    if (start) start->setPosition(hook->position());
    hook->setFlyPoints(start, p->castingEndPointDummy());
    // Sent after the fly points are set, so that the flight time passed to the camera is asked for
    // with this cast's points in place.
    send<MsgSetCameraState>(CE::Casting, hook->transform(), TLib::Args{std::any(hook->totalFlyTime())});
    GameSoundManager::instance()->play(eResource::SeWhip, TLib::SoundType::SE);
    // Declared as FishHook::Callback rather than auto because std::any stores the exact type, and
    // a bare lambda would not match a cast to Callback. The two empty callbacks below hold the
    // first places so that this one arrives as the third argument.
    FishHook::Callback end = [this] { onFlyEnd(); };
    hook->setStateCase(FishHook::eState::Casting,
                       TLib::Args{std::any(FishHook::Callback{}), std::any(FishHook::Callback{}), std::any(end)});
}

// Switches both machines: the rig to Reeling, then the hook to its own Reeling state. Both are
// needed, since the rig's update pulls the line only while the hook reports that state.
void FishingStateMachineCasting::onFlyEnd() {
    setCase(FE::Reeling);
    FishHook* hook = m_fishHook.get();
    if (!hook) return;
    hook->setStateCase(FishHook::eState::Reeling);
    send<MsgSetCameraState>(CE::Follow, hook->transform(), TLib::Args{});
}

// --- Reeling -----------------------------------------------------------------

void FishingStateMachineReeling::initialize() {
    if (Player* p = playerOf(m_fishingMgr)) {
        m_character = p->character();
        m_fishHook = p->fishHook();
    }
    if (UIPlayWindow* w = playWindow()) {
        m_uiPlayFishingButton = fishingButton();
        m_uiWaterDepth = w->m_uiWaterDepth;
    }
}

void FishingStateMachineReeling::begin(const TLib::Args&) {
    trace("Reeling");
    initialize();
    if (m_uiWaterDepth) m_uiWaterDepth->setActive(true);
    if (m_uiPlayFishingButton) m_uiPlayFishingButton->setMode(UIPlayFishingButton::Mode::Reeling);
    auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
    // Hiding starts only if the bait is equipped and an ability value is found; that value is the
    // duration in seconds. ReelingEnd switches it off again.
    if (equipment && m_fishHook && equipment->isEquipped(eEquipmentType::HideBait))
        if (auto seconds = equipment->tryGetEquipAbilityValue(eEquipmentType::HideBait))
            m_fishHook->setExecuteHide(true, *seconds);
    TutorialManager::instance()->runTutorial(301, false);
}

// Shows the depth, ends the turn once the hook is close to the rod, and otherwise turns button
// input into reeling. The end test comes before the button check, so the turn can finish even when
// there is no button.
void FishingStateMachineReeling::update() {
    FishHook* hook = m_fishHook.get();
    Player* p = playerOf(m_fishingMgr);
    if (!hook || !p) return;
    const float y = hook->position().y;
    // The water surface is y = 0: a hook at -3.2 shows 3.2, and one above the surface shows 0.
    if (m_uiWaterDepth) m_uiWaterDepth->setDepth(y <= 0 ? std::fabs(y) : 0.f);
    engine::physics::Rigidbody* tipBody = p->character() ? p->character()->rodEndBody() : nullptr;
    const float tip = tipBody ? std::fabs(tipBody->position().y) : 0.f;
    // The rod tip's height serves as the finishing distance. With the tip at y = 2.5, a hook
    // distance of 2.6 goes on and 2.5 ends the turn. Without a tip body the threshold is 0.
    if (tip >= hook->distance()) {
        setCase(FE::ReelingEnd);
        return;
    }
    UIPlayFishingButton* button = m_uiPlayFishingButton.get();
    if (!button) return;
    // Hooking needs a hook that is under water and further out than the default line length, so a
    // press close to the rod has no such effect.
    if (button->isPointerDown() && hook->distance() > fishingSettings().fishingLine.defaultFishLineDistance && y < 0) {
        hook->hooking();
        hook->setWaterTrailEmmision(30);
    }
    if (button->isPointerDowned()) {
        // The check keeps setAni() from being called again on every frame of a long hold.
        if (m_character && m_character->animationName() != eCharacterAni::Reeling)
            m_character->setAni(eCharacterAni::Reeling);
        if (hook->curState() == FishHook::eState::Reeling) {
            auto* status = db<UserStatusDB>(eDB::Status);
            // A hooked fish switches the pull to its own speed. While the hook is in another state
            // the animation plays but no line is taken in.
            if (status) hook->reeling(hook->hangedFish() ? status->hangedReelSpeed() : status->reelSpeed());
        }
    }
    if (button->isPointerUp()) {
        if (m_character) m_character->setAni(eCharacterAni::Idle);
        hook->setWaterTrailEmmision(5);
    }
}

// --- Fail, ReelReturn --------------------------------------------------------

void FishingStateMachineFail::begin(const TLib::Args&) {
    trace("Fail");
    // The wait runs as a routine on the manager, which outlives the rig's states.
    if (m_fishingMgr) m_fishingMgr->startRoutine(coFail(m_fishingMgr));
}

void FishingStateMachineReelReturn::initialize() {
    if (Player* p = playerOf(m_fishingMgr)) {
        m_character = p->character();
        m_fishHook = p->fishHook();
    }
    m_reelReturnSpeed = GameTableManager::instance()->getCommonFloatValue(eCommon::ReelReturnSpeed);
}

void FishingStateMachineReelReturn::begin(const TLib::Args&) {
    trace("ReelReturn");
    initialize();
    if (m_fishHook) m_fishHook->setWaterTrailEmmision(50);
}

// Pulls the hook in without any input. Unlike Reeling, which measures against the rod tip, it
// stops at the default line length: with a length of 2, a distance of 2 ends it and 2.1 reels on.
void FishingStateMachineReelReturn::update() {
    FishHook* hook = m_fishHook.get();
    if (!hook) return;
    if (fishingSettings().fishingLine.defaultFishLineDistance >= hook->distance()) {
        setCase(FE::ReelingEnd);
        return;
    }
    if (hook->curState() == FishHook::eState::Reeling) hook->reeling(m_reelReturnSpeed);
}

// --- ReelingEnd --------------------------------------------------------------

void FishingStateMachineReelingEnd::initialize() {
    if (Player* p = playerOf(m_fishingMgr)) {
        m_character = p->character();
        m_fishHook = p->fishHook();
    }
    if (UIPlayWindow* w = playWindow()) {
        m_uiWaterDepth = w->m_uiWaterDepth;
        m_uiPlayFishingButton = fishingButton();
    }
}

// Settles every turn, whether it came from Reeling or ReelReturn. It resets the UI, uses up baits,
// puts the hook to rest and then splits: a catch leaves the change to Idle to a routine, while an
// empty hook goes there at once.
void FishingStateMachineReelingEnd::begin(const TLib::Args&) {
    trace("ReelingEnd");
    initialize();
    Player* p = playerOf(m_fishingMgr);
    FishHook* hook = m_fishHook.get();
    if (m_uiPlayFishingButton) m_uiPlayFishingButton->reset();
    if (m_uiWaterDepth) {
        m_uiWaterDepth->setDepth(0);
        m_uiWaterDepth->setActive(false);
    }
    if (hook) hook->setEnableBaitMesh(true);
    auto* equipment = db<UserEquipmentDB>(eDB::Equipment);
    using ET = eEquipmentType;
    // These four are spent whatever the result. The grade bait is treated apart: it is used for a
    // catch or a marked failure, and kept when the hook simply comes back empty.
    if (equipment)
        for (ET t : {ET::GuardBait, ET::HideBait, ET::FishBait, ET::Sinker}) equipment->useEquipped(t, 1);
    send<MsgUIRefreshEquipmentSlots>();
    // Read before the hook is set to its Idle state below, since the rest of the method decides by
    // this pointer.
    Fish* fish = hook ? hook->hangedFish() : nullptr;
    if (fish && equipment) equipment->useEquipped(ET::GradeBait, 1);
    // Runs after the baits are used, so a slot emptied by this very turn has its effect switched
    // off.
    for (ET t : {ET::GuardBait, ET::HideBait, ET::FishBait, ET::Sinker})
        send<MsgSetActiveHookEffect>(t, equipment && equipment->isEquipped(t));
    if (hook) {
        hook->setExecuteHide(false, 0);
        hook->setStateCase(FishHook::eState::Idle);
    }
    if (m_character) m_character->setAni(eCharacterAni::Hook);
    if (p) send<MsgSetCameraState>(CE::ReelingEnd, p->cameraDummy(), TLib::Args{});

    auto* play = db<UserPlayDB>(eDB::Play);
    if (fish) {
        // Raised before Idle is entered, so its MoreGame step sees the new total: a ninth catch
        // followed by this one reads 10 there.
        if (play) play->setFishingSuccessCount(play->fishingSuccessCount() + 1);
        if (m_fishingMgr) m_fishingMgr->startRoutine(coReelingEndSuccess(m_fishingMgr, fish->m_tableId));
        // The return keeps the panel and the Idle change below from running early; the routine
        // does both after its one-second wait.
        return;
    }
    send<MsgUISetActiveByFishingPanel>(true, true);
    if (play) {
        play->setFishingFailedByPower(false);
        // The mark tells a lost bait from an empty return. It is cleared here so that it is
        // charged once.
        if (play->fishingFailed()) {
            play->setFishingFailed(false);
            if (equipment) equipment->useEquipped(ET::GradeBait, 1);
            // Checked after the use above: the bait size is reset only when no grade bait is still
            // equipped.
            if (auto* status = db<UserStatusDB>(eDB::Status))
                if (!equipment || !equipment->isEquipped(ET::GradeBait)) status->resetBaitSize();
            send<MsgPopDisappearEffect>(false);
        }
    }
    // Comes last because Idle's begin() resets the button, the bait HP and the casting end point
    // for the next turn.
    setCase(FE::Idle);
}
