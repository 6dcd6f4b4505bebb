// The XML reader as a table loader uses it: good data in both forms, and bad data reported with
// resource, line and element.
#include "platform/xml.h"

#include <gtest/gtest.h>

#include "platform/resources.h"

namespace engine {
namespace {

// Only a label for error messages here: loadWaves parses text from memory and opens no file of
// this name.
const char* const kWaves = "tables/WaveEnemyInfo.xml";

struct Wave {
    int number = 0;
    int count = 0;
    float delay = 0;
    bool boss = false;
    std::string title;
    std::vector<std::string> enemies;
};

// Reads the way a game table loader does: every field through the reader, one XmlError for all.
std::vector<Wave> loadWaves(const std::string& text, XmlError& err) {
    XmlDocument doc;
    std::vector<Wave> waves;
    if (!doc.parse(text, kWaves, err)) return waves;
    for (XmlNode node : doc.root().children("Wave")) {
        // Runs before the reads so that a misspelt name is reported as itself. With cuont="3" the
        // read of count would otherwise fail first and say only that count is missing. A new field
        // has to be added to this list as well as read below.
        node.rejectUnknown({"number", "count", "delay", "boss", "title", "Enemy"}, err);
        Wave w;
        // The two limits are inclusive and specific to this table: 1000 is refused. count below
        // gives no limits, so the whole 32-bit range is allowed.
        w.number = node.requiredInt("number", err, 1, 999);
        w.count = node.requiredInt("count", err);
        w.delay = node.optionalFloat("delay", 0.5f, err);
        w.boss = node.optionalBool("boss", false, err);
        w.title = node.optionalString("title", "");
        for (XmlNode enemy : node.children("Enemy"))
            w.enemies.push_back(enemy.attribute("kind").requiredString(err));
        // Numbers must rise strictly, so a repeated number fails too. The check compares with the
        // last wave stored and therefore has to come before the push_back.
        if (!waves.empty() && w.number <= waves.back().number)
            node.fail(err, "wave " + std::to_string(w.number) + " comes after wave " +
                               std::to_string(waves.back().number));
        waves.push_back(w);
    }
    return waves;
}

TEST(Xml, ReadsValuesGivenAsAttributesOrAsChildElements) {
    // One document packs in what a hand-edited table may contain: a UTF-8 byte order mark, a
    // declaration, a comment, an entity, CDATA, and numbers and flags with white space around
    // them. The first wave gives its values as attributes, the second as child elements.
    const char* text =
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Waves>\n"
        "  <!-- the first wave teaches the tap -->\n"
        "  <Wave number=\"1\" count=\"3\" delay=\"0.25\" boss=\"false\" title=\"Fire &amp; Ice\">\n"
        "    <Enemy kind=\"walker\"/><Enemy kind=\"jumper\"/>\n"
        "  </Wave>\n"
        "  <Wave>\n"
        "    <number>2</number>\n"
        "    <count>\n      12\n    </count>\n"
        "    <boss> true </boss>\n"
        "    <title><![CDATA[a<b]]></title>\n"
        "  </Wave>\n"
        "</Waves>\n";
    XmlError err;
    std::vector<Wave> waves = loadWaves(text, err);
    ASSERT_FALSE(err.failed()) << err.toString();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].number, 1);
    EXPECT_EQ(waves[0].count, 3);
    EXPECT_FLOAT_EQ(waves[0].delay, 0.25f);
    EXPECT_FALSE(waves[0].boss);
    EXPECT_EQ(waves[0].title, "Fire & Ice");
    EXPECT_EQ(waves[0].enemies, (std::vector<std::string>{"walker", "jumper"}));
    EXPECT_EQ(waves[1].number, 2);
    // The child's text is 12 with line breaks and spaces on both sides, so numeric reads must trim
    // before they parse.
    EXPECT_EQ(waves[1].count, 12);
    EXPECT_FLOAT_EQ(waves[1].delay, 0.5f) << "absent optional value takes its fallback";
    EXPECT_TRUE(waves[1].boss);
    EXPECT_EQ(waves[1].title, "a<b");
    EXPECT_TRUE(waves[1].enemies.empty());
}

