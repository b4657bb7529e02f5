/*
 * Parse checks the whole text first (size, final LF, header, number of lines), then each line by
 * fixed columns in ParseLine, then names across lines in FirstClash; Write builds the same layout.
 * Inner steps put their reason in `error`, and Parse rewrites it with the line number.
 */
#include "UpdateManifest.h"

#include <QSet>

#include "InstallPath.h"

namespace UpdateManifest {

namespace {

constexpr char kExecutableFlag = 'x';
constexpr char kPlainFlag = '-';
// Fixed columns: 64 digits at 0 ... 63, a space at 64, the flag at 65, a space at 66 and the name
// from 67 on.
constexpr qsizetype kDigitCount = 2 * kDigestSize;
constexpr qsizetype kFlagAt = kDigitCount + 1;
constexpr qsizetype kNameAt = kFlagAt + 2;

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The entry of one line (without its LF), or nothing with the reason in `error`. A name that is
// refused is not repeated in the reason: it may hold control characters.
std::optional<Entry> ParseLine(const QByteArray& line, QString* error) {
  // Requiring more than kNameAt bytes keeps the indexed columns in range and the name non-empty.
  const bool shaped = line.size() > kNameAt && line[kDigitCount] == ' ' && line[kFlagAt + 1] == ' ';
  const char flag = shaped ? line[kFlagAt] : '\0';
  if (!shaped || (flag != kExecutableFlag && flag != kPlainFlag)) {
    *error = QStringLiteral("a line is not '<sha-256> <x|-> <name>'");
    return std::nullopt;
  }
  const QByteArray digits = line.first(kDigitCount);
  for (const char c : digits) {
    if (!IsLowerHex(c)) {
      *error = QStringLiteral("a digest is not 64 lowercase hexadecimal digits");
      return std::nullopt;
    }
  }
  const QByteArray rawName = line.sliced(kNameAt);
  const QString name = QString::fromUtf8(rawName);
  // Re-encoding must give back the same bytes; invalid UTF-8 turns into replacement characters and
  // so fails this test.
  if (name.toUtf8() != rawName || !InstallPath::IsSafeRelativeName(name)) {
    *error = QStringLiteral("a name is absolute, leaves its folder or holds a forbidden character");
    return std::nullopt;
  }
  // The 64 checked digits decode to exactly kDigestSize bytes.
  return Entry{name, QByteArray::fromHex(digits), flag == kExecutableFlag};
}

// The first listed name that repeats a name or lies inside another one, or empty.
QString FirstClash(const std::vector<Entry>& entries) {
  QSet<QString> names;
  for (const Entry& entry : entries) {
    if (names.contains(entry.name)) return entry.name;
    names.insert(entry.name);
  }
  for (const Entry& entry : entries) {
    // Tries every prefix ending before a '/', so "a/b/c" checks "a" and "a/b"; a listed "a" would
    // have to be both a file and a folder.
    for (qsizetype slash = entry.name.indexOf(u'/'); slash >= 0;
         slash = entry.name.indexOf(u'/', slash + 1)) {
      if (names.contains(entry.name.first(slash))) return entry.name;
    }
  }
  return {};
}

}  // namespace

std::optional<std::vector<Entry>> Parse(const QByteArray& text, QString* error) {
  // The size limit is checked before any splitting, so it caps the work done on the text.
  if (text.size() > kMaxSize) {
    *error = QStringLiteral("the manifest is larger than %1 bytes").arg(kMaxSize);
    return std::nullopt;
  }
  if (!text.endsWith('\n')) {
    *error = QStringLiteral("the manifest does not end with a line end");
    return std::nullopt;
  }
  // Dropping the final LF keeps split from giving a trailing empty line; any other empty line
  // fails ParseLine.
  QList<QByteArray> lines = text.chopped(1).split('\n');
  if (lines.takeFirst() != kHeader) {
    *error = QStringLiteral("the manifest does not start with '%1'").arg(QLatin1String(kHeader));
    return std::nullopt;
  }
  if (lines.isEmpty() || lines.size() > kMaxEntries) {
    *error = QStringLiteral("the manifest lists no files or more than %1").arg(kMaxEntries);
    return std::nullopt;
  }
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    auto entry = ParseLine(lines[i], error);
    if (!entry) {
      *error = QStringLiteral("manifest line %1: %2").arg(i + 2).arg(*error);
      return std::nullopt;
    }
    entries.push_back(std::move(*entry));
  }
  const QString clash = FirstClash(entries);
  if (!clash.isEmpty()) {
    *error =
        QStringLiteral("the name '%1' is listed twice or inside another listed name").arg(clash);
    return std::nullopt;
  }
  return entries;
}

QByteArray Write(const std::vector<Entry>& entries) {
  QByteArray text = QByteArray(kHeader) + '\n';
  for (const Entry& entry : entries) {
    text += entry.sha256.toHex() + ' ' + (entry.executable ? kExecutableFlag : kPlainFlag) + ' ' +
            entry.name.toUtf8() + '\n';
  }
  return text;
}

}  // namespace UpdateManifest
