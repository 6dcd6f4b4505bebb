// Web requests on the desktop: libcurl, synchronous, bounded to a few seconds so a dead network
// never holds the game for long. libcurl is opened at the first request, not at launch; where it
// cannot be opened every request fails as an unreachable network does.
#pragma once

#include <mutex>

#include "platform/services.h"

namespace engine {

class CurlWebRequest : public WebRequest {
public:
    explicit CurlWebRequest(long timeoutMs = 5000);
    ~CurlWebRequest() override;
    WebResponse get(const std::string& url) override;

private:
    bool ready();

    long timeoutMs_;
    std::once_flag opened_;
    bool globalInitDone_ = false;
};

} // namespace engine