TEST(Xml, BadDocumentsNameResourceLineAndElement) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    // The prefix of each expected message; the cases add the line number. Whole messages are
    // compared, so a change of wording in the reader has to be made here as well.
    const std::string at = std::string(kWaves) + ":";
    // Most cases spread the document over several lines so that the reported number means
    // something. Faults in a child's text name the child and its line, as in 3: <count>, while a
    // missing or unknown name is reported on the element that was being read.
    const Case cases[] = {
        {"not an integer", "<Waves>\n  <Wave number=\"1\" count=\"x\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"count\" must be an integer, got \"x\""},
        {"trailing garbage", "<Waves>\n  <Wave number=\"1\" count=\"3x\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"count\" must be an integer, got \"3x\""},
        {"beyond 32 bits", "<Waves>\n  <Wave number=\"1\" count=\"99999999999\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"count\" must be an integer from -2147483648 to 2147483647, got "
              "\"99999999999\""},
        {"outside the loader's range", "<Waves>\n  <Wave number=\"1000\" count=\"1\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"number\" must be an integer from 1 to 999, got \"1000\""},
        {"bad child text", "<Waves>\n  <Wave number=\"1\">\n    <count>lots</count>\n  </Wave>\n</Waves>",
         at + "3: <count>: must be an integer, got \"lots\""},
        {"missing either form", "<Waves>\n  <Wave number=\"1\"/>\n</Waves>",
         at + "2: <Wave>: missing \"count\" (an attribute or a child element)"},
        {"missing attribute", "<Waves>\n<Wave number=\"1\" count=\"1\">\n<Enemy/>\n</Wave>\n</Waves>",
         at + "3: <Enemy>: missing attribute \"kind\""},
        {"bad number", "<Waves>\n  <Wave number=\"1\" count=\"1\" delay=\"0,5\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"delay\" must be a number, got \"0,5\""},
        {"bad bool", "<Waves>\n  <Wave number=\"1\" count=\"1\" boss=\"yes\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"boss\" must be true or false, got \"yes\""},
        {"typo in an attribute name", "<Waves>\n  <Wave number=\"1\" cuont=\"3\"/>\n</Waves>",
         at + "2: <Wave>: unknown attribute \"cuont\""},
        {"typo in a child name",
         "<Waves>\n  <Wave number=\"1\" count=\"1\">\n    <Enmy kind=\"a\"/>\n  </Wave>\n</Waves>",
         at + "3: <Wave>: unknown child element <Enmy>"},
        {"the loader's own check",
         "<Waves>\n  <Wave number=\"5\" count=\"1\"/>\n  <Wave number=\"3\" count=\"1\"/>\n</Waves>",
         at + "3: <Wave>: wave 3 comes after wave 5"},
        {"first fault wins",
         "<Waves>\n<Wave number=\"1\" count=\"1\"/>\n<Wave number=\"2\" count=\"a\"/>\n"
         "<Wave number=\"0\" count=\"b\"/>\n</Waves>",
         at + "3: <Wave>: attribute \"count\" must be an integer, got \"a\""},
        {"value that would break the log line",
         "<Waves>\n  <Wave number=\"1\" count=\"1&#10;&quot;2\"/>\n</Waves>",
         at + "2: <Wave>: attribute \"count\" must be an integer, got \"1\\x0a\\\"2\""},
        {"mismatched tags", "<Waves>\n  <Wave number=\"1\" count=\"1\">\n  </Wav>\n</Waves>",
         at + "3: malformed XML: start-end tags mismatch"},
        {"unquoted attribute", "<Waves>\n\n  <Wave number=1 count=\"1\"/>\n</Waves>",
         at + "3: malformed XML: error parsing element attribute"},
        {"unclosed root", "<Waves>\n  <Wave number=\"1\" count=\"1\"/>\n",
         at + "2: malformed XML: the document ends before <Waves> (line 1) is closed"},
        {"cut off mid-element", "<Waves>\n  <Wave number=\"1\" count=\"1\">\n    <Enemy kind=\"walker\"/>",
         at + "3: malformed XML: the document ends before <Waves> (line 1) is closed"},
        {"cut off inside a tag", "<Waves>\n  <Wave number=\"1\" cou",
         at + "2: malformed XML: error parsing element attribute"},
        {"empty text", "", at + "1: malformed XML: no document element found"},
        {"two roots", "<Waves>\n</Waves>\n\n<Extra/>\n",
         at + "4: <Extra>: a second root element after <Waves>; a document has one"},
        {"CRLF lines", "<Waves>\r\n\r\n  <Wave number=\"1\" count=\"\"/>\r\n</Waves>\r\n",
         at + "3: <Wave>: attribute \"count\" must be an integer, got \"\""},
        {"after a comment and CDATA over several lines",
         "<Waves>\n<!-- one\ntwo\nthree -->\n<Wave number=\"1\" count=\"1\" "
         "title=\"t\"><![CDATA[\n\n]]></Wave>\n"
         "<Wave number=\"2\" count=\"1\" delay=\"fast\"/>\n</Waves>",
         at + "8: <Wave>: attribute \"delay\" must be a number, got \"fast\""},
    };
    for (const Case& c : cases) {
        // A new error for each case is essential: an XmlError keeps its first fault, so a shared
        // one would repeat the first case's message for all the others.
        XmlError err;
        loadWaves(c.text, err);
        EXPECT_EQ(err.toString(), c.expected) << c.label;
    }
}

