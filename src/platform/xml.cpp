/*
 * Parses XML text into a pugixml tree and hands out checked reads of its elements and values.
 * XmlDocument::parse fills an XmlSource with the tree, the resource name and the newline offsets,
 * and refuses malformed, too deeply nested or many-rooted text. XmlNode and XmlValue are light
 * handles pointing into that source, so they must not be used after the document is parsed or
 * loaded again. Lookups on a node yield values, the values convert their text, and faults end in
 * record, which keeps the first. A caller can therefore read a whole table and check its XmlError
 * once at the end.
 */
#include "platform/xml.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include <pugixml.hpp>

#include "platform/resources.h"
#include "platform/text.h"

namespace engine {

namespace detail {
// Handles keep a raw pointer to this, so parse replaces the whole object instead of refilling it.
// The newlines must be in ascending order, because lineAt searches them by halves.
struct XmlSource {
    pugi::xml_document doc;
    std::string resource;
    std::vector<size_t> newlines; // offsets of every '\n', to turn pugixml's offsets into lines

    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto before = std::lower_bound(newlines.begin(), newlines.end(), static_cast<size_t>(offset));
        return 1 + static_cast<int>(before - newlines.begin());
    }
};
} // namespace detail

namespace {

// Gives XmlNode::resource() something lasting to refer to when a node has no source.
const std::string kNoResource;

// An XmlError that has already failed also swallows the faults of later documents, so start with a
// fresh one where those matter. An empty message would not count as a failure, since failed()
// looks at nothing else.
void record(XmlError& err, const std::string& resource, int line, const std::string& element,
            const std::string& message) {
    if (err.failed()) return; // the first fault is the one worth fixing; later ones often follow from it
    err.resource = resource;
    err.line = line;
    err.element = element;
    err.message = message;
}

// Values from data go into one log line: escape what would break it, cut what would flood it.
constexpr size_t kShownValue = 60;

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    // Blank text becomes "", which the number and boolean parsers then refuse. Past this point the
    // search from the end is sure to find something.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Plain comparison takes any char value; std::isdigit needs a cast first for negative ones.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?: no hex, inf or nan slip in
// through the conversion below.
bool isDecimal(const std::string& t) {
    size_t i = 0, n = t.size();
    // Steps over a run of digits and tells whether there was at least one.
    auto digits = [&] {
        size_t start = i;
        while (i < n && isDigit(t[i])) ++i;
        return i > start;
    };
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    bool whole = digits();
    bool fraction = false;
    if (i < n && t[i] == '.') {
        ++i;
        fraction = digits();
    }
    // "5." and ".5" each have digits on one side and pass; "." has none and fails.
    if (!whole && !fraction) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark needs digits after it, so "2e" and "2e+" are refused.
        if (!digits()) return false;
    }
    // Anything left over, as in "1.5f" or "1 2", makes the text no number.
    return i == n;
}

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// A null pointer gives an empty pugixml node, whose lookups find nothing. That is why the XmlNode
// methods can look things up without testing node_ first.
pugi::xml_node pugiNode(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

// The root counts as level 1, so 32 nested levels pass and an element on the 33rd is refused.
constexpr int kMaxXmlDepth = 32;

// The first element below `root` more than `maxDepth` levels down, or an empty node.
pugi::xml_node firstTooDeep(pugi::xml_node root, int maxDepth) {
    // Walks the tree in document order along parent and sibling links, keeping depth in step. With
    // maxDepth 2, a holding b holding c is visited at depths 1, 2 and 3, and c is returned.
    int depth = 1;
    pugi::xml_node n = root;
    while (n) {
        if (n.type() == pugi::node_element && depth > maxDepth) return n;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // With no children left, climb to the nearest ancestor that has a next sibling, but stop
        // at root so that root's own siblings are not walked.
        while (n && n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return pugi::xml_node();
}

} // namespace

std::string XmlError::toString() const {
    if (!failed()) return "no error";
    std::string out = resource.empty() ? "(xml text)" : resource;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!element.empty()) out += "<" + element + ">: ";
    return out + message;
}

// ---- XmlValue ------------------------------------------------------------------------------------

std::string XmlValue::text() const {
    // An attribute's value is taken whole. An element's text is joined from its direct text and
    // CDATA pieces, so a<b>x</b>c inside it reads as "ac", without the nested x.
    if (attribute_) return pugi::xml_attribute(attribute_).value();
    std::string out;
    if (element_)
        for (pugi::xml_node piece : pugiNode(element_).children())
            if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) out += piece.value();
    return out;
}

