#include "platform/native/curl_web_request.h"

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
} // namespace

CurlWebRequest::CurlWebRequest(long timeoutMs) : timeoutMs_(std::clamp(timeoutMs, 1L, kMaxTimeoutMs)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlWebRequest::~CurlWebRequest() { curl_global_cleanup(); }

WebResponse CurlWebRequest::get(const std::string& url) {
    WebResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) return r;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses: a link from data must not read local files or speak other protocols.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    r.status = int(status);
    r.ok = rc == CURLE_OK && status >= 200 && status < 300;
    return r;
}

} // namespace engine
