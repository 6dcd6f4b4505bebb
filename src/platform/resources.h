// Text resources by name ("tables/WaveEnemyInfo.xml"), relative to the assets root. Names use '/'
// and must be plain relative paths, so a name taken from data can never reach outside the assets.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;

class Resources {
public:
    virtual ~Resources() = default;
    // The whole resource into `out`. False when it is missing, unreadable or its name is not a
    // safe name (see isSafeResourceName; that case is logged once per name).
    virtual bool read(const std::string& name, std::string& out) = 0;
    // Every resource under `folder` ("" for all), in subfolders too, whose name ends with
    // `extension` (".xml"; "" for any), as names read() accepts, sorted.
    virtual std::vector<std::string> list(const std::string& folder, const std::string& extension) = 0;
};

// True for names like "tables/a.xml". False for "", absolute paths, backslashes, NUL bytes and
// empty, "." or ".." components: one spelling per resource, and nothing that can climb out.
bool isSafeResourceName(const std::string& name);

// Resources held in memory: tests, and the browser build's embedded assets.
class MemoryResources : public Resources {
public:
    explicit MemoryResources(Log* log = nullptr) : log_(log) {}
    // Returns false (and keeps nothing) for a name isSafeResourceName rejects.
    bool add(const std::string& name, std::string text);
    bool read(const std::string& name, std::string& out) override;
    std::vector<std::string> list(const std::string& folder, const std::string& extension) override;

private:
    Log* log_;
    std::map<std::string, std::string> files_;
    std::set<std::string> reported_;
};

namespace detail {
// Shared by every Resources kind so they all refuse and list the same way.
bool refuseUnsafeName(const std::string& name, Log* log, std::set<std::string>& reported);
bool matchesListing(const std::string& name, const std::string& folder, const std::string& extension);
} // namespace detail

} // namespace engine
