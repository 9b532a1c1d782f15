#pragma once

#include <string>

namespace game {

// Single values of the record-XML files under "xml/", by file, record key and field.
// An absent file, record or field reads as 0 or empty text and is said once on stderr, naming
// the file, the record and the field.
// A field that is not a number ("abc", "12abc", 1e30) is said once, naming file, record and field,
// and reads as 0.
float getXml_float(const std::string& fileName, int n, const std::string& field);
std::string getXml_char(const std::string& fileName, int n, const std::string& field);

// The largest size of number a table field may hold: beyond every price and count the game has.
inline constexpr double kTableNumberLimit = 1e9;
// A field's whole text as a number within +-kTableNumberLimit; false for anything else.
bool readTableNumber(const std::string& text, float& out);

// The folder every data table lives in.
inline constexpr const char* kXmlFolder = "xml/";

} // namespace game