// Each text as an attribute and as a child element's text: both forms must follow one grammar,
// or a table would read differently depending on how it was written.
template <typename T, typename Read>
void expectReads(const char* text, Read read, bool ok, T expected = T()) {
    XmlDocument doc;
    XmlError parseErr;
    // The text is pasted in unescaped, so it must not contain a quote, < or &. Otherwise the
    // document itself would be malformed and the assertion below would stop the check before any
    // value is read.
    std::string xml = std::string("<r x=\"") + text + "\"><x>" + text + "</x></r>";
    ASSERT_TRUE(doc.parse(xml, "t.xml", parseErr)) << parseErr.toString();
    for (const XmlValue& value : {doc.root().attribute("x"), doc.root().childText("x")}) {
        XmlError err;
        T got = read(value, err);
        EXPECT_EQ(!err.failed(), ok) << "\"" << text << "\": " << err.toString();
        // The value is compared only for good input; for bad input the reported error is the whole
        // result under test.
        if (ok) {
            EXPECT_EQ(got, expected) << "\"" << text << "\"";
        }
    }
}

TEST(Xml, IntegersAreDecimalDigitsThatFit) {
    auto read = [](const XmlValue& v, XmlError& err) { return v.requiredInt(err); };
    // Both ends of the 32-bit range are accepted here, and the list below refuses the number just
    // past each. 007 must read as 7: a leading zero does not switch to octal.
    const std::pair<const char*, int> good[] = {
        {"0", 0},
        {"-7", -7},
        {"+7", 7},
        {" 12 ", 12},
        {"\n\t12\n", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [text, value] : good) expectReads<int>(text, read, true, value);
    // The longest number does not fit in 64 bits either, so a reader that parses into a wider type
    // and then narrows must still notice the overflow. A lone sign and digits followed by other
    // characters fail because the whole trimmed text has to be a number.
    const char* bad[] = {
        "",
        " ",
        "1x",
        "x1",
        "1 2",
        "1.0",
        "0x1F",
        "+-1",
        "--1",
        "+",
        "2147483648",
        "-2147483649",
        "99999999999999999999999",
    };
    for (const char* text : bad) expectReads<int>(text, read, false);
}

TEST(Xml, FloatsAreFiniteDecimalsAndBoolsAreTrueFalseOneZero) {
    auto readFloat = [](const XmlValue& v, XmlError& err) { return v.requiredFloat(err); };
    const std::pair<const char*, float> goodFloats[] = {{"1", 1.0f},       {"-0.5", -0.5f},  {".5", 0.5f},
                                                        {"5.", 5.0f},      {"2e3", 2000.0f}, {"1E-2", 0.01f},
                                                        {" 0.25 ", 0.25f}, {"+3", 3.0f}};
    // The comparison in expectReads is exact, without tolerance, so 1E-2 must give the very float
    // that the literal 0.01f does.
    for (const auto& [text, value] : goodFloats) expectReads<float>(text, readFloat, true, value);
    // The C library's strtof would accept nan, inf and 0x1p3, so the reader needs a stricter
    // grammar of its own. 1e39 is well formed but above the largest float, about 3.4e38, and must
    // be refused instead of becoming infinity.
    const char* badFloats[] = {"",    ".",    "e3",   "1e",    "0,5",   "nan",
                               "inf", "-inf", "1e39", "0x1p3", "1.2.3", "1f"};
    for (const char* text : badFloats) expectReads<float>(text, readFloat, false);

    auto readBool = [](const XmlValue& v, XmlError& err) { return v.requiredBool(err); };
    const std::pair<const char*, bool> goodBools[] = {
        {"true", true}, {"false", false}, {"1", true}, {"0", false}, {" true ", true}};
    for (const auto& [text, value] : goodBools) expectReads<bool>(text, readBool, true, value);
    // Spelling is case-sensitive and 1 and 0 are the only numbers allowed, so TRUE and 2 are
    // errors and not a silent true.
    const char* badBools[] = {"", "TRUE", "True", "yes", "2", "truex"};
    for (const char* text : badBools) expectReads<bool>(text, readBool, false);
}

TEST(Xml, OptionalReadsFallBackWhenAbsentButStillReportBadValues) {
    XmlDocument doc;
    XmlError err;
    ASSERT_TRUE(doc.parse("<Fighter speed=\"fast\"/>", "templates/f.xml", err));
    XmlNode f = doc.root();
    // Four reads share one err, which must still be clean afterwards: an absent optional value is
    // not a fault.
    EXPECT_EQ(f.optionalInt("health", 100, err), 100);
    EXPECT_FLOAT_EQ(f.optionalFloat("jump", 2.5f, err), 2.5f);
    EXPECT_TRUE(f.optionalBool("flies", true, err));
    EXPECT_EQ(f.optionalString("skin", "plain"), "plain");
    EXPECT_FALSE(err.failed()) << err.toString();
    // A present but unreadable value gives the fallback as well, so the returned 1.0 looks the
    // same as an absent one. Only err shows the difference.
    EXPECT_FLOAT_EQ(f.optionalFloat("speed", 1.0f, err), 1.0f);
    EXPECT_EQ(err.toString(),
              "templates/f.xml:1: <Fighter>: attribute \"speed\" must be a number, got \"fast\"");
}

TEST(Xml, NodesKnowTheirLinesAndReadsOfMissingElementsAreErrorsNotCrashes) {
    const char* text = "<Root>\r\n"
                       "  <A/>\r\n"
                       "  <!-- x\r\n y -->\r\n"
                       "  <B><![CDATA[\n\n]]></B><C/>\n"
                       "  <A/>\n"
                       "</Root>";
    XmlDocument doc;
    XmlError err;
    ASSERT_TRUE(doc.parse(text, "r.xml", err));
    std::vector<std::pair<std::string, int>> seen;
    for (XmlNode n : doc.root().children()) seen.emplace_back(n.name(), n.line());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 5}, {"C", 7}, {"A", 8}}));
    EXPECT_EQ(doc.root().children("A").size(), 2u);

    // A missing child gives an empty node that can still be used: it tests false, has no children,
    // and a read returns 0 and sets the error. That error names the resource but no line, as there
    // is no element to point at.
    XmlNode missing = doc.root().child("Nope");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.children().empty());
    EXPECT_EQ(missing.requiredInt("x", err), 0);
    EXPECT_EQ(err.toString(), "r.xml: read from an element that is missing (requiredChild reports it)");

    // A separate error object, because err already holds the fault from the read above and would
    // keep that one.
    XmlError childErr;
    EXPECT_FALSE(doc.root().requiredChild("Nope", childErr));
    EXPECT_EQ(childErr.toString(), "r.xml:1: <Root>: missing child element <Nope>");
    XmlError defaultErr;
    // A default-made node belongs to no document, so this checks that a read from it still fails
    // through the error object and not by a crash.
    EXPECT_EQ(XmlNode().requiredString("x", defaultErr), "");
    EXPECT_TRUE(defaultErr.failed());
}

TEST(Xml, LoadsThroughResourcesAndReportsWhatCannotBeRead) {
    MemoryResources res;
    res.add("tables/Shop.xml", "<Shop>\n  <Item price=\"-\"/>\n</Shop>");
    XmlDocument doc;
    XmlError err;
    EXPECT_FALSE(doc.load(res, "tables/Nope.xml", err));
    // A failed load must leave the document without a root, so a caller that goes on reads from an
    // empty node and gets errors instead of data.
    EXPECT_FALSE(doc.root());
    EXPECT_EQ(err.toString(), "tables/Nope.xml: cannot read the resource");

    XmlError shopErr;
    // Uses the same document again to show that the failed load does not spoil it, with a new
    // error object since err is already set.
    ASSERT_TRUE(doc.load(res, "tables/Shop.xml", shopErr));
    doc.root().child("Item").requiredInt("price", shopErr);
    EXPECT_EQ(shopErr.toString(),
              "tables/Shop.xml:2: <Item>: attribute \"price\" must be an integer, got \"-\"");
    EXPECT_EQ(XmlError().toString(), "no error");
}

} // namespace
} // namespace engine
