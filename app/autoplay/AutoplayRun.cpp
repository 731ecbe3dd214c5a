#include "app/autoplay/AutoplayRun.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <unistd.h>
#include <vector>
#include <memory>
#include <ostream>

#include "app/autoplay/AutoplayBot.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "services/ads/UIAdsScreen.h"
#include "services/store/AndroidVersionChecker.h"

namespace autoplay {
namespace {

std::filesystem::path clockFile() { return engine::platform::DataFolder::path() / kClockFile; }

// The run starts where the last run on this folder left the clock, or now,
// whichever is later: saved works never lie in the clock's future.
engine::DateTime startClock() {
    engine::DateTime now = engine::Clock::systemNow();
    if (auto text = engine::platform::Files::read(clockFile())) {
        try {
            const int64_t ticks = std::stoll(*text);
            if (ticks > now.ticks() && ticks < engine::DateTime::MaxTicks)
                now = engine::DateTime::fromTicks(ticks, now.offset());
        } catch (const std::exception&) {
            // A damaged file only loses the carried clock.
        }
    }
    return now;
}

// Resident memory of the process in megabytes; -1 where /proc does not tell.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Every request the game would send off the machine is answered here, as a
// network that is down would answer it: nothing leaves a run.
class NoOutsideRequests final : public engine::platform::WebRequests {
protected:
    void start(const std::shared_ptr<engine::platform::WebRequestOperation>& op,
               const engine::platform::WebRequestOptions&) override {
        engine::platform::WebResponse r;
        r.error = "no network in an autoplay run";
        answer(op, std::move(r));
    }
    void pollTransfers() override {}
    size_t transfers() const override { return 0; }
};

// The run is the same from one machine to the next and reaches nothing outside
// it, yet plays a game that is online: the simulated advert network fills and
// the advert buttons show. The store's version check reads no page (there is
// no newer version), web requests stay on the machine, and the advert screen
// is put up in both front ends so that the bot watches and closes it.
struct LocalNetwork {
    std::shared_ptr<NoOutsideRequests> requests = std::make_shared<NoOutsideRequests>();
    bool presenterSet = false;

