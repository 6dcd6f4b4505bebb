// What is wrong with a piece of outside data, and where: every reader of files, profiles and script
// lines reports through it, so a message always names the file and the place in it.
#pragma once

#include <string>

namespace engine {

struct DataError {
    std::string file;       // may end in ":line" where a line is known
    std::string objectPath; // empty when the fault is in the file as a whole
    std::string field;
    std::string message;
    std::string toString() const;
};

} // namespace engine
