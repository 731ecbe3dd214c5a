#include "services/social/GameSocialManager.h"

namespace {
bool g_active = false;
}

void GameSocialManager::initActivePlatforms() { g_active = true; }
bool GameSocialManager::isPlatformsActive() { return g_active; }
