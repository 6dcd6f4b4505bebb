// The browser page's options as the page's script hands them over: the same flags as the desktop's
// command line, the desktop-only ones refused by name, anything the script could not have made
// ignored rather than fatal.
#include <gtest/gtest.h>

#include "app/client/address_options.h"

namespace {

using game::ClientArgs;
using game::readAddressOptions;

TEST(AddressOptions, ThePagesArgumentsReadAsTheCommandLineAndRefusalsNameTheOption) {
    ClientArgs a;
    std::string error;
    ASSERT_TRUE(
        readAddressOptions(R"(["--autoplay", "--seed", "7", "--scene", "1", "--ads", "fill=0.5"])", a, error))
        << error;
    EXPECT_TRUE(a.autoplay);
    EXPECT_EQ(*a.seed, 7u);
    EXPECT_EQ(a.scene, 1);
    EXPECT_FLOAT_EQ(a.ads.fill, 0.5f);

    struct Bad {
        const char* json;
        const char* says;
    } bad[] = {
        {R"(["--profile", "p.db"])", "profile is a desktop option"},
        {R"(["--screenshot", "x.png"])", "screenshot is a desktop option"},
        {R"(["--seed", "-3"])", "--seed"},
        {R"(["--ads", "fill=7"])", "fill"},
        {R"(["--fly"])", "unknown flag \"--fly\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.json);
        ClientArgs out;
        error.clear();
        EXPECT_FALSE(readAddressOptions(b.json, out, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

// The page's script always hands over an array of texts; anything else reads as no options at all
// (the game starts as a bare address does) instead of ending the page.
TEST(AddressOptions, WhatThePageCouldNotHaveMadeReadsAsNoOptions) {
    for (const char* json :
         {"", "{", "null", R"({"--seed": 7})", R"([7, null, ["--autoplay"]])", "[[[[[[[["}) {
        SCOPED_TRACE(json);
        ClientArgs a;
        std::string error;
        EXPECT_TRUE(game::addressArguments(json).empty());
        EXPECT_TRUE(readAddressOptions(json, a, error)) << error;
        EXPECT_FALSE(a.autoplay);
    }
}

} // namespace