// Returns true when the value is absent, after recording the fault at the owner, as there is no
// node of its own to point to. An empty owner means an earlier lookup failed; if that was already
// reported through requiredChild, record drops this second message.
bool XmlValue::missing(XmlError& err) const {
    if (present()) return false;
    XmlNode owner(source_, owner_);
    if (!owner_) {
        record(err, owner.resource(), 0, "",
               "read from an element that is missing (requiredChild reports it)");
    } else if (form_ == Form::Attribute) {
        owner.fail(err, "missing attribute \"" + name_ + "\"");
    } else if (form_ == Form::Child) {
        owner.fail(err, "missing child element <" + name_ + ">");
    } else {
        owner.fail(err, "missing \"" + name_ + "\" (an attribute or a child element)");
    }
    return true;
}

// The value must be present. A bad attribute is reported at the element that carries it, a bad
// child text at the child itself, so the line given is the child's.
void XmlValue::fail(XmlError& err, const std::string& wanted) const {
    if (attribute_)
        XmlNode(source_, owner_)
            .fail(err, "attribute \"" + name_ + "\" must be " + wanted + ", got " +
                           quotedText(text(), kShownValue));
    else
        XmlNode(source_, element_)
            .fail(err, "must be " + wanted + ", got " + quotedText(text(), kShownValue));
}

// Writes out only on success; the required and optional reads rely on that for the value they
// return after an error.
bool XmlValue::parseInt(int& out, XmlError& err, int min, int max) const {
    std::string t = trimmed(text());
    const char* begin = t.data();
    const char* end = begin + t.size();
    // The sign is skipped only before a digit; otherwise "+-5" would be read as -5.
    if (t.size() > 1 && t[0] == '+' && isDigit(t[1])) ++begin; // from_chars takes no '+'
    // Wider than int, so that 3000000000 is compared with the limits before it is narrowed.
    long long value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // Too many digits for long long still counts as an integer, so the message speaks of the range
    // and not of a wrong kind of value. The test stop == end refuses trailing text such as "12x".
    bool isInteger = !t.empty() && stop == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
    if (isInteger && ec == std::errc() && value >= min && value <= max) {
        out = static_cast<int>(value);
        return true;
    }
    // "an integer" is used only when the caller set no limits and the text is no integer. With
    // limits 1 to 999, even "x" is answered with "an integer from 1 to 999".
    bool anyInt = min == INT_MIN && max == INT_MAX;
    fail(err, anyInt && !isInteger ? std::string("an integer")
                                   : "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return false;
}

bool XmlValue::parseFloat(float& out, XmlError& err) const {
    std::string t = trimmed(text());
    // The form is checked first because the stream would stop quietly at the first odd character
    // and read "1.5x" as 1.5.
    if (isDecimal(t)) {
        // Not strtod: that one follows the process locale, and "0.5" must mean the same everywhere.
        std::istringstream in(t);
        in.imbue(std::locale::classic());
        double value = 0;
        in >> value;
        // Checked as a double, before narrowing: "1e39" fits a double but is beyond FLT_MAX, so it
        // is refused.
        if (!in.fail() && std::isfinite(value) && std::fabs(value) <= FLT_MAX) {
            out = static_cast<float>(value);
            return true;
        }
    }
    fail(err, "a number");
    return false;
}

bool XmlValue::parseBool(bool& out, XmlError& err) const {
    std::string t = trimmed(text());
    // Case matters: "True" and "yes" are refused.
    if (t == "true" || t == "1" || t == "false" || t == "0") {
        out = t == "true" || t == "1";
        return true;
    }
    fail(err, "true or false");
    return false;
}

// Returns 0 after an error even where 0 lies outside min to max, so check err before using the
// result as an index or a count.
int XmlValue::requiredInt(XmlError& err, int min, int max) const {
    int value = 0;
    if (!missing(err)) parseInt(value, err, min, max);
    return value;
}

// An absent value gives the fallback silently; a bad one gives it and records the fault. The
// fallback itself is not held to min and max.
int XmlValue::optionalInt(int fallback, XmlError& err, int min, int max) const {
    int value = fallback;
    if (present() && !parseInt(value, err, min, max)) value = fallback;
    return value;
}

float XmlValue::requiredFloat(XmlError& err) const {
    float value = 0;
    if (!missing(err)) parseFloat(value, err);
    return value;
}

float XmlValue::optionalFloat(float fallback, XmlError& err) const {
    float value = fallback;
    if (present() && !parseFloat(value, err)) value = fallback;
    return value;
}

// The false returned after an error looks like a real one; only err tells them apart.
bool XmlValue::requiredBool(XmlError& err) const {
    bool value = false;
    if (!missing(err)) parseBool(value, err);
    return value;
}

bool XmlValue::optionalBool(bool fallback, XmlError& err) const {
    bool value = fallback;
    if (present() && !parseBool(value, err)) value = fallback;
    return value;
}

// An attribute or element that is there but empty counts as present, so it returns "" without an
// error.
std::string XmlValue::requiredString(XmlError& err) const { return missing(err) ? "" : text(); }

// Takes no XmlError because any text that is present will do as a string.
std::string XmlValue::optionalString(const std::string& fallback) const {
    return present() ? text() : fallback;
}

// ---- XmlNode -------------------------------------------------------------------------------------

std::string XmlNode::name() const { return pugiNode(node_).name(); }

int XmlNode::line() const { return node_ && source_ ? source_->lineAt(pugiNode(node_).offset_debug()) : 0; }

const std::string& XmlNode::resource() const { return source_ ? source_->resource : kNoResource; }

// The source goes along even when nothing is found, so a later fault on the empty node can still
// name the resource.
XmlNode XmlNode::child(const char* name) const {
    return XmlNode(source_, pugiNode(node_).child(name).internal_object());
}

XmlNode XmlNode::requiredChild(const char* name, XmlError& err) const {
    XmlNode found = child(name);
    // An empty node has no line or name to report, so that case goes to record directly.
    if (!found) {
        if (node_)
            fail(err, std::string("missing child element <") + name + ">");
        else
            record(err, resource(), 0, "", "read from an element that is missing (requiredChild reports it)");
    }
    return found;
}

std::vector<XmlNode> XmlNode::children(const char* name) const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c : pugiNode(node_).children(name))
        out.push_back(XmlNode(source_, c.internal_object()));
    return out;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    // The tree also lists text pieces among the children; they are passed over here.
    for (pugi::xml_node c : pugiNode(node_).children())
        if (c.type() == pugi::node_element) out.push_back(XmlNode(source_, c.internal_object()));
    return out;
}

