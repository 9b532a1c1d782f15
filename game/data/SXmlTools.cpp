#include "game/data/SXmlTools.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/data/XmlCache.h"

#include <expat.h>

namespace game {
namespace {

// The reader's states, as elements open and text arrives.
enum class ReadState {
    Start,          // nothing read yet
    RecordOpened,   // a "RECORD" just opened: the next element is its key field
    KeyField,       // inside the first field of a record: its text is the record's key
    Field,          // inside any later field
    Between,        // between elements: text here is layout whitespace
};

struct Reader {
    XmlDict* dict = nullptr;
    XmlRecord* current = nullptr;  // the record being filled; null before the first key
    std::string element;           // name of the last element opened
    std::string text;              // text of the open field so far, in all its pieces
    ReadState state = ReadState::Start;

    // The text of a field element arrives in pieces (split at entities, line ends and buffer
    // edges); the whole of it is the value, committed when the field ends or another element opens.
    void commitText() {
        if (state == ReadState::KeyField && !text.empty()) {
            XmlRecord& record = (*dict)[text];
            record.clear();  // a later record with the same key replaces the earlier one
            record[element] = text;
            current = &record;
            state = ReadState::Between;
        } else if (state == ReadState::Field && !text.empty()) {
            if (current) (*current)[element] = text;
            state = ReadState::Between;
        }
        text.clear();
    }

    void open(const char* name, const char** attributes) {
        commitText();
        element = name;
        if (attributes && attributes[0]) {
            XmlRecord record;
            for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) record[attributes[i]] = attributes[i + 1];
            XmlRecord& stored = (*dict)[attributes[1]];
            stored = std::move(record);
            current = &stored;
            state = ReadState::Between;
            return;
        }
        if (element == "RECORDS") {
            state = ReadState::Between;
        } else if (element == "RECORD") {
            // Fields of a record whose key field is empty must not land in the previous record.
            current = nullptr;
            state = ReadState::RecordOpened;
        } else {
            state = state == ReadState::RecordOpened ? ReadState::KeyField : ReadState::Field;
        }
    }
};

void XMLCALL onStart(void* data, const char* name, const char** attributes) {
    static_cast<Reader*>(data)->open(name, attributes);
}

void XMLCALL onEnd(void* data, const char*) { static_cast<Reader*>(data)->commitText(); }

void XMLCALL onText(void* data, const char* s, int len) {
    Reader* reader = static_cast<Reader*>(data);
    if (reader->state == ReadState::KeyField || reader->state == ReadState::Field) reader->text.append(s, std::size_t(len));
}

} // namespace

bool SXmlTools::parse(const std::string& text, XmlDict& out, std::string& error) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        error = "the XML parser could not start";
        return false;
    }
    Reader reader;
    reader.dict = &out;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    bool ok = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
    if (!ok) {
        error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    return ok;
}

SXmlTools* SXmlTools::create(const std::string& fileName, const std::string& folder) {
    return eng::createAutoreleased<SXmlTools>(fileName, folder);
}

bool SXmlTools::init(const std::string& fileName, const std::string& folder) {
    path_ = eng::Director::get().resources().fullPath(folder + fileName);
    std::string error;
    dict_ = XmlCache::get().load(path_, error);
    if (!dict_) {
        eng::logError("data file " + path_ + ": " + error);
        return false;
    }
    return true;
}

const XmlRecord* SXmlTools::DictFirstKey(int n) const { return findRecord(std::to_string(n)); }

const XmlRecord* SXmlTools::findRecord(const std::string& key) const {
    auto it = dict_->find(key);
    return it == dict_->end() ? nullptr : &it->second;
}

} // namespace game
