#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Binary payloads inside text formats (a property list's <data>, a map layer's tile data).

// Standard Base64 (RFC 4648, '=' padding); whitespace between characters is allowed, as editors
// wrap long payloads. False if the text holds anything else.
bool base64Decode(const std::string& text, std::string& out);
std::string base64Encode(const std::string& bytes);

// Inflates a zlib or gzip stream (told apart by its header). False with a reason if the stream
// is broken, cut short, or would come out larger than `limit` bytes (a few bytes can stand for
// gigabytes: a reader passes the size it expects).
bool inflateBytes(const std::string& compressed, std::string& out, std::string* error = nullptr,
                  std::size_t limit = static_cast<std::size_t>(-1));

// The first `count` bytes a zlib or gzip stream inflates to (fewer if it is shorter, empty if it is
// broken before them): enough to read a header and know the size of the rest before inflating it.
std::string inflateHead(const std::string& compressed, std::size_t count);

// Decompresses a Zstandard stream (one or more frames). False with a reason if it is broken, cut
// short, or would come out larger than `limit` bytes.
bool zstdDecompress(const std::string& compressed, std::string& out, std::size_t limit, std::string* error = nullptr);

} // namespace eng