// Borrows XmlValue's joining of text pieces. The source is not needed, since text() reports no
// errors, and an empty node gives "".
std::string XmlNode::text() const {
    XmlValue own;
    own.element_ = node_;
    return own.text();
}

// Owner and name are filled in even when the attribute is not found, because missing() builds its
// message from them.
XmlValue XmlNode::attribute(const char* name) const {
    XmlValue v;
    v.source_ = source_;
    v.owner_ = node_;
    v.name_ = name;
    v.form_ = XmlValue::Form::Attribute;
    v.attribute_ = pugiNode(node_).attribute(name).internal_object();
    return v;
}

XmlValue XmlNode::childText(const char* name) const {
    XmlValue v;
    v.source_ = source_;
    v.owner_ = node_;
    v.name_ = name;
    v.form_ = XmlValue::Form::Child;
    v.element_ = pugiNode(node_).child(name).internal_object();
    return v;
}

// The attribute wins even when it is empty: number="" hides a <number>3</number>. Only when both
// are absent does the form become Either, so that the message mentions both ways of writing it.
XmlValue XmlNode::value(const char* name) const {
    XmlValue v = attribute(name);
    if (!v.present()) v = childText(name);
    if (!v.present()) v.form_ = XmlValue::Form::Either;
    return v;
}

int XmlNode::requiredInt(const char* name, XmlError& err, int min, int max) const {
    return value(name).requiredInt(err, min, max);
}
int XmlNode::optionalInt(const char* name, int fallback, XmlError& err, int min, int max) const {
    return value(name).optionalInt(fallback, err, min, max);
}
float XmlNode::requiredFloat(const char* name, XmlError& err) const { return value(name).requiredFloat(err); }
float XmlNode::optionalFloat(const char* name, float fallback, XmlError& err) const {
    return value(name).optionalFloat(fallback, err);
}
bool XmlNode::requiredBool(const char* name, XmlError& err) const { return value(name).requiredBool(err); }
bool XmlNode::optionalBool(const char* name, bool fallback, XmlError& err) const {
    return value(name).optionalBool(fallback, err);
}
std::string XmlNode::requiredString(const char* name, XmlError& err) const {
    return value(name).requiredString(err);
}
std::string XmlNode::optionalString(const char* name, const std::string& fallback) const {
    return value(name).optionalString(fallback);
}

