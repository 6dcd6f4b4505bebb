// Resources read from a folder on disk (the desktop and headless builds' assets/). Every name is
// checked with isSafeResourceName before it touches the file system.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace engine {

class DirectoryResources : public Resources {
public:
    // `log` may be null. Refused names and read failures other than "no such file" are logged
    // once per name; a missing file is only a false return, for the caller to report.
    DirectoryResources(std::string root, Log* log);
    bool read(const std::string& name, std::string& out) override;
    // Regular files only; names that read() would refuse are left out.
    std::vector<std::string> list(const std::string& folder, const std::string& extension) override;
    const std::string& root() const { return root_; }

private:
    std::string root_;
    Log* log_;
    std::set<std::string> reported_;
};

} // namespace engine
