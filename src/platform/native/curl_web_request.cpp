#include "platform/native/curl_web_request.h"

#include <dlfcn.h>

#include <algorithm>

#include <curl/curl.h>

namespace engine {

namespace {
constexpr long kMaxTimeoutMs = 5000;
constexpr size_t kMaxBody = 1 << 20; // the connection probe reads a page, never a download

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > kMaxBody) return 0; // ends the transfer
    body->append(data, n);
    return n;
}

// libcurl and the thirty-odd libraries it pulls in (TLS, Kerberos, LDAP, SSH...) cost several
// megabytes and some milliseconds at start-up, and most sessions make no request until the menu's
// connection probe, if ever: the library is opened at the first request instead of at launch.
struct CurlLibrary {
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;

    bool loaded() const { return easyCleanup != nullptr; }
};

template <typename Function> bool bind(void* library, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(library, name));
    return to != nullptr;
}

// Once per process; the library stays open until the process ends (its clean-up is per user).
const CurlLibrary& curlLibrary() {
    static const CurlLibrary library = [] {
        CurlLibrary l;
        void* handle = dlopen(GAME_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return l;
        const bool all = bind(handle, "curl_global_init", l.globalInit) &&
                         bind(handle, "curl_global_cleanup", l.globalCleanup) &&
                         bind(handle, "curl_easy_init", l.easyInit) &&
                         bind(handle, "curl_easy_setopt", l.easySetopt) &&
                         bind(handle, "curl_easy_perform", l.easyPerform) &&
                         bind(handle, "curl_easy_getinfo", l.easyGetinfo) &&
                         bind(handle, "curl_easy_cleanup", l.easyCleanup);
        if (!all) {
            dlclose(handle);
            return CurlLibrary{};
        }
        return l;
    }();
    return library;
}
} // namespace

CurlWebRequest::CurlWebRequest(long timeoutMs) : timeoutMs_(std::clamp(timeoutMs, 1L, kMaxTimeoutMs)) {}

CurlWebRequest::~CurlWebRequest() {
    if (globalInitDone_) curlLibrary().globalCleanup();
}

bool CurlWebRequest::ready() {
    std::call_once(opened_, [this] {
        const CurlLibrary& curl = curlLibrary();
        globalInitDone_ = curl.loaded() && curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return globalInitDone_;
}

WebResponse CurlWebRequest::get(const std::string& url) {
    WebResponse r;
    if (!ready()) return r; // no libcurl on this machine: as if the network were down
    const CurlLibrary& lib = curlLibrary();
    CURL* curl = lib.easyInit();
    if (!curl) return r;
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses: a link from data must not read local files or speak other protocols.
#if LIBCURL_VERSION_NUM >= 0x075500
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    lib.easySetopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &r.body);
    CURLcode rc = lib.easyPerform(curl);
    long status = 0;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.easyCleanup(curl);
    r.status = int(status);
    r.ok = rc == CURLE_OK && status >= 200 && status < 300;
    return r;
}

} // namespace engine
