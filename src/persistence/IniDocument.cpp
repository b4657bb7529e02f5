/*
 * Holds an INI text as its list of lines, each keeping its own text next to its parsed kind, name
 * and value, so that writing it back keeps comments, blank lines and unrecognised lines as they
 * were. Parse splits on line feeds and classifies each line. Reads go through FindSection and
 * FindKey, which look only at the first section of a name and at its first matching key, comparing
 * names with IniText::SameName. Writes replace a key's line, insert one into its section, or
 * append a new section. ToBytes ends every line with CR LF.
 */
#include "persistence/IniDocument.h"

#include <QSet>

#include "persistence/IniText.h"

namespace {

constexpr char kLineFeed = '\n';
constexpr char kLineEnd[] = "\r\n";
constexpr char kCommentStart = ';';
constexpr char kSectionOpen = '[';
constexpr char kSectionClose = ']';
constexpr char kSeparator = '=';
constexpr char kTrue[] = "1";
constexpr char kFalse[] = "0";

}  // namespace

IniDocument::Line IniDocument::ParseLine(QByteArrayView raw) {
  Line line;
  line.text = raw.toByteArray();
  // Only a trailing CR is dropped, so both LF and CR LF input come back out with CR LF.
  if (line.text.endsWith('\r')) line.text.chop(1);
  const QByteArrayView trimmed = IniText::Trimmed(raw);
  // A line that is empty or only whitespace returns before any kind is set.
  if (trimmed.isEmpty()) return line;
  line.kind = Line::Kind::Other;
  if (trimmed.front() == kCommentStart) return line;
  if (trimmed.front() == kSectionOpen) {
    const qsizetype close = trimmed.lastIndexOf(kSectionClose);
    // A line like "[ Main ]" gives the name "Main"; "[]" is a section with an empty name; a line
    // with no closing bracket counts as Other.
    if (close > 0) {
      line.kind = Line::Kind::Section;
      line.name = IniText::Trimmed(trimmed.sliced(1, close - 1)).toByteArray();
    }
    return line;
  }
  const qsizetype separator = trimmed.indexOf(kSeparator);
  if (separator < 0) return line;
  const QByteArrayView name = IniText::Trimmed(trimmed.first(separator));
  // A line like "=5" has no name and stays Other, so no lookup can find it.
  if (name.isEmpty()) return line;
  line.kind = Line::Kind::Key;
  line.name = name.toByteArray();
  // For example, "a = x " gives the name "a" and the value "x", after the value has also passed
  // through IniText::Unquoted.
  line.value = IniText::Unquoted(IniText::Trimmed(trimmed.sliced(separator + 1))).toByteArray();
  return line;
}

IniDocument IniDocument::Parse(QByteArrayView text) {
  IniDocument document;
  qsizetype start = 0;
  // A final line feed adds no empty line, because the loop stops once start reaches the size.
  while (start < text.size()) {
    qsizetype end = text.indexOf(kLineFeed, start);
    if (end < 0) end = text.size();
    document.lines_.append(ParseLine(text.sliced(start, end - start)));
    start = end + 1;
  }
  return document;
}

QByteArray IniDocument::ToBytes() const {
  QByteArray bytes;
  // Every line, the last one included, is followed by CR LF, so an input that lacked a final
  // newline gains one.
  for (const Line& line : lines_) bytes += line.text + kLineEnd;
  return bytes;
}

std::optional<qsizetype> IniDocument::FindSection(QByteArrayView section) const {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    // Only the first section of a name is found; later sections with the same name are never
    // searched.
    if (lines_[i].kind == Line::Kind::Section && IniText::SameName(lines_[i].name, section)) {
      return i;
    }
  }
  return std::nullopt;
}

qsizetype IniDocument::SectionEnd(qsizetype header) const {
  qsizetype end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Line::Kind::Section) ++end;
  return end;
}

std::optional<qsizetype> IniDocument::FindKey(QByteArrayView section, QByteArrayView key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const qsizetype end = SectionEnd(*header);
  for (qsizetype i = *header + 1; i < end; ++i) {
    if (lines_[i].kind == Line::Kind::Key && IniText::SameName(lines_[i].name, key)) return i;
  }
  return std::nullopt;
}

QList<IniDocument::KeyEntry> IniDocument::Keys() const {
  QList<KeyEntry> keys;
  QSet<QByteArray> sectionsSeen;
  QSet<QByteArray> keysSeen;
  const Line* section = nullptr;  // the open section, or none when it shadows an earlier one
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Section) {
      keysSeen.clear();
      // Later sections that repeat a name, and later keys that repeat one in the same section, are
      // skipped, so this list agrees with what FindKey returns.
      const bool first = !sectionsSeen.contains(IniText::FoldedName(line.name));
      sectionsSeen.insert(IniText::FoldedName(line.name));
      section = first ? &line : nullptr;
    } else if (line.kind == Line::Kind::Key && section != nullptr &&
               !keysSeen.contains(IniText::FoldedName(line.name))) {
      keysSeen.insert(IniText::FoldedName(line.name));
      keys.append({section->name, line.name, line.value});
    }
  }
  return keys;
}

std::optional<QByteArray> IniDocument::Value(QByteArrayView section, QByteArrayView key) const {
  const auto index = FindKey(section, key);
  if (!index) return std::nullopt;
  return lines_[*index].value;
}

std::optional<std::int32_t> IniDocument::ReadInteger(QByteArrayView section,
                                                     QByteArrayView key) const {
  const auto value = Value(section, key);
  if (!value) return std::nullopt;
  return IniText::ParseInteger(*value);
}

std::optional<bool> IniDocument::ReadBoolean(QByteArrayView section, QByteArrayView key) const {
  const auto value = ReadInteger(section, key);
  if (!value) return std::nullopt;
  return *value != 0;
}

std::optional<QByteArray> IniDocument::ReadText(QByteArrayView section, QByteArrayView key,
                                                qsizetype maxLength) const {
  auto value = Value(section, key);
  // For example, with maxLength 10 a value of 12 bytes comes back with 9; a maxLength of 0 or less
  // leaves the value whole.
  if (value && maxLength > 0 && value->size() >= maxLength) value->truncate(maxLength - 1);
  return value;
}

IniDocument::Line IniDocument::KeyLine(QByteArrayView key, QByteArrayView value) {
  QByteArray oneLine = value.toByteArray();
  // CR and LF become spaces, so the value stays on one line; passing it through ParseLine trims
  // and unquotes it just as a later read would.
  oneLine.replace('\r', ' ').replace('\n', ' ');
  return ParseLine(key.toByteArray() + kSeparator + oneLine);
}

void IniDocument::WriteText(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
  if (const auto index = FindKey(section, key)) {
    // Replacing the line drops its original spacing and any quotes.
    lines_[*index] = KeyLine(key, value);
    return;
  }
  if (const auto header = FindSection(section)) {
    qsizetype at = SectionEnd(*header);
    while (at > *header + 1 && lines_[at - 1].kind == Line::Kind::Blank) --at;
    lines_.insert(at, KeyLine(key, value));
    return;
  }
  // A missing section is appended at the end of the document, followed by the key.
  lines_.append(ParseLine(kSectionOpen + section.toByteArray() + kSectionClose));
  lines_.append(KeyLine(key, value));
}

void IniDocument::WriteInteger(QByteArrayView section, QByteArrayView key, std::int32_t value) {
  WriteText(section, key, QByteArray::number(value));
}

void IniDocument::WriteBoolean(QByteArrayView section, QByteArrayView key, bool value) {
  WriteText(section, key, value ? kTrue : kFalse);
}
