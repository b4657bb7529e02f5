#pragma once

// The exports of the language library libLanguages.so ("Languages.dll"), all with C linkage.
// The library holds the same numbered texts once per language: text n of language L has the
// identifier L * (texts per language) + n. Within each language text 0 is its name for the
// language menu (it may hold an '&' mnemonic), text 1 its font character set and text 2 its
// code page, both as decimal text.
//
//   void _MaxLanguages(int8_t* count)   stores the number of languages
//   void _MaxStrings(int32_t* count)    stores the number of texts per language
//   int  _LoadStringW(uint32_t id, char16_t* buffer, int bufferChars)
//        copies at most bufferChars - 1 UTF-16 units of text `id` and a terminating zero;
//        returns the units copied, 0 when the text is missing (or bufferChars < 1)
//   int  _LoadStringA(uint32_t id, char* buffer, int bufferBytes)
//        the same text in its language's code page (text 2); a character the code page cannot
//        carry becomes '?'; copies at most bufferBytes - 1 bytes, never part of a character
//
// A translator must not trust these answers: a library from elsewhere may report any counts.

#include <cstdint>

inline constexpr const char* kLanguagesDesignName = "Languages.dll";
inline constexpr const char* kMaxLanguagesExport = "_MaxLanguages";
inline constexpr const char* kMaxStringsExport = "_MaxStrings";
inline constexpr const char* kLoadStringWExport = "_LoadStringW";
inline constexpr const char* kLoadStringAExport = "_LoadStringA";

extern "C" {
using MaxLanguagesFn = void (*)(std::int8_t*);
using MaxStringsFn = void (*)(std::int32_t*);
using LoadStringWFn = int (*)(std::uint32_t, char16_t*, int);
using LoadStringAFn = int (*)(std::uint32_t, char*, int);
}
