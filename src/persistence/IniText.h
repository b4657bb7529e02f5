#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// The private-profile rules for pieces of INI text, which is kept as bytes (names are ASCII; a
// value's bytes are passed through as the file holds them).
namespace IniText {

// Blank: space, tab, vertical tab, form feed and CR.
bool IsBlank(char c);

// `text` without its leading and trailing blanks.
QByteArrayView Trimmed(QByteArrayView text);

// `text` without the matching single or double quotes around it, if it has them.
QByteArrayView Unquoted(QByteArrayView text);

// Section and key names match without regard to ASCII case.
bool SameName(QByteArrayView a, QByteArrayView b);
// The name in ASCII lower case: names that match fold to the same bytes.
QByteArray FoldedName(QByteArrayView name);

// An integer read like the private-profile functions read one: leading blanks, an optional sign,
// then decimal digits up to the first other byte ("12abc" is 12; "abc" is 0), wrapped to 32 bits
// ("4294967297" is 1, "2147483648" is -2147483648).
std::int32_t ParseInteger(QByteArrayView text);

// True when every line of `text` is one the rules give a meaning to (blank, comment, section or
// key) and the text ends at a line end: what a configuration cut short or descrambled with the
// wrong pass phrase fails. A text cut exactly at a line end cannot be told apart. A first line
// `skipLine` (the opened-container token) is allowed too.
bool IsWholeText(QByteArrayView text, QByteArrayView skipLine = {});

}  // namespace IniText
