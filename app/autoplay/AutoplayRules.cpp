#include "app/autoplay/AutoplayRules.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace autoplay {
namespace {

constexpr int kFps = 60;
// A new window is left to settle (its fade, its counters) before the bot reads it.
constexpr double kSettleSeconds = 0.4;
// Casts per trip before the bot sails home to sell and spend.
constexpr int kCastsPerTrip = 12;
// Seconds a cast waits for a bite before the line comes in.
constexpr double kNoBiteSeconds = 15;

double uniform(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

bool lineOut(const View& v) {
    const Control* reel = v.find(hud::kReelFace);
    return (reel && reel->visible) || v.shows(hud::kDepth);
}

bool charging(const View& v) { return v.shows("CastingPowerGauge"); }

const Control* fishingButton(const View& v) { return v.tappable(hud::kFishingButton, hud::kPlayWindow); }

bool playWindowOnTop(const View& v) {
    const std::string top = v.topWindowName();
    return top.empty() || top == hud::kPlayWindow;
}

Gesture tapOn(const Control& c, Memory& m, const std::string& why) {
    ++m.tapsInWindow[c.window];
    ++m.taps[c.window + "/" + c.name];
    return Gesture::tap(c.center, "tap " + c.path + (why.empty() ? "" : " (" + why + ")"));
}

// The control to close a window with: its close cross, else a button that says so.
const Control* closer(const View& v, const std::string& window) {
    if (const Control* c = v.tappable("CloseButton", window)) return c;
    return v.tappableMatching(window, {"close", "exit", "cancel", "no", "back"});
}

// --- the rules -------------------------------------------------------------

bool settlingWhen(const Situation& s) { return s.mem.now - s.mem.topSince < kSettleSeconds; }
Gesture settlingAct(Situation&) { return Gesture::wait(6, "let the window settle"); }

// A tutorial step over the screen comes first: its block is tapped once it
// shows, the reeling step's OK pressed, the button a step rings pressed (the
// step lets nothing else take a press), the steering step held to the right.
const Control* tutorialControl(const View& v, const std::string& name) {
    for (const Control& c : v.controls())
        if (c.name == name && c.path.find("/Tutorial") != std::string::npos && c.visible && c.interactable && c.onTop)
            return &c;
    return nullptr;
}
bool steeringStep(const View& v) { return v.shows("TutorialMove/RightArrow"); }
bool tutorialWhen(const Situation& s) {
    return tutorialControl(s.view, "OkButton") || tutorialControl(s.view, "Block") || s.view.ringed() ||
           steeringStep(s.view);
}
Gesture tutorialAct(Situation& s) {
    if (const Control* c = tutorialControl(s.view, "OkButton")) return tapOn(*c, s.mem, "tutorial");
    if (const Control* c = tutorialControl(s.view, "Block")) return tapOn(*c, s.mem, "tutorial");
    if (const Control* c = s.view.ringed()) return tapOn(*c, s.mem, "rung by the tutorial");
    const Control* sea = s.view.find("MoveTouchPanel");
    if (!sea) return Gesture::wait(6, "wait for the sea");
    const engine::Vector2 at{sea->center.x + sea->size.x * 0.35f, sea->center.y};
    return Gesture::hold(at, 4 * kFps, [](const View& v) { return !steeringStep(v); }, "hold the sea (steer right)");
}

bool successWhen(const Situation& s) { return s.view.topWindowName() == hud::kSuccessWindow; }
Gesture successAct(Situation& s) {
    const std::string w = hud::kSuccessWindow;
    // Every third catch goes on the hook as bait once the window offers it.
    const bool bait = s.mem.catches % 3 == 0;
    const std::vector<std::string> order = bait ? std::vector<std::string>{"bait", "keep", "ok", "close"}
                                                : std::vector<std::string>{"keep", "ok", "close", "bait"};
    if (const Control* c = s.view.tappableMatching(w, order)) {
        std::string n = c->name;
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
        const bool asBait = n.find("bait") != std::string::npos;
        if (asBait) ++s.mem.baits;
        else ++s.mem.keeps;
        return tapOn(*c, s.mem, asBait ? "use as bait" : "keep");
    }
    return Gesture::back("back key on the success window");
}

bool windowWhen(const Situation& s) {
    const std::string top = s.view.topWindowName();
    return !top.empty() && top != hud::kPlayWindow;
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

// A claim in the quest window counts as a quest done.
bool claimsQuest(const std::string& window, const std::string& control) {
    if (window.find("Quest") == std::string::npos) return false;
    const std::string n = lowered(control);
    for (const char* w : {"claim", "reward", "receive", "complete"})
        if (n.find(w) != std::string::npos) return true;
    return false;
}

// What a step taps next: its preferred controls that this visit has not tapped
// twice yet (a button that stays after its tap, a claim with nothing left, is
// not tapped again and again), the first of them; or the next in turn. Advert
// offers are the advert rule's to take or leave, never a step's.
const Control* preferred(Situation& s, const std::string& window, const WindowStep& step, const std::string& key) {
    std::vector<const Control*> all = s.view.tappablesMatching(window, step.prefer);
    std::erase_if(all, [](const Control* c) { return offersAdvert(*c); });
    if (all.empty()) return nullptr;
    if (step.inTurn) return all[static_cast<size_t>(++s.mem.turns[key]) % all.size()];
    for (const Control* c : all) {
        auto it = s.mem.taps.find(window + "/" + c->name);
        if (it == s.mem.taps.end() || it->second < 2) return c;
    }
    return nullptr;
}

Gesture windowAct(Situation& s) {
    Memory& m = s.mem;
    const std::string top = s.view.topWindowName();
    // Toasts go by themselves.
    if (top.find("Toast") != std::string::npos) return Gesture::wait(10, "read " + top);
    // A page just opened is left to show its buttons.
    if (m.now - m.pageSince < kSettleSeconds) return Gesture::wait(6, "let the page settle");
    const WindowChoice& row = choiceFor(top);
    for (size_t& at = m.stepInWindow[top]; at < row.steps.size(); ++at) {
        const WindowStep& step = row.steps[at];
        const std::string key = top + "#" + std::to_string(at);
        if (!step.open.empty() && m.stepsOpened.insert(key).second) {
            // A page the window does not offer now (locked, or not there) is passed over.
            if (const Control* c = s.view.tappable(step.open, top)) {
                m.pageSince = m.now;
                return tapOn(*c, m, "open " + step.open);
            }
            continue;
        }
        if (m.tapsInStep[key] >= step.maxTaps) continue;
        if (const Control* c = preferred(s, top, step, key)) {
            ++m.tapsInStep[key];
            if (claimsQuest(top, c->name)) ++m.quests;
            return tapOn(*c, m, "");
        }
    }
    if (const Control* c = closer(s.view, top)) return tapOn(*c, m, "close");
    // A window with nothing the bot knows: the back key, then waiting for it to go.
    if (m.tapsInWindow[top]++ % 2 == 0) return Gesture::back("back key on " + top);
    return Gesture::wait(kFps / 2, "wait on " + top);
}

// --- adverts -----------------------------------------------------------------

// The advert screen lies over everything: the bot watches it to its end (the
// count gone, the reward earned) and closes it by its button.
bool advertScreenWhen(const Situation& s) { return s.view.shows(hud::kAdvertScreen); }
Gesture advertScreenAct(Situation& s) {
    Memory& m = s.mem;
    const Control* close = s.view.tappable(hud::kAdvertClose);
    if (!close || !s.view.label(hud::kAdvertCount).empty()) return Gesture::wait(6, "watch the advert");
    ++m.adverts;
    const bool rewarded = s.view.shows(hud::kAdvertRewardDone);
    if (rewarded) ++m.rewardedAdverts;
    m.advertWanted = false;
    return Gesture::tap(close->center, rewarded ? "tap the advert's close (reward earned)" : "tap the advert's close");
}

// The advert network asks once whether its adverts may be personalised; either answer will do.
bool consentWhen(const Situation& s) {
    return s.view.tappable(hud::kConsentYes) || s.view.tappable(hud::kConsentNo);
}
Gesture consentAct(Situation& s) {
    const Control* yes = s.view.tappable(hud::kConsentYes);
    const Control* no = s.view.tappable(hud::kConsentNo);
    const Control* c = yes && no ? (uniform(s.rng, 0, 1) < 0.5 ? yes : no) : (yes ? yes : no);
    return Gesture::tap(c->center, "tap " + c->path + " (advert consent)");
}

// The first advert offer of the top window the bot has neither tried twice nor turned down on this visit.
const Control* advertOffer(const Situation& s) {
    const std::string top = s.view.topWindowName();
    for (const Control& c : s.view.controls()) {
        if (c.window != top || !c.visible || !c.interactable || !c.onTop || !offersAdvert(c)) continue;
        const std::string key = c.window + "/" + c.name;
        if (s.mem.advertsDeclined.count(key)) continue;
        auto it = s.mem.taps.find(key);
        if (it != s.mem.taps.end() && it->second >= 2) continue;
        return &c;
    }
    return nullptr;
}
bool advertWhen(const Situation& s) {
    if (!windowWhen(s) || s.mem.now - s.mem.pageSince < kSettleSeconds) return false;
    return advertOffer(s) != nullptr;
}
// Each offer is taken or left by the seeded random, once a visit.
Gesture advertAct(Situation& s) {
    Memory& m = s.mem;
    const Control* c = advertOffer(s);
    if (!m.advertWanted && uniform(s.rng, 0, 1) >= kAdvertChance) {
        m.advertsDeclined.insert(c->window + "/" + c->name);
        return Gesture::wait(1, "leave the advert of " + c->path);
    }
    m.advertWanted = true;
    ++m.advertOffersTaken;
    return tapOn(*c, m, "watch an advert");
}

// A window in front that offers nothing to tap for a while (a toast goes by
// itself sooner): the back key, as a person would try.
constexpr double kDeadWindowSeconds = 5;
bool deadWindowWhen(const Situation& s) {
    const auto& ws = s.view.windows();
    if (ws.empty() || ws.front().controlsOnTop > 0 || ws.front().name == hud::kPlayWindow) return false;
    return s.mem.now - s.mem.frontSince > kDeadWindowSeconds && s.mem.now - s.mem.lastBackAt > kDeadWindowSeconds;
}
Gesture deadWindowAct(Situation& s) {
    s.mem.lastBackAt = s.mem.now;
    return Gesture::back("back key on " + s.view.windows().front().name + ", which offers nothing to tap");
}

// An errand waits a little for its button (the bar fades in); one that does not come is dropped.
constexpr double kErrandPatience = 3;
constexpr double kErrandLongPatience = 20;
// Drags of the island an errand may make to bring its building's button on the screen.
constexpr int kErrandDrags = 4;
bool errandWhen(const Situation& s) {
    if (!playWindowOnTop(s.view) || s.mem.area != "island") return false;
    return !s.mem.errands.empty();
}

bool offScreen(const Control& c) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return c.center.x < 0 || c.center.x > w || c.center.y < 0 || c.center.y > h;
}

void nextErrand(Memory& m) {
    m.errands.pop_back();
    m.errandSince = -1;
    m.errandDrags = 0;
}

Gesture errandAct(Situation& s) {
    Memory& m = s.mem;
    const std::string name = m.errands.back();
    if (const Control* c = s.view.tappable(name, hud::kPlayWindow)) {
        nextErrand(m);
        return tapOn(*c, m, "island errand");
    }
    if (m.errandSince < 0) m.errandSince = m.now;
    // A building's button rides over its building: one off the screen is
    // brought in by dragging the island the other way, as a person scrolls.
    const Control* away = s.view.find(name, hud::kPlayWindow);
    if (away && away->visible && offScreen(*away) && m.errandDrags < kErrandDrags) {
        ++m.errandDrags;
        ++m.islandDrags;
        m.errandSince = m.now;
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float toward = away->center.x > w ? -1.f : 1.f;
        const engine::Vector2 from{w * (0.5f - 0.3f * toward), h * 0.55f};
        const engine::Vector2 to{w * (0.5f + 0.3f * toward), h * 0.55f};
        return Gesture::drag(from, to, kFps / 2, "drag the island towards " + name);
    }
    // A button there but not shown or not taking taps yet (the bar comes back after a cut scene or
    // another scene) is waited for longer.
    const bool coming = away && (!away->visible || !away->interactable);
    if (m.now - m.errandSince > (coming ? kErrandLongPatience : kErrandPatience)) nextErrand(m);
    return Gesture::wait(6, "wait for " + name);
}

// A chest brought in from the sea waits in the bar's row; one that can be opened is opened.
const Control* readyChest(const View& v) {
    for (const Control& c : v.controls())
        if (c.window == hud::kPlayWindow && c.name.rfind(hud::kChestItem, 0) == 0 && c.visible && c.interactable &&
            c.onTop)
            return &c;
    return nullptr;
}
bool chestWhen(const Situation& s) {
    if (!playWindowOnTop(s.view) || lineOut(s.view) || charging(s.view)) return false;
    return readyChest(s.view) != nullptr;
}
Gesture chestAct(Situation& s) {
    ++s.mem.chests;
    return tapOn(*readyChest(s.view), s.mem, "open a chest");
}

bool sailWhen(const Situation& s) {
    return playWindowOnTop(s.view) && s.view.tappable(hud::kGoButton, hud::kPlayWindow);
}
Gesture sailAct(Situation& s) {
    if (s.mem.lastSailAt < 0) s.mem.lastSailAt = s.mem.now;  // the first try of this stay
    return tapOn(*s.view.tappable(hud::kGoButton, hud::kPlayWindow), s.mem, "sail out");
}

bool homeWhen(const Situation& s) {
    if (!playWindowOnTop(s.view) || lineOut(s.view) || charging(s.view)) return false;
    return s.mem.castsThisTrip >= kCastsPerTrip && s.view.tappable(hud::kLandButton, hud::kPlayWindow);
}
Gesture homeAct(Situation& s) {
    return tapOn(*s.view.tappable(hud::kLandButton, hud::kPlayWindow), s.mem, "sail home");
}

bool reelWhen(const Situation& s) {
    return playWindowOnTop(s.view) && lineOut(s.view) && fishingButton(s.view);
}
Gesture reelAct(Situation& s) {
    Memory& m = s.mem;
    if (m.lineOutSince < 0) {
        m.lineOutSince = m.now;
        m.nextReelAt = -1;
        m.biteSeenAt = -1;
    }
    // A fish that takes the bait is told by a word over the sea (nibbles count down in numbers):
    // reel then. With no taker the line comes in after a while, for another cast.
    if (m.biteSeenAt < 0)
        for (const std::string& t : s.view.labelsUnder(hud::kTriggerTexts))
            if (readNumber(t) < 0) {
                m.biteSeenAt = m.now;
                m.nextReelAt = m.now + uniform(s.rng, 0.1, 0.4);
            }
    if (m.nextReelAt < 0 && m.now - m.lineOutSince > kNoBiteSeconds) m.nextReelAt = m.now;
    if (m.nextReelAt < 0 || m.now < m.nextReelAt) return Gesture::wait(3, "wait for a bite");
    const Control* b = fishingButton(s.view);
    m.nextReelAt = m.now + uniform(s.rng, 0.2, 0.6);
    const int frames = static_cast<int>(uniform(s.rng, 3.0, 8.0) * kFps);
    return Gesture::hold(b->center, frames, [](const View& v) { return !lineOut(v); },
                         "hold " + b->path + (m.biteSeenAt >= 0 ? " (reel the fish in)" : " (reel in, no bite)"));
}

// The rod looks ready a few frames before the game takes a press again (it
// settles the catch first): a person does not press that fast either.
constexpr double kRodSettleSeconds = 0.5;
bool rodReady(const Situation& s) {
    return s.mem.fishing == "ready to cast" && s.mem.now - s.mem.fishingSince >= kRodSettleSeconds;
}

// Casts without a catch before the boat moves on (a fish that refuses the
// bait, too big or too strong for the rod, is no catch either).
constexpr int kDryCastsBeforeSteering = 3;
// Moves one way before trying the other: the first sea's run is a few boat lengths.
constexpr int kSteersPerWay = 5;

bool steerWhen(const Situation& s) {
    if (!playWindowOnTop(s.view) || lineOut(s.view) || charging(s.view)) return false;
    if (s.mem.dryCasts < kDryCastsBeforeSteering || !rodReady(s)) return false;
    return s.view.find(hud::kMovePanel, hud::kPlayWindow) != nullptr;
}
Gesture steerAct(Situation& s) {
    Memory& m = s.mem;
    if (m.steersThisWay >= kSteersPerWay) {
        m.steerDirection = -m.steerDirection;
        m.steersThisWay = 0;
    }
    ++m.steersThisWay;
    m.dryCasts = 0;
    // The sea is steered by holding either half of the screen, away from the bar's buttons.
    const Control* panel = s.view.find(hud::kMovePanel, hud::kPlayWindow);
    const engine::Vector2 at{panel->center.x + m.steerDirection * panel->size.x * 0.3f,
                             panel->center.y - panel->size.y * 0.1f};
    const int frames = static_cast<int>(uniform(s.rng, 1.5, 3.0) * kFps);
    return Gesture::hold(at, frames, {}, m.steerDirection > 0 ? "hold the right of the sea (steer on)"
                                                              : "hold the left of the sea (steer back)");
}

bool castWhen(const Situation& s) {
    if (!playWindowOnTop(s.view) || lineOut(s.view) || charging(s.view)) return false;
    // The casting face says the rod is ready: while the hook flies neither face
    // shows, and a press then would reel the line in as it lands.
    return fishingButton(s.view) && rodReady(s);
}
Gesture castAct(Situation& s) {
    Memory& m = s.mem;
    const Control* b = fishingButton(s.view);
    // A cast that brought a fish in is tried again from where the boat lies;
    // otherwise the line goes out anywhere between half and all its length.
    if (m.dryCasts == 0 && m.catches > 0)
        m.castTarget = std::clamp(m.castTarget + static_cast<float>(uniform(s.rng, -0.05, 0.05)), 0.45f, 1.0f);
    else m.castTarget = static_cast<float>(uniform(s.rng, 0.45, 1.0));
    ++m.casts;
    ++m.castsThisTrip;
    m.lineOutSince = -1;
    ++m.dryCasts;
    const float target = m.castTarget;
    // The gauge is read while holding; the hold lets go once it has filled enough.
    return Gesture::hold(
        b->center, 4 * kFps, [target](const View& v) { return v.fill(hud::kGauge) >= target; },
        "hold " + b->path + " (cast)");
}

bool idleWhen(const Situation&) { return true; }
Gesture idleAct(Situation&) { return Gesture::wait(10, "look"); }

}  // namespace

bool offersAdvert(const Control& c) {
    for (const std::string& icon : c.icons)
        if (icon == "ui_icon_ads" || icon == "ui_icon_ad") return true;
    return false;
}

std::string fishingAsSeen(const View& v) {
    if (!v.find(hud::kFishingButton)) return "";
    if (lineOut(v)) return "line out";
    if (charging(v)) return "charging";
    const Control* face = v.find(hud::kCastFace);
    if (face && face->visible) return "ready to cast";
    return "rod busy";
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {"advert", advertScreenWhen, advertScreenAct},
        {"advert consent", consentWhen, consentAct},
        {"settle", settlingWhen, settlingAct},
        {"tutorial", tutorialWhen, tutorialAct},
        {"success window", successWhen, successAct},
        {"advert offer", advertWhen, advertAct},
        {"window", windowWhen, windowAct},
        {"dead window", deadWindowWhen, deadWindowAct},
        {"chest", chestWhen, chestAct},
        {"island errand", errandWhen, errandAct},
        {"sail out", sailWhen, sailAct},
        {"sail home", homeWhen, homeAct},
        {"reel", reelWhen, reelAct},
        {"steer", steerWhen, steerAct},
        {"cast", castWhen, castAct},
        {"look", idleWhen, idleAct},
    };
    return table;
}

