// A roster file's text for tests: `fighters` plain entries (ids in order, a name, both prices, a
// palette and a crown), with fighter 3's entry replaced by the one under test.
#pragma once

#include <string>

namespace game::fixtures {

inline std::string rosterWith(const std::string& entryForFighter3, int fighters) {
    std::string text = R"({"fighters": [)";
    for (int id = 0; id < fighters; ++id) {
        if (id) text += ",";
        if (id == 3) {
            text += entryForFighter3;
            continue;
        }
        text +=
            R"({"id": )" + std::to_string(id) + R"(, "name": "F)" + std::to_string(id) +
            R"(", "price": 100, "gridPrice": 50, "palette": ["#102030", "#f0e0d0"], "accessory": "crown"})";
    }
    return text + "]}";
}

} // namespace game::fixtures
