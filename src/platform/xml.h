// Reads XML data files into plain records. Reads never throw: each takes an XmlError and records
// the first fault only, naming resource, line and element. UTF-8 only; nodes live as long as their
// document does.
//
//     XmlError err;
//     XmlDocument doc;
//     if (doc.load(resources, "tables/WaveEnemyInfo.xml", err))
//         for (XmlNode wave : doc.root().children("Wave")) {
//             int number = wave.requiredInt("number", err, 1, 999); // number="3" or <number>3</number>
//             float delay = wave.attribute("delay").optionalFloat(0.5f, err);
//         }
//     if (err.failed()) log.write(err.toString());
#pragma once

#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

namespace engine {

class Resources;
namespace detail {
struct XmlSource;
}

// Prints as `tables/WaveEnemyInfo.xml:12: <Wave>: attribute "count" must be an integer, got "x"`.
struct XmlError {
    std::string resource;
    int line = 0;        // 0 where no line applies (a resource that cannot be read)
    std::string element; // "" where no element applies (a malformed document)
    std::string message; // "" while nothing has failed
    bool failed() const { return !message.empty(); }
    std::string toString() const;
};

// One value as the file gives it: an attribute, or the text of a child element. Numbers and
// booleans may have spaces around them but nothing else; strings are taken as written.
// Ints accept an optional sign and decimal digits only, and must fit [min, max].
// Floats are decimal ("1", "-0.5", ".5", "2e3"); bools are true, false, 1 or 0.
// A required read of an absent value records "missing ..."; an optional one returns `fallback`.
// Every read returns `fallback` (or 0, false, "") when it records an error.
class XmlValue {
public:
    bool present() const { return attribute_ || element_; }
    std::string text() const; // "" when absent

    int requiredInt(XmlError& err, int min = INT_MIN, int max = INT_MAX) const;
    int optionalInt(int fallback, XmlError& err, int min = INT_MIN, int max = INT_MAX) const;
    float requiredFloat(XmlError& err) const;
    float optionalFloat(float fallback, XmlError& err) const;
    bool requiredBool(XmlError& err) const;
    bool optionalBool(bool fallback, XmlError& err) const;
    std::string requiredString(XmlError& err) const;
    std::string optionalString(const std::string& fallback) const;

private:
    friend class XmlNode;
    enum class Form { Attribute, Child, Either };
    const detail::XmlSource* source_ = nullptr;
    pugi::xml_node_struct* owner_ = nullptr; // the element the value belongs to
    pugi::xml_attribute_struct* attribute_ = nullptr;
    pugi::xml_node_struct* element_ = nullptr; // the child element holding the text
    std::string name_;
    Form form_ = Form::Either;

    bool missing(XmlError& err) const;
    void fail(XmlError& err, const std::string& wanted) const;
    bool parseInt(int& out, XmlError& err, int min, int max) const;
    bool parseFloat(float& out, XmlError& err) const;
    bool parseBool(bool& out, XmlError& err) const;
};

// An element. A default or not-found node is empty: its lookups find nothing and its reads
// record that the element is missing.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    int line() const; // 1-based; 0 for an empty node
    const std::string& resource() const;

    XmlNode child(const char* name) const; // the first one, or an empty node
    // Records `missing child element <name>` when there is none.
    XmlNode requiredChild(const char* name, XmlError& err) const;
    std::vector<XmlNode> children(const char* name) const; // in document order
    std::vector<XmlNode> children() const;                 // every child element
    std::string text() const;                              // the element's own text, as written

    XmlValue attribute(const char* name) const;
    XmlValue childText(const char* name) const; // the text of the first child element `name`
    // The attribute if there is one, else the child element's text: tables may use either.
    XmlValue value(const char* name) const;

    // Shortcuts for value(name).
    int requiredInt(const char* name, XmlError& err, int min = INT_MIN, int max = INT_MAX) const;
    int optionalInt(const char* name, int fallback, XmlError& err, int min = INT_MIN,
                    int max = INT_MAX) const;
    float requiredFloat(const char* name, XmlError& err) const;
    float optionalFloat(const char* name, float fallback, XmlError& err) const;
    bool requiredBool(const char* name, XmlError& err) const;
    bool optionalBool(const char* name, bool fallback, XmlError& err) const;
    std::string requiredString(const char* name, XmlError& err) const;
    std::string optionalString(const char* name, const std::string& fallback) const;

    // Catches typos in data: records the first attribute or child element whose name is not in
    // `known`. Returns true when all are known.
    bool rejectUnknown(std::initializer_list<const char*> known, XmlError& err) const;
    // Records a loader's own complaint ("wave 3 comes after wave 5") at this element.
    void fail(XmlError& err, const std::string& message) const;

private:
    friend class XmlDocument;
    friend class XmlValue;
    XmlNode(const detail::XmlSource* source, pugi::xml_node_struct* node) : source_(source), node_(node) {}
    const detail::XmlSource* source_ = nullptr;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses `text`, calling it `resource` in errors. A malformed document (or one with no root
    // element, or with two) returns false, records the line of the fault and leaves root() empty.
    bool parse(const std::string& text, const std::string& resource, XmlError& err);
    // Reads `name` from `resources` and parses it; a resource that cannot be read is an error too.
    bool load(Resources& resources, const std::string& name, XmlError& err);
    XmlNode root() const;
    const std::string& resource() const;

private:
    std::unique_ptr<detail::XmlSource> source_;
};

} // namespace engine
