#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between Unicode and a Windows code page, done by the C library's iconv under the
// name "CP<n>" (CP1252, CP1251, CP932 ...). These stand in for the system's ANSI conversions.

// True when iconv converts between Unicode and that code page in both directions.
bool IsValidCodePage(int codePage);

// The text in the code page. A character the code page cannot carry becomes '?', as a window
// control would show it. Conversion stops before the first character whose bytes would pass
// maxBytes, so a multi-byte character is never cut. Empty when the code page is not valid.
std::string Utf16ToCodePage(int codePage, std::u16string_view text, std::size_t maxBytes);

// Unicode of bytes in the code page; a byte sequence the code page does not define becomes '?'.
// Empty when the code page is not valid.
std::u16string CodePageToUtf16(int codePage, std::string_view bytes);
