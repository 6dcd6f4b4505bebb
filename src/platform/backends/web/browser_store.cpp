#include "platform/backends/web/browser_store.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/services.h"
#include "platform/text.h"

namespace engine {

namespace {

// Storage calls throw where the page may keep nothing (storage turned off, a full quota); each
// answers a status, and the text (the value or the browser's reason) in memory the caller frees.
// Status: 1 a value, 0 nothing stored there, -1 the browser refused.
// JavaScript bodies (EM_JS) are kept out of the C++ layout, which would break them.
// clang-format off
EM_JS(char*, web_storage_get, (const char* key, int* status), {
    var text;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        HEAP32[status >> 2] = text === null ? 0 : 1;
    } catch (e) {
        text = String((e && e.message) || e);
        HEAP32[status >> 2] = -1;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// Status 1 when written; otherwise -1 and the browser's reason.
// clang-format off
EM_JS(char*, web_storage_set, (const char* key, const char* value, int* status), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        HEAP32[status >> 2] = 1;
        return 0;
    } catch (e) {
        HEAP32[status >> 2] = -1;
        var text = String((e && e.message) || e);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});
// clang-format on

// clang-format off
EM_JS(void, web_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

struct StorageAnswer {
    int status = -1;
    std::string text;
};

StorageAnswer takeAnswer(char* text, int status) {
    StorageAnswer a;
    a.status = status;
    if (text) {
        a.text = text;
        std::free(text);
    }
    return a;
}

StorageAnswer storageGet(const std::string& key) {
    int status = -1;
    char* text = web_storage_get(key.c_str(), &status);
    return takeAnswer(text, status);
}

StorageAnswer storageSet(const std::string& key, const std::string& value) {
    int status = -1;
    char* text = web_storage_set(key.c_str(), value.c_str(), &status);
    return takeAnswer(text, status);
}

} // namespace

bool BrowserStore::load(std::map<std::string, int>& out, std::string& error) {
    StorageAnswer a = storageGet(key_);
    if (a.status < 0) {
        error = "browser storage refused: " + a.text;
        return false;
    }
    if (a.status == 0) {
        out.clear();
        return true;
    }
    if (!profileFromJson(quotedText(key_), a.text, out, error)) return false;
    return true;
}

bool BrowserStore::commit(const std::map<std::string, int>& all, std::string& error) {
    // One setItem replaces the whole value at once: storage holds the old profile or the new one.
    StorageAnswer a = storageSet(key_, profileToJson(all));
    if (a.status < 0) {
        error = "browser storage refused the profile: " + a.text;
        return false;
    }
    return true;
}

std::unique_ptr<StoreBackend> openBrowserStore(const std::string& key, Log& log) {
    auto giveUp = [&](const std::string& why) -> std::unique_ptr<StoreBackend> {
        log.write("settings: no profile can be kept in this browser (" + why +
                  "); this run's progress lives in memory only");
        return nullptr;
    };
    StorageAnswer stored = storageGet(key);
    if (stored.status < 0) return giveUp("storage refused: " + stored.text);
    std::map<std::string, int> values;
    std::string reason;
    if (stored.status == 0 || profileFromJson(quotedText(key), stored.text, values, reason))
        return std::make_unique<BrowserStore>(key);

    for (int n = 1; n < 10000; ++n) {
        std::string aside = key + ".damaged-" + std::to_string(n);
        StorageAnswer taken = storageGet(aside);
        if (taken.status < 0) return giveUp("storage refused: " + taken.text);
        if (taken.status == 1) continue;
        StorageAnswer copied = storageSet(aside, stored.text);
        if (copied.status < 0)
            return giveUp(quotedText(key) + " is not a readable profile (" + reason +
                          ") and cannot be copied to " + quotedText(aside) + ": " + copied.text);
        web_storage_remove(key.c_str());
        log.write("settings: stored profile " + quotedText(key) + " is not a readable profile (" + reason +
                  "); copied it to " + quotedText(aside) + " and started a fresh profile");
        return std::make_unique<BrowserStore>(key);
    }
    return giveUp("no free name for a damaged copy of " + quotedText(key));
}

} // namespace engine
