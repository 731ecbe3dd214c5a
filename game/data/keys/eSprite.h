/*
 * Maps icon roles to sprite names, so that code asks for a role and the picture behind it can
 * change in one place. The texts do not follow the member names: IconRod is "icon_item_carbonrod"
 * and IconStarOn is plain "icon_star". The grade icons run from 1 to 4.
 */
#pragma once
// Sprite names of common icons.
// Compile-time texts, so they are usable from any static initialiser.
class eSprite {
public:
    static constexpr const char* IconRod = "icon_item_carbonrod";
    static constexpr const char* IconReel = "icon_item_bluehawkreel";
    static constexpr const char* IconFishLine = "icon_item_carbonline";
    static constexpr const char* IconStarOn = "icon_star";
    static constexpr const char* IconStarOff = "icon_star_off";
    static constexpr const char* IconWarning = "icon_warning_mark";
    static constexpr const char* IconGrade1 = "icon_item_grade1";
    static constexpr const char* IconGrade2 = "icon_item_grade2";
    static constexpr const char* IconGrade3 = "icon_item_grade3";
    static constexpr const char* IconGrade4 = "icon_item_grade4";
    static constexpr const char* IconProfile = "icon_profile";
    static constexpr const char* IconPackage_1 = "icon_package_01";
    static constexpr const char* IconPackage_Jp_1 = "icon_package_jp_01";
};
