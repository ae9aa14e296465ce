// libFuzzer target: the format templates of both time types, over any value an archive record
// can hold. The buffer form never writes past the buffer it is given (allocated to its exact
// size, so that AddressSanitizer sees the first byte beyond) and always terminates the text
// inside it; the CString forms give at most 127 characters; and a template that is whole UTF-8
// gives whole UTF-8: no cut, own code or unknown conversion leaves half a character.
#include "fuzz/fuzzcheck.h"
#include "fuzz/hightimerecord.h"
#include "time/hightime.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Whether every lead byte in `text` is followed by as many continuation bytes as it announces.
bool IsWholeUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xF0 && lead < 0xF8 ? 4
                                   : lead >= 0xE0                ? 3
                                   : lead >= 0xC0                ? 2
                                                                 : 0;
        if (length == 0 || length > text.size() - at) {
            return false;
        }
        for (std::size_t next = at + 1; next < at + length; ++next) {
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

void CheckText(std::string_view text, std::string_view format, std::size_t maxLength) {
    Require(text.size() <= maxLength && (!IsWholeUtf8(format) || IsWholeUtf8(text)));
}

template <typename Value>
void CheckFormats(const Value& value, int bufferLength, const std::string& format) {
    if (bufferLength > 0) {
        const auto capacity = static_cast<std::size_t>(bufferLength);
        const auto buffer = std::make_unique<char[]>(capacity);
        std::memset(buffer.get(), 'x', capacity);
        if (value.Format(buffer.get(), bufferLength, format.c_str()) != nullptr) {
            Require(std::memchr(buffer.get(), '\0', capacity) != nullptr);
            CheckText(buffer.get(), format, capacity - 1);
        }
    } else {
        char untouched = 'x';
        Require(value.Format(&untouched, bufferLength, format.c_str()) == nullptr &&
                untouched == 'x');
    }
    CheckText(value.Format(format.c_str()).GetString(), format, 127);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < highTimeRecordSize) {
        return 0;
    }
    FuzzedDataProvider input(data + highTimeRecordSize, size - highTimeRecordSize);
    const bool span = input.ConsumeBool();
    const int bufferLength = input.ConsumeIntegralInRange(-1, 300);
    // Up to the first NUL, as the template is a C string.
    const std::string format = input.ConsumeRemainingBytesAsString().c_str();
    if (span) {
        CheckFormats(ValueFromRecord<CHighTimeSpan>(data, size), bufferLength, format);
    } else {
        CheckFormats(ValueFromRecord<CHighTime>(data, size), bufferLength, format);
    }
    return 0;
}
