#pragma once
// The social network's platform as the game creates it; it adds nothing.
#include "services/social/SocialFaceBook.h"

class GameSocialFaceBook : public TLib::SocialFaceBook {};
