/*
 * Announces each named haptic on one shared tap, together with the player's vibration setting,
 * which is read anew at every trigger. triggerVibrate() obeys the same setting, while
 * triggerDefault() vibrates without asking it.
 */
#include "services/vibration/VibrationManager.h"

#include "engine/platform/Vibrator.h"
#include "game/data/db/UserSettingDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"

namespace {
bool settingOn() {
    // The settings are not looked up until the database manager exists; with no manager or no
    // setting record, vibration counts as off.
    if (!UserDatabaseManager::isInstantiated()) return false;
    auto* setting = DBHelper::getDB<UserSettingDB>(eDB::Setting);
    return setting && setting->isActiveVibration();
}
// Announced even when the setting is off; listeners must look at settingOn themselves.
void haptic(const char* trigger) { VibrationManager::haptics()({trigger, settingOn()}); }
// The vibration package's single vibration.
constexpr int64_t kPackageVibration = 80;
}  // namespace

void VibrationManager::triggerDefault() { engine::platform::Vibrator::vibrateDefault(); }
void VibrationManager::triggerVibrate() {
    if (settingOn()) engine::platform::Vibrator::vibrate(kPackageVibration);
}
void VibrationManager::triggerSelection() { haptic("Selection"); }
void VibrationManager::triggerSuccess() { haptic("Success"); }
void VibrationManager::triggerWarning() { haptic("Warning"); }
void VibrationManager::triggerFailure() { haptic("Failure"); }
void VibrationManager::triggerLightImpact() { haptic("LightImpact"); }
void VibrationManager::triggerMediumImpact() { haptic("MediumImpact"); }
void VibrationManager::triggerHeavyImpact() { haptic("HeavyImpact"); }

engine::Tap<VibrationManager::Haptic>& VibrationManager::haptics() {
    // One tap for the whole program, created by whichever comes first, a subscriber or a trigger.
    static engine::Tap<Haptic> tap;
    return tap;
}
