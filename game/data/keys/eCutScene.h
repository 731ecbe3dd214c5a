#pragma once
// CutScene row ids the code names.
// The numbers are stored in the data tables and save files: never renumber.
enum class eCutScene : int {
    Intro = 1,
    Cartoon = 2,
    FadeOut = 3,
    FadeIn = 4,
};
