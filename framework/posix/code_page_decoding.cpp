/*
 * Turns bytes of a numbered code page into UTF-32 through iconv. DecodeCodePage takes the page's
 * shared descriptor from Converter, resets it, then converts piece by piece through a small
 * buffer. Since descriptors outlive a call, whatever state one text leaves behind must be cleared
 * before the next. Undecodable bytes do not end the decoding.
 */
#include "framework/native/code_page_decoding.h"

#include <iconv.h>

#include <cerrno>

#include <map>
#include <string>

namespace {

// One converter per code page for the life of the program; (iconv_t)-1 when
// iconv does not know it.
struct Converters {
    std::map<int, iconv_t> byCodePage;
    ~Converters()
    {
        for (auto& entry : byCodePage) {
            if (entry.second != iconv_t(-1)) {
                iconv_close(entry.second);
            }
        }
    }
};

// A failed open is stored too, so an unknown page costs one iconv_open and not one per call.
iconv_t Converter(int codePage)
{
    static Converters converters;
    auto found = converters.byCodePage.find(codePage);
    if (found != converters.byCodePage.end()) {
        return found->second;
    }
    // Page 1252 becomes "CP1252".
    std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    converters.byCodePage[codePage] = cd;
    return cd;
}

}  // namespace

std::u32string DecodeCodePage(int codePage, const char* bytes, size_t count)
{
    std::u32string result;
    iconv_t cd = Converter(codePage);
    if (cd == iconv_t(-1)) {
        // Without a converter the bytes are taken as Latin-1.
        for (size_t i = 0; i < count; ++i) {
            // The step through uint8_t matters where char is signed: byte 0xE9 must give U+00E9,
            // not 0xFFFFFFE9.
            result.push_back(char32_t(uint8_t(bytes[i])));
        }
        return result;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = count;
    while (inLeft > 0) {
        unsigned char out[64];
        char* outPtr = reinterpret_cast<char*>(out);
        // Room for 16 code points. When it fills up, iconv reports E2BIG with in and inLeft
        // already advanced, and the loop simply goes on.
        size_t outLeft = sizeof out;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        size_t produced = sizeof out - outLeft;
        // Copied before the error check, because iconv may have converted good characters ahead of
        // a bad one.
        for (size_t i = 0; i + 3 < produced; i += 4) {
            result.push_back(char32_t(out[i] | (out[i + 1] << 8) | (out[i + 2] << 16) | (uint32_t(out[i + 3]) << 24)));
        }
        if (rc == size_t(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence: skip one byte.
            result.push_back(U'\uFFFD');
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return result;
}