// Attributes and child elements share one list of names, as value() accepts either. Attributes are
// checked first, and the first unknown name ends the check. An empty node has nothing to refuse
// and returns true.
bool XmlNode::rejectUnknown(std::initializer_list<const char*> known, XmlError& err) const {
    auto isKnown = [&](const char* name) {
        return std::any_of(known.begin(), known.end(), [&](const char* k) { return std::string(k) == name; });
    };
    for (pugi::xml_attribute a : pugiNode(node_).attributes()) {
        if (!isKnown(a.name())) {
            fail(err, std::string("unknown attribute \"") + a.name() + "\"");
            return false;
        }
    }
    for (XmlNode c : children()) {
        if (!isKnown(pugiNode(c.node_).name())) {
            // Not fail(): the line is the unknown child's, while the element named is this one,
            // its parent.
            record(err, resource(), c.line(), name(), "unknown child element <" + c.name() + ">");
            return false;
        }
    }
    return true;
}

void XmlNode::fail(XmlError& err, const std::string& message) const {
    record(err, resource(), line(), name(), message);
}

// ---- XmlDocument ---------------------------------------------------------------------------------

XmlDocument::XmlDocument() : source_(std::make_unique<detail::XmlSource>()) {}
// Defined here because the unique_ptr needs the full XmlSource to delete it, and the header only
// declares that type.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(const std::string& text, const std::string& resource, XmlError& err) {
    // Frees the previous tree, so nodes and values taken from it must no longer be used.
    source_ = std::make_unique<detail::XmlSource>();
    source_->resource = resource;
    // Collected before parsing, so that a malformed document can be given a line too.
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        source_->newlines.push_back(i);

    // Explicit UTF-8 keeps pugixml from converting, so its offsets are offsets into `text`.
    pugi::xml_parse_result result =
        source_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        std::string message = "malformed XML: " + lowerFirst(result.description());
        // Running out of text mid-element (a cut file, a lost closing tag) is reported at the last
        // character; the root is then certainly still open, and naming it tells what to look for.
        pugi::xml_node open = source_->doc.document_element();
        // For a text of 10 characters, an offset of 9 or more counts as the end. A mismatch
        // further up keeps pugixml's own description.
        if (result.status == pugi::status_end_element_mismatch && open &&
            static_cast<size_t>(result.offset) + 1 >= text.size())
            message = std::string("malformed XML: the document ends before <") + open.name() + "> (line " +
                      std::to_string(source_->lineAt(open.offset_debug())) + ") is closed";
        record(err, resource, source_->lineAt(result.offset), "", message);
        // Leaves root() empty. It comes after the message is built, because the open element lives
        // in the tree.
        source_->doc.reset();
        return false;
    }
    // Tables nest three levels; a runaway file is refused here, walked without recursion, so no
    // reader after this one can be led deep.
    if (pugi::xml_node deep = firstTooDeep(source_->doc.document_element(), kMaxXmlDepth)) {
        record(err, resource, source_->lineAt(deep.offset_debug()), deep.name(),
               "elements nest deeper than " + std::to_string(kMaxXmlDepth) +
                   " levels; no table comes near that");
        source_->doc.reset();
        return false;
    }
    // pugixml accepts a second root quietly; a table loader would then read only half the file.
    pugi::xml_node first = source_->doc.document_element();
    for (pugi::xml_node n = first.next_sibling(); n; n = n.next_sibling()) {
        // Only elements count as roots; other nodes after the first root are let pass.
        if (n.type() != pugi::node_element) continue;
        // Points at the second root's line and names the first in the message; both are read from
        // the tree before it is reset.
        record(err, resource, source_->lineAt(n.offset_debug()), n.name(),
               std::string("a second root element after <") + first.name() + ">; a document has one");
        source_->doc.reset();
        return false;
    }
    return true;
}

bool XmlDocument::load(Resources& resources, const std::string& name, XmlError& err) {
    std::string text;
    if (!resources.read(name, text)) {
        // Drops the earlier document, so after a failed read root() is empty and resource() names
        // the file that was asked for.
        source_ = std::make_unique<detail::XmlSource>();
        source_->resource = name;
        record(err, name, 0, "", "cannot read the resource");
        return false;
    }
    return parse(text, name, err);
}

XmlNode XmlDocument::root() const {
    return XmlNode(source_.get(), source_->doc.document_element().internal_object());
}

// The reference lasts until the next parse or load, which replaces the source holding the string.
const std::string& XmlDocument::resource() const { return source_->resource; }

} // namespace engine
