/*
 * Turns an XML property list into a Value tree by feeding the whole text to Expat, whose callbacks
 * drive one parser object. Open dicts and arrays wait on a stack. An end tag turns the buffered
 * text or the finished container into a Value, and place() hands it to the container now on top,
 * or makes it the root. The first complaint is stored, stops Expat and turns later element
 * callbacks into no-ops, so the caller's output is written only once the whole document is
 * accepted. The file wrapper keeps the full path and the error pointer for complaints made after
 * reading.
 */
#include "engine/formats/PlistReader.h"

#include "engine/formats/Codec.h"
#include "engine/scene/Director.h"

#include <expat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

namespace {

enum class Leaf { None, Key, String, Integer, Real, Data };

// A dict or array whose end tag has not come yet; whether `value` holds a map or a vector tells
// which.
struct Container {
    Value value;
    std::string key;     // a dict's key waiting for its value
    // Kept apart from `key` because an empty <key/> is a key too: key.empty() could not tell it
    // from no key at all.
    bool hasKey = false;
};

struct PlistParser {
    XML_Parser parser = nullptr;
    std::string source;
    std::vector<Container> stack;
    Value root;
    bool haveRoot = false;
    Leaf leaf = Leaf::None;
    std::string text;
    std::string error;
    int depthInsidePlist = 0;

    // Keeps the first complaint only. Stopping with XML_FALSE cannot be resumed and makes
    // XML_Parse return an error, so parsePlist() looks at `error` before it writes a message of
    // its own.
    void fail(const std::string& what) {
        if (!error.empty()) return;
        error = source + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + what;
        XML_StopParser(parser, XML_FALSE);
    }

    // Puts a finished value where it belongs: under the waiting key, at the end of the array, or
    // as the document's root.
    void place(Value v) {
        if (stack.empty()) {
            if (haveRoot) return fail("more than one top-level value");
            root = std::move(v);
            haveRoot = true;
            return;
        }
        Container& top = stack.back();
        if (top.value.isMap()) {
            if (!top.hasKey) return fail("a dict value without a <key> before it");
            // A key repeated in the same dict replaces the earlier value.
            top.value.asValueMap()[top.key] = std::move(v);
            top.hasKey = false;
        } else {
            top.value.asValueVector().push_back(std::move(v));
        }
    }

    // Expat may still report the end of an element after fail() stopped it (a refused empty
    // element's end tag comes at once): nothing is read once the document is refused.
    void start(const char* name) {
        if (!error.empty()) return;
        if (leaf != Leaf::None) return fail(std::string("<") + name + "> inside a text element");
        if (!std::strcmp(name, "plist")) return;
        if (!std::strcmp(name, "dict") || !std::strcmp(name, "array")) {
            Container c;
            // The container joins its parent only at its end tag, in end(); until then its
            // children find it on top of the stack.
            c.value = name[0] == 'd' ? Value(ValueMap{}) : Value(ValueVector{});
            stack.push_back(std::move(c));
            return;
        }
        // One buffer serves all text elements in turn. Without the clear, <string/> would take the
        // text of the element before it.
        text.clear();
        if (!std::strcmp(name, "key")) {
            if (stack.empty() || !stack.back().value.isMap()) return fail("<key> outside a dict");
            if (stack.back().hasKey) return fail("two keys in a row (\"" + stack.back().key + "\" has no value)");
            leaf = Leaf::Key;
        } else if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
            leaf = Leaf::String;
        } else if (!std::strcmp(name, "integer")) {
            leaf = Leaf::Integer;
        } else if (!std::strcmp(name, "real")) {
            leaf = Leaf::Real;
        } else if (!std::strcmp(name, "data")) {
            leaf = Leaf::Data;
        } else if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            // These carry no text, so the value is placed at the start tag and end() ignores the
            // matching end tag.
            place(Value(name[0] == 't'));
        } else {
            fail(std::string("unknown element <") + name + ">");
        }
    }

    void end(const char* name) {
        if (!error.empty()) return;
        if (!std::strcmp(name, "plist") || !std::strcmp(name, "true") || !std::strcmp(name, "false")) return;
        if (!std::strcmp(name, "dict") || !std::strcmp(name, "array")) {
            if (stack.empty()) return fail(std::string("</") + name + "> closes nothing");
            if (stack.back().hasKey) return fail("key \"" + stack.back().key + "\" has no value");
            // Taken out and popped before place(), so that the top of the stack is then the
            // parent, or the stack is empty and this is the root.
            Value v = std::move(stack.back().value);
            stack.pop_back();
            return place(std::move(v));
        }
        Leaf finished = leaf;
        leaf = Leaf::None;
        switch (finished) {
            case Leaf::Key:
                if (stack.empty()) return fail("<key> outside a dict");
                stack.back().key = text;
                stack.back().hasKey = true;
                break;
            case Leaf::String: place(Value(text)); break;
            case Leaf::Integer: {
                // strtoll reports overflow only through errno and never clears it, so a stale
                // value would refuse a good number. "42" followed by a line break passes; "42px"
                // stops at the p and is refused.
                errno = 0;
                char* endp = nullptr;
                long long v = std::strtoll(text.c_str(), &endp, 10);
                while (endp && (*endp == ' ' || *endp == '\n' || *endp == '\t' || *endp == '\r')) ++endp;
                if (text.empty() || errno || (endp && *endp)) return fail("<integer> \"" + text + "\" is not an integer");
                place(Value(std::int64_t(v)));
                break;
            }
            case Leaf::Real: {
                char* endp = nullptr;
                double v = std::strtod(text.c_str(), &endp);
                while (endp && (*endp == ' ' || *endp == '\n' || *endp == '\t' || *endp == '\r')) ++endp;
                if (text.empty() || (endp && *endp)) return fail("<real> \"" + text + "\" is not a number");
                place(Value(v));
                break;
            }
            case Leaf::Data: {
                std::string bytes;
                if (!base64Decode(text, bytes)) return fail("<data> is not valid Base64");
                place(Value::data(std::move(bytes)));
                break;
            }
            case Leaf::None: break;
        }
    }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char**) { static_cast<PlistParser*>(user)->start(name); }
