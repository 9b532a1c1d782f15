#pragma once

#include <string>

namespace game {

// Single values of the record-XML files under "xml/", by file, record key and field.
// An absent file, record or field reads as 0 or empty text and is said once on stderr, naming
// the file, the record and the field.
float getXml_float(const std::string& fileName, int n, const std::string& field);
std::string getXml_char(const std::string& fileName, int n, const std::string& field);

// The folder every data table lives in.
inline constexpr const char* kXmlFolder = "xml/";

} // namespace game
