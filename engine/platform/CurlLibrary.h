#pragma once
// libcurl reached at run time. Linked in, it and the two dozen libraries it
// pulls (TLS, Kerberos, LDAP, SSH...) were mapped and relocated at every
// process start, a third of the loader's time, though most runs never make
// a web request. The web-request service loads it at its first request.
#include <curl/curl.h>

#include <string>

namespace engine::platform {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    // Variadic in libcurl too: called through a pointer of the same type, so
    // each value is passed as the C caller would pass it (long, curl_off_t, pointer).
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* line) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;

    // The library of that file name, loaded and globally initialised once per
    // process (from any thread); nullptr when it cannot be, with the reason
    // logged the first time. It is never unloaded.
    static const CurlLibrary* get(const std::string& fileName);
};

}  // namespace engine::platform
