// The trace's text is a public contract: lines written field by field must be byte for byte what
// nlohmann's dump() made of the same line when every line was built as JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/trace.h"

using namespace engine;

namespace {

// The line as it was made before: an ordered object of t, f, ev, then the fields' std::map.
std::string asDumped(double t, uint64_t f, const char* kind, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["t"] = t;
    line["f"] = f;
    line["ev"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    return line.dump();
}

TEST(TraceLineText, WritesWhatNlohmannDumped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        double t;
        void (*write)(TraceLineText&);
        nlohmann::json fields;
    } cases[] = {
        {"fields in the order of their keys, not of their calls",
         1.5,
         [](TraceLineText& l) {
             l.text("side", "left");
             l.text("name", "Enemy 3(Clone)");
         },
         {{"side", "left"}, {"name", "Enemy 3(Clone)"}}},
        {"escapes and controls, UTF-8 and DEL as they are",
         0.016667,
         [](TraceLineText& l) { l.text("text", "a\"b\\c\n\t\r\b\f\x01\x1f\x7f é ✓"); },
         {{"text", "a\"b\\c\n\t\r\b\f\x01\x1f\x7f é ✓"}}},
        {"floats widened as the JSON held them, whole ones with .0, tiny and huge ones",
         20,
         [](TraceLineText& l) {
             l.number("volume", 0.1f);
             l.number("x", -3.0f);
             l.number("y", 1e-7);
             l.number("z", 1e21);
             l.number("w", std::numeric_limits<double>::quiet_NaN());
         },
         {{"volume", 0.1f}, {"x", -3.0f}, {"y", 1e-7}, {"z", 1e21}, {"w", nan}}},
        {"integers, flags and a value already JSON",
         123456.000001,
         [](TraceLineText& l) {
             l.integer("run", -42);
             l.integer("wallet", 2147483647);
             l.flag("ok", false);
             l.json("objects", R"([{"a":1}])");
         },
         {{"run", -42},
          {"wallet", 2147483647},
          {"ok", false},
          {"objects", nlohmann::json::parse(R"([{"a":1}])")}}},
        {"a key given twice keeps its first value",
         2,
         [](TraceLineText& l) {
             l.text("what", "first");
             l.text("what", "second");
         },
         {{"what", "first"}, {"what", "second"}}},
    };
    TraceLineText text; // one text for every case: what a line leaves behind must not show in the next
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text.begin(c.t, 77, "ev kind");
        c.write(text);
        EXPECT_EQ(text.finish(), asDumped(c.t, 77, "ev kind", c.fields));
    }
}

TEST(TraceLineText, RefusesTextThatIsNotUtf8AsDumpDid) {
    TraceLineText text;
    text.begin(0, 1, "log");
    EXPECT_THROW(text.text("text", "\xff\xfe"), nlohmann::json::type_error);
}

// A line begun while another is open (a field's value that itself traces) keeps both whole.
TEST(TraceLine, ALineWrittenWhileAnotherIsOpenKeepsBothWhole) {
    std::ostringstream out;
    JsonLinesTrace sink(&out, false);
    TraceLineText kept;
    {
        TraceLine outer(kept, sink, 1, 2, "outer");
        outer.text("a", "1");
        TraceLine(kept, sink, 1, 2, "inner").text("b", "2");
        outer.text("c", "3");
    }
    EXPECT_EQ(out.str(), "{\"t\":1.0,\"f\":2,\"ev\":\"inner\",\"b\":\"2\"}\n"
                         "{\"t\":1.0,\"f\":2,\"ev\":\"outer\",\"a\":\"1\",\"c\":\"3\"}\n");
}

} // namespace
