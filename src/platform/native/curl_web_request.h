// Web requests on the desktop: libcurl, synchronous, bounded to a few seconds so a dead network
// never holds the game for long.
#pragma once

#include "platform/services.h"

namespace engine {

class CurlWebRequest : public WebRequest {
public:
    explicit CurlWebRequest(long timeoutMs = 5000);
    ~CurlWebRequest() override;
    WebResponse get(const std::string& url) override;

private:
    long timeoutMs_;
};

} // namespace engine
