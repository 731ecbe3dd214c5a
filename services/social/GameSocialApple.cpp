/*
 * Logs one trace line on initialize and otherwise has empty bodies, so a caller must not make its
 * next step depend on an answer.
 */
#include "services/social/GameSocialApple.h"

#include "framework/core/console/Console.h"

// The callback is dropped without being called.
void GameSocialApple::initialize(InitCallback /*callback*/) { TLib::Console::trace("GameSocialApple config"); }

void GameSocialApple::saveToKeyChain(const std::string&, const std::string&, ResultCallback,
                                     const std::vector<uint8_t>&) {}
void GameSocialApple::loadFromKeyChain(const std::string&, const std::string&, DataCallback) {}
void GameSocialApple::existData(const std::string&, ResultCallback) {}
void GameSocialApple::getSavedDataTime(const std::string&, std::function<void(eSocialResult, int64_t)>) {}
