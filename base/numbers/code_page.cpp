#include "base/numbers/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace kalvano {

int CodePageForCharset(int charset)
{
    switch (charset) {
    case 238: return 1250;
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 186: return 1257;
    case 222: return 874;
    case 128: return 932;
    case 134: return 936;
    case 136: return 950;
    case 129: return 949;
    case 177: return 1255;
    case 178: return 1256;
    case 163: return 1258;
    case 130: return 1361;
    default: return 1252;  // 0 (western) and every set we do not know
    }
}

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Owns one iconv conversion descriptor.
class Converter {
public:
    explicit Converter(int codePage)
    {
        const std::string name = "CP" + std::to_string(codePage);
        cd_ = iconv_open("UTF-8", name.c_str());
    }
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string decode(std::string_view bytes) const
    {
        std::string out;
        out.reserve(bytes.size() * 2);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char buffer[1024];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (rc != static_cast<size_t>(-1))
                break;
            if (error == E2BIG)
                continue;  // buffer full: flush and go on
            // EILSEQ: a byte the code page does not define; EINVAL: a multibyte sequence cut
            // off at the end. Either way keep what was decoded before it, mark it and go on
            // with the next byte.
            flush(out);
            out.append(kReplacement);
            ++in;
            --inLeft;
        }
        flush(out);
        return out;
    }

private:
    // 1255 and 1258 carry marks as combining bytes after their letter, so the decoder holds
    // the last letter back until it knows no mark follows; this writes it out and returns the
    // decoder to its initial state.
    void flush(std::string& out) const
    {
        char buffer[64];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
    }

    iconv_t cd_;
};

}  // namespace

std::string DecodeCodePage(std::string_view bytes, int codePage)
{
    Converter converter(codePage);
    if (converter.valid())
        return converter.decode(bytes);
    Converter western(1252);
    if (western.valid())
        return western.decode(bytes);
    // No conversion at all on this system: keep ASCII, mark the rest.
    std::string out;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out.push_back(c);
        else
            out.append(kReplacement);
    }
    return out;
}

}  // namespace kalvano