    explicit LocalNetwork(uint32_t seed) {
        engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        TLib::AndroidVersionChecker::setStoreReader([](auto answer) { answer(std::nullopt); });
        engine::platform::WebRequests::set(requests);
        auto& ads = engine::platform::AdNetwork::current();
        ads.setSeed(seed);
        if (!ads.presenter()) {
            ads.setPresenter(std::make_shared<AdsScreenPresenter>());
            presenterSet = true;
        }
    }
    ~LocalNetwork() {
        if (presenterSet) engine::platform::AdNetwork::current().setPresenter(nullptr);
        engine::platform::WebRequests::set(nullptr);
        TLib::AndroidVersionChecker::setStoreReader(nullptr);
        engine::platform::Reachability::setOverride(std::nullopt);
    }
    LocalNetwork(const LocalNetwork&) = delete;
    LocalNetwork& operator=(const LocalNetwork&) = delete;
};

void saveClock(const engine::DateTime& t) {
    engine::platform::Files::writeAtomic(clockFile(), std::to_string(t.ticks()), false);
}

}  // namespace

RunResult runAutoplay(const RunOptions& o, engine::platform::FrontEnd& fe, std::ostream& out) {
    RunResult result;
    engine::Random::seed(o.seed);
    LocalNetwork network(o.seed);

    // The wall clock follows the simulated frames, so timed works run as fast as the frames do.
    auto clock = std::make_shared<engine::DateTime>(startClock());
    engine::Clock::setSource([clock] { return *clock; });

    // Errors are the bot's concern whatever the shipped console level says.
    // The bot plays on after an error, so one run finds them all; the run fails at its end.
    std::vector<std::string> errors;
    size_t errorCount = 0;
    const uint64_t listener = engine::Log::addListener([&](engine::LogType type, std::string_view text) {
        if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
        ++errorCount;
        if (errors.size() < 8 && std::find(errors.begin(), errors.end(), text) == errors.end())
            errors.emplace_back(text);
    });
    auto keepErrorsOn = [] {
        engine::Log::setEnabled(true);
        if (TLib::Console::level() < TLib::Console::Error) TLib::Console::setLevel(TLib::Console::Error);
    };

    Bot bot(o.seed);
    bot.setStuckSeconds(o.stuckSeconds);
    bot.setFrozenSeconds(o.frozenSeconds);
    out << "autoplay: seed " << o.seed << ", "
        << (o.minutes < 0 ? std::string("until closed") : Bot::clockText(o.minutes * 60) + " of game time") << ", "
        << fe.name() << " front end, data folder " << engine::platform::DataFolder::path().string() << "\n"
        << std::flush;

    keepErrorsOn();
    engine::SceneLoader::loadImmediately(o.firstScene);
    const auto realStart = std::chrono::steady_clock::now();
    double seconds = 0;
    double nextLine = 60;
    float dt = 1.0f / 60.0f;
    auto shoot = [&] {
        if (o.screenshot) engine::ScreenCapture::captureScreenshot(*o.screenshot);
    };
    while (!engine::Application::isQuitRequested()) {
        if (o.minutes >= 0 && seconds >= o.minutes * 60 - 1e-6) {
            result.reason = "played " + Bot::clockText(seconds);
            break;
        }
        if (o.stopWhen && o.stopWhen(bot.memory())) {
            result.reason = "reached its goal";
            break;
        }
        keepErrorsOn();
        fe.pollEvents();
        bot.beforeFrame(seconds);
        engine::Application::runFrame(dt);
        *clock = clock->add(engine::TimeSpan::fromTicks(static_cast<int64_t>(dt * 1e7 + 0.5)));
        seconds += static_cast<double>(dt);
        ++result.frames;
        dt = fe.endFrame();
        if (std::string stuck = bot.stuckReason(); !stuck.empty()) {
            result.exitCode = kExitStuck;
            result.reason = "stuck: " + stuck;
            break;
        }
        if (seconds + 1e-6 >= nextLine) {
            // Memory once the game has settled in, to compare with the end.
            if (nextLine == 600) result.memoryAtTenMinutes = residentMegabytes();
            nextLine += 60;
            out << "autoplay: " << bot.progressLine(seconds) << "\n" << std::flush;
            shoot();
        }
    }
    if (result.reason.empty()) result.reason = "the window was closed";
    if (errorCount > 0 && result.exitCode == 0) {
        result.exitCode = kExitError;
        result.reason += "; " + std::to_string(errorCount) + " error line(s) logged, first: " + errors.front();
    }
    result.errors = errors;
    bot.stop();
    // The release lands in one more frame, and the screenshot is taken from it.
    shoot();
    engine::Application::runFrame(1.0f / 60.0f);
    engine::ScreenCapture::flush();
    saveClock(*clock);
    engine::Log::removeListener(listener);
    result.outsideRequests = network.requests->recorded().size();

    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    result.memory = bot.memory();
    result.seconds = seconds;
    const Memory& m = result.memory;
    out << "autoplay: " << (result.exitCode == 0 ? "done" : "FAILED") << ", " << result.reason << "\n";
    if (result.exitCode != 0) out << bot.report() << "\n";
    out << "autoplay: summary: " << Bot::clockText(seconds) << " game time in " << result.frames << " frames ("
        << static_cast<int>(real * 10) / 10.0 << " s real); catches " << m.catches << " (kept " << m.keeps
        << ", as bait " << m.baits << "), gold " << (m.gold < 0 ? std::string("?") : std::to_string(m.gold))
        << ", level " << (m.level < 0 ? std::string("?") : std::to_string(m.level)) << ", quests " << m.quests
        << ", chests " << m.chests << ", casts " << m.casts << ", trips " << m.trips << ", adverts " << m.adverts
        << " (rewarded " << m.rewardedAdverts << ")\n";
    if (result.outsideRequests > 0)
        out << "autoplay: " << result.outsideRequests << " request(s) for the network answered as offline\n";
    for (auto& e : errors) out << "autoplay: error logged: " << e << "\n";
    result.memoryAtEnd = residentMegabytes();
    if (result.memoryAtTenMinutes > 0)
        out << "autoplay: memory: " << static_cast<long>(result.memoryAtTenMinutes) << " MB at 10:00, "
            << static_cast<long>(result.memoryAtEnd) << " MB at the end\n";
    out << "autoplay: windows seen (" << m.windowsSeen.size() << "):";
    for (auto& w : m.windowsSeen) out << " " << w;
    out << "\n" << std::flush;
    return result;
}

}  // namespace autoplay
