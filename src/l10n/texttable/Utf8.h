#pragma once

#include <string>
#include <string_view>

// UTF-8 as the text tables hold it: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// UTF-16 of a UTF-8 text; an invalid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
