#pragma once
// What the bot does, as small tables: the first rule whose condition holds
// acts. Windows are played by a table of the buttons to prefer in each
// (by name, front to back), the island's errands by a table of menu
// buttons. Growing the bot means adding rows.
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/AutoplayView.h"

namespace autoplay {

// What the bot remembers between frames: only what it saw and did.
struct Memory {
    double now = 0;  // simulated seconds since the run began

    int catches = 0;  // success windows seen
    int casts = 0;
    int keeps = 0, baits = 0;
    int quests = 0;  // quest rewards claimed
    int chests = 0;  // chests opened from the bar's row
    int trips = 0;  // sails out to sea
    int adverts = 0;  // advert screens watched to their end and closed
    int rewardedAdverts = 0;  // of them, the ones whose screen showed the reward earned
    int advertOffersTaken = 0;  // advert buttons tapped
    long long gold = -1;  // the HUD's last readings; -1 before any
    long long level = -1;
    std::set<std::string> windowsSeen;

    std::string area;  // "island" or "sea", from the buttons the bar shows
    std::string top;  // the top window's name
    double topSince = 0;
    // Taps per window and per control ("window/control") since the play window
    // was last on top: a window that comes back after an advert or a question
    // it opened is not tapped afresh.
    std::map<std::string, int> tapsInWindow;
    std::map<std::string, int> taps;
    // Where each window's visit stands: the step, its taps, whether its page was opened.
    std::map<std::string, size_t> stepInWindow;
    std::map<std::string, int> tapsInStep;
    std::set<std::string> stepsOpened;
    double pageSince = -1;  // when a step last opened its page
    std::map<std::string, int> turns;  // how far each in-turn step has gone, over all visits
    std::string front;  // the front-most window, whether or not it can be tapped
    double frontSince = 0;
    double lastBackAt = -1e9;
    // Advert offers ("window/control") turned down on this visit; and whether
    // the bot has chosen to watch one, so that an offer that opens a window of
    // its own (the farm's skip) is followed to its advert without asking again.
    std::set<std::string> advertsDeclined;
    bool advertWanted = false;

    double lineOutSince = -1;  // when the line was first seen out
    double nextReelAt = -1;
    double biteSeenAt = -1;  // when the floating word over the sea said a fish took the bait
    std::string fishing;  // the fishing bar as last seen (fishingAsSeen)
    double fishingSince = 0;  // since when it has looked so
    int castsThisTrip = 0;
    // Casts since the last catch; after a few the boat moves on, one way until
    // that has been tried a while, then back.
    int dryCasts = 0;
    int steerDirection = 1;  // +1 right, -1 left
    int steersThisWay = 0;
    int catchesThisTrip = 0;
    float castTarget = 0.8f;  // gauge fill the next cast lets go at

    std::vector<std::string> errands;  // island menu buttons still to visit on this stay
    double errandSince = -1;  // when the bot began waiting for the next errand's button
    int errandDrags = 0;  // drags of the island made for the current errand
    int islandDrags = 0;  // all of them
    int islandStays = 0;
    double lastSailAt = -1;  // the first tap of the go button on this stay, since the last errands
    double lastRefillAt = -1;
};

struct Situation {
    const View& view;
    Memory& mem;
    std::mt19937& rng;
};

struct Rule {
    const char* name;
    bool (*when)(const Situation&);
    Gesture (*act)(Situation&);
};

// The rules, in order; the first that applies acts.
const std::vector<Rule>& rules();

// A window's buttons in the order the bot prefers them (words matched in
// control names and texts, case-insensitive), in steps: a step may first tap
// a control that shows its page (a tab), then taps what it prefers at most
// so many times. After the last step the window is closed.
struct WindowStep {
    std::string open;  // a control's name or path end ("Tabs/Tab1"); "" for none
    std::vector<std::string> prefer;
    int maxTaps = 4;
    // The matching controls in turn, one further on each tap (the cells of a
    // grid), instead of the first; from the second, as a window opens with its
    // first cell chosen.
    bool inTurn = false;
};
struct WindowChoice {
    const char* window;
    std::vector<WindowStep> steps;
};
const std::vector<WindowChoice>& windowChoices();
// The row for a window, or the generic row.
const WindowChoice& choiceFor(const std::string& window);

// The island's buttons (the bar's menus and the buttons over the land
// buildings), and on which stays the bot opens them (every `every`th stay,
// from the first). A building's button off the screen is brought in by
// dragging the island.
struct Errand {
    const char* button;
    int every;
};
const std::vector<Errand>& islandErrands();

// Names of the play bar's parts the rules read.
namespace hud {
inline constexpr const char* kPlayWindow = "UIPlayWindow";
inline constexpr const char* kFishingButton = "FishingButton";
inline constexpr const char* kGoButton = "GoButton";
inline constexpr const char* kLandButton = "LandButton";
inline constexpr const char* kGauge = "CastingPowerGauge/Gauge";
inline constexpr const char* kDepth = "WaterDepth";
// Where the words over the sea float up: bait counts while a fish nibbles, a word when it bites.
inline constexpr const char* kTriggerTexts = "TriggerTextHolder";
inline constexpr const char* kReelFace = "FishingButton/Reeling";
inline constexpr const char* kCastFace = "FishingButton/Casting";
inline constexpr const char* kMovePanel = "MoveTouchPanel";
inline constexpr const char* kLevel = "LevelBadge/Level";
// The bar's own count: a building window's price reads "Gold/Count" too.
inline constexpr const char* kGold = "FishingPanel/Gold/Count";
inline constexpr const char* kSuccessWindow = "UISuccessWindow";
// The row of chests brought in from the sea (normal and rare ones).
inline constexpr const char* kChestItem = "UIPlayChestNotificator";
// The advert network's own screens, over every window: the advert and the consent question.
inline constexpr const char* kAdvertScreen = "UIAdsScreen/Backdrop";
inline constexpr const char* kAdvertClose = "UIAdsScreen/Corner/CloseButton";
inline constexpr const char* kAdvertCount = "UIAdsScreen/Corner/Count/Text";
inline constexpr const char* kAdvertRewardDone = "UIAdsScreen/Corner/RewardDone";
inline constexpr const char* kConsentYes = "UIAdsConsentDialog/Panel/PersonalisedButton";
inline constexpr const char* kConsentNo = "UIAdsConsentDialog/Panel/NotPersonalisedButton";
}  // namespace hud

// How often the bot takes an advert a window offers (its seeded random decides each offer).
inline constexpr double kAdvertChance = 0.5;
// A button that offers an advert: it carries the advert icon.
bool offersAdvert(const Control& control);

// The bot's reading of the fishing bar: "ready to cast", "charging",
// "line out" or "" when no fishing button shows.
std::string fishingAsSeen(const View& view);

}  // namespace autoplay