const std::vector<WindowChoice>& windowChoices() {
    static const std::vector<WindowChoice> table = {
        // The move asks first; the bot always says yes.
        {"UIMessageWindow", {{"", {"yes", "ok", "confirm"}, 2}}},
        {"UIYesNoMessageWindow", {{"", {"yes", "ok"}, 2}}},
        {"UIYesNoImageMessageWindow", {{"", {"yes", "ok"}, 2}}},
        {"UIOKMessageWindow", {{"", {"ok"}, 2}}},
        {"UIPauseWindow", {{"", {"resume", "continue", "play"}, 2}}},
        // A boat built is equipped; one affordable is built.
        {"UIMarinaWindow", {{"", {"equip", "buy"}, 3}}},
        // The hold: one fish to the aquarium, the rest sold.
        {"UICarryWindow",
         {{"", {"UICarryFishLayoutGroupItem"}, 1, true}, {"", {"SendButton"}, 1}, {"", {"SellAllButton", "sell"}, 2}}},
        // A chest: its reward taken (a rare one's by watching an advert).
        {"UIChestWindow", {{"", {"GetButton"}, 1}}},
        // The house: built or raised a level, a food cooked, a costume bought or worn.
        {"UIHouseWindow",
         {{"Tabs/Tab2", {"UpgradeButton"}, 1},
          {"Tabs/Tab0", {"FoodItemLayoutGroupItem"}, 1, true},
          {"", {"EatButton"}, 1},
          {"Tabs/Tab1", {"CostumeLayoutGroupItem"}, 1, true},
          {"", {"BuyPanel", "EquipPanel"}, 1}}},
        // The farm: built or raised, then what the animals made collected and new work started.
        {"UIFarmWindow", {{"Tabs/Tab1", {"UpgradeButton"}, 1}, {"Tabs/Tab0", {"GetButton", "WorkButton"}, 6}}},
        // The altar's exchange: fish stones for materials.
        {"UIAltarWindow", {{"", {"DevoteButton"}, 1}}},
        // Decorations are earned by their goals; the window shows them.
        {"UIDecoWindow", {{"", {"DecoLayoutGroupItem"}, 2, true}}},
        // The aquarium: the heart chest opened, the fish fed, one fish sold in turn (the hold sends them).
        {"UIFishFarmWindow",
         {{"", {"ChestButton", "FeedButton"}, 2}, {"", {"UIFishFarmFishLayoutGroupItem"}, 1, true}}},
        // Anything else: take what is offered, then close.
        {"*", {{"", {"claim", "collect", "receive", "reward", "get", "sell", "upgrade", "build", "ok", "yes", "confirm"}, 4}}},
    };
    return table;
}

const WindowChoice& choiceFor(const std::string& window) {
    for (auto& row : windowChoices())
        if (window == row.window) return row;
    return windowChoices().back();
}

const std::vector<Errand>& islandErrands() {
    // The option button stays out: the bot does not change settings.
    static const std::vector<Errand> table = {
        {"MarinaButton", 1},  // build or equip a better boat (a new game has none)
        {"CarryButton", 1},  // send a fish to the aquarium, sell the rest of the hold
        {"UpgradeButton", 1},  // a stronger rod reaches the bigger fish
        {"QuestButton", 1},
        {"AquariumButton", 3},
        {"HouseButton", 2},
        {"FarmButton", 2},
        {"AltarButton", 3},
        {"DecoButton", 4},
        {"CatalogButton", 4},
        {"InventoryButton", 3},
        {"ShopButton", 5},
    };
    return table;
}

}  // namespace autoplay
