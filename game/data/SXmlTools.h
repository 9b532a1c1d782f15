#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace game {

// One record of a record-XML file: field name -> text.
using XmlRecord = std::map<std::string, std::string>;
// A whole file: record key (the text of its first field) -> record.
using XmlDict = std::map<std::string, XmlRecord>;

// Reads a record-XML data file ("RECORDS" of "RECORD"s, one child element per field, or
// elements whose attributes are the fields) into a dictionary of records.
//
// Each file is parsed once per run: later readers of an unchanged file share the first parse
// (see XmlCache). A reader is an engine object released at the end of the frame.
class SXmlTools : public eng::Ref {
public:
    // Parses folder + fileName under the content root. Null, with the reason said, when the file
    // is missing or is not well-formed XML.
    static SXmlTools* create(const std::string& fileName, const std::string& folder);

    // The record whose key is the decimal text of n, or null.
    const XmlRecord* DictFirstKey(int n) const;
    const XmlRecord* findRecord(const std::string& key) const;
    const XmlDict& getDict() const { return *dict_; }
    // The path it was read from, for messages.
    const std::string& path() const { return path_; }

    // Parses text as a record-XML document; false with `error` set if it is not well-formed.
    // Kept apart from the file reading so the reader can be checked on small texts.
    static bool parse(const std::string& text, XmlDict& out, std::string& error);

    SXmlTools() = default;
    bool init(const std::string& fileName, const std::string& folder);

private:
    std::shared_ptr<const XmlDict> dict_;
    std::string path_;
};

} // namespace game
