/*
 * Decides which resource names are acceptable and which names a listing returns, and serves texts
 * from an in-memory map using those rules. Adding and reading pass through the same refusal step
 * before the map is touched, so an unsafe name is never stored or looked up. Listing filters the
 * stored names by folder and ending.
 */
#include "platform/resources.h"

#include <cstdio>

#include "platform/services.h"
#include "platform/text.h"

namespace engine {
namespace {

std::string withoutTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

} // namespace

bool isSafeResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        size_t len = (end == std::string::npos ? name.size() : end) - start;
        // Catches doubled and trailing slashes: for "a/" the second pass has start 2 and size 2,
        // so len is 0.
        if (len == 0) return false;
        if (name.compare(start, len, ".") == 0 || name.compare(start, len, "..") == 0) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

namespace detail {

bool refuseUnsafeName(const std::string& name, Log* log, std::set<std::string>& reported) {
    if (isSafeResourceName(name)) return false;
    // The insert succeeds only the first time a name is seen, which limits the log to one line per
    // name. Without a log nothing is recorded.
    if (log && reported.insert(name).second) {
        log->write("resources: refused resource name " + quotedText(name) +
                   ": names are relative paths with '/' and no '..', '.', '\\' or NUL");
    }
    return true;
}

bool matchesListing(const std::string& name, const std::string& folder, const std::string& extension) {
    std::string dir = withoutTrailingSlash(folder);
    // The character after the folder must be a slash, so "tables" matches "tables/a.xml" but not
    // "tables2/a.xml". An empty folder skips this test.
    if (!dir.empty() &&
        (name.size() <= dir.size() + 1 || name.compare(0, dir.size(), dir) != 0 || name[dir.size()] != '/'))
        return false;
    return name.size() >= extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

} // namespace detail

bool MemoryResources::add(const std::string& name, std::string text) {
    if (detail::refuseUnsafeName(name, log_, reported_)) return false;
    files_[name] = std::move(text);
    return true;
}

bool MemoryResources::read(const std::string& name, std::string& out) {
    if (detail::refuseUnsafeName(name, log_, reported_)) return false;
    auto it = files_.find(name);
    if (it == files_.end()) return false;
    out = it->second;
    return true;
}

std::vector<std::string> MemoryResources::list(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : files_)
        if (detail::matchesListing(entry.first, folder, extension)) names.push_back(entry.first);
    return names; // the map keeps them sorted
}

} // namespace engine
