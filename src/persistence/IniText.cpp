/*
 * Byte-level pieces of the INI rules: blank trimming, quote stripping, ASCII case-blind name
 * matching and folding, wrapping integer reading, and a check that a whole text holds only lines
 * the rules can read.
 */
#include "persistence/IniText.h"

namespace IniText {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView Trimmed(QByteArrayView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

QByteArrayView Unquoted(QByteArrayView text) {
  // A lone quote character is returned as it is, not read as an empty quoted value.
  if (text.size() < 2) return text;
  const char first = text.front();
  // Both ends must carry the same quote, so 'a" keeps both of its quotes.
  if ((first == '"' || first == '\'') && text.back() == first) {
    return text.sliced(1, text.size() - 2);
  }
  return text;
}

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

bool SameName(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

QByteArray FoldedName(QByteArrayView name) {
  QByteArray folded(name.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < name.size(); ++i) folded[i] = LowerAscii(name[i]);
  return folded;
}

std::int32_t ParseInteger(QByteArrayView text) {
  qsizetype at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  // Unsigned arithmetic wraps by definition; the cast back keeps the low 32 bits.
  std::uint32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10U + static_cast<std::uint32_t>(text[at] - '0');
  }
  // Negation wraps too: "-2147483648" reads 2147483648, 0U minus that is still 2147483648, and the
  // cast gives -2147483648.
  if (negative) value = 0U - value;
  return static_cast<std::int32_t>(value);
}

bool IsWholeText(QByteArrayView text, QByteArrayView skipLine) {
  // The final LF also means indexOf below always finds one, so end is never -1.
  if (text.isEmpty() || !text.endsWith('\n')) return false;
  bool first = true;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype end = text.indexOf('\n', start);
    const QByteArrayView line = Trimmed(text.sliced(start, end - start));
    start = end + 1;
    const bool skipped = first && !skipLine.isEmpty() && line == skipLine;
    first = false;
    if (skipped || line.isEmpty() || line.startsWith(';')) continue;
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    }
    // A section line needs a ']' anywhere after its '['. Any other line needs an '=' past its
    // first byte, so "=1" and "abc" both fail.
    if (line.startsWith('[') ? !line.contains(']') : line.indexOf('=') < 1) return false;
  }
  return true;
}

}  // namespace IniText
