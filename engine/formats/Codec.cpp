/*
 * Unpacks the payloads that text formats carry: Base64 text to bytes and back, and zlib, gzip or
 * Zstandard data to what it holds. Base64 goes through GLib, or in the browser build through
 * zombieBase64, but the check of alphabet and padding is the same for both. The two full
 * decompressors fill a 16 KiB chunk again and again and give up once the output passes the
 * caller's limit. They clear `out` before reading, so input and output must be different strings.
 */
#include "engine/formats/Codec.h"

#include <zlib.h>
#include <zstd.h>

#ifdef __EMSCRIPTEN__
// GLib is not built for the browser; the browser's own Base64 (atob, btoa) stands in for it.
#include <emscripten.h>
#include <cstdlib>

// Both take and give bytes as a malloc'd buffer; atob's and btoa's strings hold one byte a char.
EM_JS(char*, zombieBase64, (const char* bytes, int length, int decode, int* outLength), {
    var text = "";
    for (var i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
    var result;
    try {
        result = decode ? atob(text) : btoa(text);
    } catch (e) {
        // atob throws on malformed text; the null pointer carries that to browserBase64, which
        // returns false.
        return 0;
    }
    var out = _malloc(result.length + 1);
    for (var i = 0; i < result.length; ++i) HEAPU8[out + i] = result.charCodeAt(i);
    HEAPU8[out + result.length] = 0;
    HEAP32[outLength >> 2] = result.length;
    return out;
});

namespace {
// Copies the malloc'd buffer into `out` and frees it; `out` stays as it was when the browser
// refuses the input.
bool browserBase64(const std::string& in, bool decode, std::string& out) {
    int length = 0;
    char* bytes = zombieBase64(in.data(), int(in.size()), decode ? 1 : 0, &length);
    if (!bytes) return false;
    out.assign(bytes, std::size_t(length));
    std::free(bytes);
    return true;
}
} // namespace
#else
#include <glib.h>
#endif

namespace eng {

namespace {
bool isBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
bool isSpace(unsigned char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
} // namespace

bool base64Decode(const std::string& text, std::string& out) {
    // GLib decodes leniently (it skips what it does not know), so check the alphabet and the
    // padding here: a damaged payload must be refused, not decoded into other bytes.
    std::string packed;
    packed.reserve(text.size());
    std::size_t padding = 0;
    for (unsigned char c : text) {
        if (isSpace(c)) continue;
        // Padding may stand only at the end: after a '=' any other letter is refused, so "QQ=="
        // passes and "Q=Q=" does not.
        if (c == '=') {
            ++padding;
        } else if (!isBase64Char(c) || padding > 0) {
            return false;
        }
        packed.push_back(char(c));
    }
    // Whole groups of four with at most two '=': "QUI=" passes, "QUI" and "Q===" do not. Up to
    // here `out` is untouched, so a refusal leaves its old content.
    if (packed.size() % 4 != 0 || padding > 2) return false;
    out.clear();
    if (packed.empty()) return true;
#ifdef __EMSCRIPTEN__
    return browserBase64(packed, true, out);
#else
    // Decoded bytes may include zeros, so the length comes from GLib and not from a terminator.
    gsize length = 0;
    guchar* bytes = g_base64_decode(packed.c_str(), &length);
    out.assign(reinterpret_cast<const char*>(bytes), length);
    g_free(bytes);
    return true;
#endif
}

std::string base64Encode(const std::string& bytes) {
#ifdef __EMSCRIPTEN__
    std::string out;
    // btoa refuses only characters above 255, and each one here is made from a single byte.
    browserBase64(bytes, false, out);
    return out;
#else
    gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(text);
    g_free(text);
    return out;
#endif
}

// When the data is cut short or damaged, `out` keeps the part inflated so far, so only the return
// value tells a whole result from a partial one. Passing the limit empties it.
bool inflateBytes(const std::string& compressed, std::string& out, std::string* error, std::size_t limit) {
    z_stream stream{};
    // 15 + 32: the largest window, and let zlib recognise a zlib or a gzip header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        if (error) *error = "cannot start zlib";
        return false;
    }
    out.clear();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room zlib left unused: with 6384 of 16384 left, 10000 bytes are
        // appended.
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (rc == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended before the stream did
        // Tested after the append, for the last chunk too, so `out` overshoots by at most one
        // chunk before it is dropped. Exactly `limit` bytes are accepted.
        if (out.size() > limit) {
            inflateEnd(&stream);
            out.clear();
            if (error) *error = "compressed data comes out larger than the " + std::to_string(limit) + " bytes expected";
            return false;
        }
    }
    std::string reason = stream.msg ? stream.msg : "zlib error";
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        if (error) {
            *error = rc == Z_BUF_ERROR || rc == Z_OK ? "compressed data is cut short"
                                                     : "compressed data is damaged (" + reason + ")";
        }
        return false;
    }
    return true;
}

// Inflates straight into a string of `count` bytes and stops when it is full, at the stream's end
// or at an error. No error is reported: a short result is the only sign.
std::string inflateHead(const std::string& compressed, std::size_t count) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::string();
    std::string out(count, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(count);
    int rc = Z_OK;
    while (rc == Z_OK && stream.avail_out > 0) rc = inflate(&stream, Z_SYNC_FLUSH);
    // Cuts off the unfilled tail: asked for 16 bytes from a stream that holds 10, avail_out is 6
    // and 10 remain.
    out.resize(count - stream.avail_out);
    inflateEnd(&stream);
    return out;
}

bool zstdDecompress(const std::string& compressed, std::string& out, std::size_t limit, std::string* error) {
    out.clear();
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) {
        if (error) *error = "cannot start zstd";
        return false;
    }
    ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
    char chunk[16384];
    std::size_t rc = 1;  // nonzero: a frame is still open (or none has started)
    std::string why;
    while (in.pos < in.size) {
        ZSTD_outBuffer o{chunk, sizeof chunk, 0};
        // Returns 0 when a frame is fully decoded and flushed. If input remains, the next round
        // starts the following frame, whose output joins the same string.
        rc = ZSTD_decompressStream(stream, &o, &in);
        if (ZSTD_isError(rc)) {
            why = std::string("compressed data is damaged (") + ZSTD_getErrorName(rc) + ")";
            break;
        }
        // Tested before the append, so `out` never grows past the limit.
        if (out.size() + o.pos > limit) {
            why = "compressed data comes out larger than " + std::to_string(limit) + " bytes";
            break;
        }
        out.append(chunk, o.pos);
        // The input is used up but the decoder may still hold output: drain it.
        while (in.pos == in.size && rc != 0 && why.empty()) {
            ZSTD_outBuffer more{chunk, sizeof chunk, 0};
            rc = ZSTD_decompressStream(stream, &more, &in);
            if (ZSTD_isError(rc)) why = std::string("compressed data is damaged (") + ZSTD_getErrorName(rc) + ")";
            else if (more.pos == 0) break;
            else if (out.size() + more.pos > limit) why = "compressed data comes out larger than " + std::to_string(limit) + " bytes";
            else out.append(chunk, more.pos);
        }
        if (!why.empty()) break;
    }
    ZSTD_freeDStream(stream);
    // Empty input never enters the loop, so rc is still its initial 1; otherwise nonzero means the
    // last frame did not finish.
    if (why.empty() && rc != 0) why = compressed.empty() ? "compressed data is empty" : "compressed data is cut short";
    if (!why.empty()) {
        // Every failure after the decoder has started empties `out`, so no partial output is
        // handed back.
        out.clear();
        if (error) *error = why;
        return false;
    }
    return true;
}

} // namespace eng