void XMLCALL onEnd(void* user, const XML_Char* name) { static_cast<PlistParser*>(user)->end(name); }
// With no text element open, the text is the indentation between tags and is dropped.
void XMLCALL onText(void* user, const XML_Char* s, int len) {
    auto* p = static_cast<PlistParser*>(user);
    // Expat hands text over in pieces (at entities and buffer edges): the element's value is all of them.
    if (p->leaf != Leaf::None) p->text.append(s, std::size_t(len));
}

} // namespace

bool parsePlist(const std::string& text, const std::string& source, Value& out, std::string* error) {
    if (text.compare(0, 6, "bplist") == 0) {
        // Xcode and macOS tools save property lists in Apple's binary form; the game reads XML.
        if (error)
            *error = source + ": a binary property list, not XML; convert it to XML first: \"plutil -convert xml1 " +
                     "FILE\" (macOS) or \"plistutil -i FILE -o FILE.xml\" (libplist-utils)";
        return false;
    }
    PlistParser p;
    p.source = source;
    // The encoding given here overrides the one in the document's XML declaration.
    p.parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(p.parser, onText);
    // XML_TRUE marks this as the last piece, so elements left open at the end are reported as
    // errors.
    XML_Status status = XML_Parse(p.parser, text.data(), int(text.size()), XML_TRUE);
    if (status == XML_STATUS_ERROR && p.error.empty()) {
        p.error = source + ":" + std::to_string(XML_GetCurrentLineNumber(p.parser)) +
                  ": broken XML: " + XML_ErrorString(XML_GetErrorCode(p.parser));
    }
    // Freed only after the line number and error code have been read from it.
    XML_ParserFree(p.parser);
    if (p.error.empty() && !p.haveRoot) p.error = source + ": the property list holds no value";
    if (!p.error.empty()) {
        if (error) *error = p.error;
        return false;
    }
    out = std::move(p.root);
    return true;
}

bool readPlistFile(const std::string& name, Value& out, std::string* error) {
    std::string text;
    if (!Director::get().resources().readFile(name, text, error)) return false;
    return parsePlist(text, Director::get().resources().fullPath(name), out, error);
}

// The error pointer is kept, not just used here: the caller's string must live as long as fail()
// may be called.
bool PlistFile::read(const std::string& name, std::string* error) {
    error_ = error;
    where_ = Director::get().resources().fullPath(name);
    return readPlistFile(name, root_, error);
}

bool PlistFile::fail(const std::string& what) const {
    if (error_) *error_ = where_ + ": " + what;
    return false;
}

} // namespace eng
