#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <optional>

// INI text read and changed with the private-profile rules, in memory (the file helpers are in
// IniFile.h):
// - lines end at LF; blanks (and a CR) around lines, names and values are ignored;
// - "[name]" starts a section (the name runs to the last ']'); a line whose first non-blank is
//   ';' is a comment; "name=value" is a key (a ';' later in the line belongs to the value);
//   a value in matching single or double quotes loses them;
// - section and key names match without regard to ASCII case; the first matching section, and
//   the first matching key inside it, win;
// - any other line (text before the first section, a line without '=', "[" without "]", a key
//   without a name) is kept as it is and never matches.
// Writing replaces the first matching key's line, adds a new key after the last non-blank line
// of its section and a new section at the end; every line is written back with CR LF, untouched
// lines as they were read. Names are the caller's plain ASCII names (no '=', ']' or line breaks).
class IniDocument {
 public:
  static IniDocument Parse(QByteArrayView text);
  QByteArray ToBytes() const;

  // The key's value, or nothing when the section or the key is absent.
  std::optional<QByteArray> Value(QByteArrayView section, QByteArrayView key) const;

  // A key as the reads see it: its section and key names as spelt in the text, and its value.
  struct KeyEntry {
    QByteArray section;
    QByteArray key;
    QByteArray value;
  };
  // Every key a read can reach, in text order: keys of a later duplicate section, and later
  // duplicates of a key inside its section, are left out as the reads never see them.
  QList<KeyEntry> Keys() const;

  // The reads of the configuration transfer; each gives nothing when the key is absent.
  // An integer as IniText::ParseInteger reads it (so an empty or non-numeric value is 0).
  std::optional<std::int32_t> ReadInteger(QByteArrayView section, QByteArrayView key) const;
  // "1"/"0", read as an integer: any value but 0 is true.
  std::optional<bool> ReadBoolean(QByteArrayView section, QByteArrayView key) const;
  // The text cut to its first maxLength - 1 bytes when maxLength is not 0 and the text has
  // maxLength or more bytes (room for a terminator in a field of maxLength bytes).
  std::optional<QByteArray> ReadText(QByteArrayView section, QByteArrayView key,
                                     qsizetype maxLength) const;

  // Unconditional writes. A line break inside a text would end its line, so it is written as a
  // blank.
  void WriteText(QByteArrayView section, QByteArrayView key, QByteArrayView value);
  void WriteInteger(QByteArrayView section, QByteArrayView key, std::int32_t value);
  void WriteBoolean(QByteArrayView section, QByteArrayView key, bool value);

 private:
  struct Line {
    enum class Kind { Blank, Other, Section, Key };
    Kind kind = Kind::Blank;
    QByteArray text;   // the line as it is written back, without its line end
    QByteArray name;   // section or key name
    QByteArray value;  // key value
  };

  static Line ParseLine(QByteArrayView raw);
  static Line KeyLine(QByteArrayView key, QByteArrayView value);
  std::optional<qsizetype> FindSection(QByteArrayView section) const;
  qsizetype SectionEnd(qsizetype header) const;
  std::optional<qsizetype> FindKey(QByteArrayView section, QByteArrayView key) const;

  QList<Line> lines_;
};
