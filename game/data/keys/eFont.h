/*
 * Names the font resources for Korean, Japanese and Thai texts, each as a pair: _R is the regular
 * cut and _T the thin one.
 */
#pragma once
// Font names: the resource "Font/<name>".
struct eFont {
    static constexpr const char* SpoqaHanSansKR_R = "SpoqaHanSansKR-Regular";
    static constexpr const char* SpoqaHanSansKR_T = "SpoqaHanSansKR-Thin";
    static constexpr const char* SpoqaHanSansJP_R = "SpoqaHanSansJP-Regular";
    static constexpr const char* SpoqaHanSansJP_T = "SpoqaHanSansJP-Thin";
    static constexpr const char* NotoSansThai_R = "NotoSansThai-Regular";
    static constexpr const char* NotoSansThai_T = "NotoSansThai-Thin";
};
