/*
 * Holds shader property names as constants, so all writers of a material value share one spelling;
 * Planet writes its curve values under Power.
 */
#pragma once
// The material properties the day cycle writes.
class eShaderPropertyName {
public:
    static constexpr const char* Color = "_Color";
    static constexpr const char* Color1 = "_Color1";
    static constexpr const char* Color2 = "_Color2";
    static constexpr const char* Power = "_Power";
    static constexpr const char* WaterColorGradientStart = "_WaterColorGradientStart";
    static constexpr const char* WaterColorGradientEnd = "_WaterColorGradientEnd";
};
