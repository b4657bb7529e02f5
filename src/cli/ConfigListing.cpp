/*
 * Turns parsed INI documents into printable lines. ShowLines walks one document's keys in order.
 * DiffLines matches two documents' keys by case-folded section/key name and lists the mismatches.
 * Both send every value through Shown, which puts the absent or protected note in place of the
 * decoded bytes, so a protected value's text never reaches the output.
 */
#include "cli/ConfigListing.h"

#include <QHash>
#include <algorithm>

#include "persistence/IniText.h"
#include "persistence/ProtectedKeys.h"

namespace configcli {

using persistence::IsProtectedKey;

namespace {

// The key under which two files' entries meet: names folded to ASCII lower case.
QByteArray MatchName(const IniDocument::KeyEntry& entry) {
  // Section and key are joined before folding, so "Main/Speed" and "main/SPEED" meet as one name.
  return IniText::FoldedName(entry.section + '/' + entry.key);
}

QString Path(const IniDocument::KeyEntry& entry) {
  return QString::fromLatin1(entry.section) + QLatin1Char('/') + QString::fromLatin1(entry.key);
}

QString Shown(const IniDocument::KeyEntry* entry, const ValueDecoder& decode) {
  if (entry == nullptr) return QString::fromLatin1(kAbsentNote);
  if (IsProtectedKey(entry->key)) return QString::fromLatin1(kProtectedNote);
  return decode(entry->value);
}

}  // namespace

QStringList ShowLines(const IniDocument& document, const ValueDecoder& decode) {
  QStringList lines;
  for (const IniDocument::KeyEntry& entry : document.Keys()) {
    lines.append(Path(entry) + QStringLiteral(" = ") + Shown(&entry, decode));
  }
  return lines;
}

QStringList DiffLines(const IniDocument& a, const IniDocument& b, const ValueDecoder& decode) {
  const QList<IniDocument::KeyEntry> keysA = a.Keys();
  const QList<IniDocument::KeyEntry> keysB = b.Keys();
  QHash<QByteArray, const IniDocument::KeyEntry*> byNameB;
  // If a name repeats in B, its last entry is kept, because insert replaces the earlier one. The
  // stored pointers stay valid because keysB lives until the return.
  for (const IniDocument::KeyEntry& entry : keysB) byNameB.insert(MatchName(entry), &entry);

  QStringList lines;
  const auto differ = [&](const IniDocument::KeyEntry& named, const IniDocument::KeyEntry* left,
                          const IniDocument::KeyEntry* right) {
    QString rightText = Shown(right, decode);
    // Equal protected values print the same note on both sides, so a difference says so.
    if (left != nullptr && right != nullptr && IsProtectedKey(named.key)) {
      rightText = QStringLiteral("(protected value, differs)");
    }
    lines.append(Path(named) + QStringLiteral(": ") + Shown(left, decode) + QStringLiteral(" | ") +
                 rightText);
  };
  QHash<QByteArray, bool> inA;
  for (const IniDocument::KeyEntry& entry : keysA) {
    const QByteArray name = MatchName(entry);
    inA.insert(name, true);
    const IniDocument::KeyEntry* other = byNameB.value(name, nullptr);
    // Values are compared as raw bytes, before decoding, and the line uses A's spelling of the
    // name.
    if (other == nullptr || other->value != entry.value) differ(entry, &entry, other);
  }
  for (const IniDocument::KeyEntry& entry : keysB) {
    // Keys that only B has come after all of A's, printed as "(absent) | value".
    if (!inA.contains(MatchName(entry))) differ(entry, nullptr, &entry);
  }
  return lines;
}

}  // namespace configcli
