// The browser's stored profile as JSON text: what a refusal names, and that what is written reads
// back the same.
#include <gtest/gtest.h>

#include "platform/profile_json.h"

namespace {

const std::string kWhere = "\"one-finger-fighter/profile\"";

std::string refusal(const std::string& text) {
    std::map<std::string, int> values;
    std::string error;
    return engine::profileFromJson(kWhere, text, values, error) ? "" : error;
}

// A value that is no object at all used to be refused naming only the storage key, with no place.
TEST(ProfileJson, ARefusalNamesTheKeyAndThePlace) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"5", "\"one-finger-fighter/profile\":1: a JSON number, not an object of keys"},
        {"\n\n  [1, 2]", "\"one-finger-fighter/profile\":3: a JSON array"},
        {R"({"Coin": true})", "key \"Coin\" holds true"},
        // A key with a line break in it stays on one line of the log.
        {"{\"a\\nb\": 1.5}", "key \"a\\x0ab\" holds 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string said = refusal(c.text);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(ProfileJson, WhatIsWrittenReadsBackTheSame) {
    const std::map<std::string, int> values{
        {"Coin", 500}, {"", -1}, {"a\"b\\c\nd", 2147483647}, {"min", -2147483647 - 1}};
    std::map<std::string, int> again;
    std::string error;
    ASSERT_TRUE(engine::profileFromJson(kWhere, engine::profileToJson(values), again, error)) << error;
    EXPECT_EQ(again, values);
}

} // namespace
