/*
 * Serves resources from a folder on disk, by names relative to its root. Names go through a safety
 * check before they are joined to the root, and list() returns them in the form read() takes.
 * Problems go to the log once per name through the shared reported_ set, while a file that simply
 * is not there fails silently.
 */
#include "platform/native/directory_resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/services.h"

namespace engine {

namespace fs = std::filesystem;

DirectoryResources::DirectoryResources(std::string root, Log* log) : root_(std::move(root)), log_(log) {}

bool DirectoryResources::read(const std::string& name, std::string& out) {
    if (detail::refuseUnsafeName(name, log_, reported_)) return false;
    fs::path path = fs::path(root_) / name;

    // fopen would happily open a folder on Linux and fail only at the first read.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        if (log_ && reported_.insert(name).second)
            log_->write("resources: " + path.string() + " is a folder, not a resource");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        // Saved at once, since later calls may overwrite errno.
        int err = errno;
        // The insert comes last, so a missing file does not use up the one report its name gets.
        if (err != ENOENT && err != ENOTDIR && log_ && reported_.insert(name).second)
            log_->write("resources: cannot open " + path.string() + ": " + std::strerror(err));
        return false;
    }
    std::string text;
    char buf[16384];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, file)) > 0) text.append(buf, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (log_ && reported_.insert(name).second) log_->write("resources: error reading " + path.string());
        return false;
    }
    // Reached only after a full read, so a failure leaves the caller's string untouched.
    out = std::move(text);
    return true;
}

std::vector<std::string> DirectoryResources::list(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::string dir = folder;
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    if (!dir.empty() && !isSafeResourceName(dir)) {
        detail::refuseUnsafeName(dir, log_, reported_);
        return names;
    }
    fs::path base = fs::path(root_);
    std::error_code ec;
    // A folder that cannot be opened sets ec and the loop never runs, giving an empty list.
    fs::recursive_directory_iterator it(dir.empty() ? base : base / dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one entry that cannot be examined is skipped without ending the
        // walk.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        std::string name = it->path().lexically_relative(base).generic_string();
        if (isSafeResourceName(name) && detail::matchesListing(name, dir, extension)) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
