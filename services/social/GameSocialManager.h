#pragma once
// Sign-in and saved games. The platform clients come with the platform
// services; until then initActivePlatforms() only notes that they were
// asked for, and nobody is signed in.
class GameSocialManager {
public:
    static void initActivePlatforms();
    static bool isPlatformsActive();
    static bool isSignedIn() { return false; }
};
