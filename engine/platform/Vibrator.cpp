/*
 * Appends each request to one process-wide list in call order instead of driving hardware; cancel
 * adds an entry too and removes nothing.
 */
#include "engine/platform/Vibrator.h"

#include "engine/testing/ResetRegistry.h"

namespace engine::platform {
namespace {
std::vector<Vibrator::Record>& records() {
    static std::vector<Vibrator::Record> r;
    return r;
}
}  // namespace

WM_HARNESS_RESET(Vibrator, [] { Vibrator::reset(); });

void Vibrator::vibrate(int64_t milliseconds) { records().push_back({"duration", milliseconds, {}, -1}); }
void Vibrator::vibrate(const std::vector<int64_t>& pattern, int repeat) {
    records().push_back({"pattern", 0, pattern, repeat});
}
void Vibrator::vibrateDefault() { records().push_back({"default", 0, {}, -1}); }
void Vibrator::cancel() { records().push_back({"cancel", 0, {}, -1}); }
// A live reference: later requests show up in it and reset() empties it.
const std::vector<Vibrator::Record>& Vibrator::recorded() { return records(); }
void Vibrator::reset() { records().clear(); }

}  // namespace engine::platform
