/*
 * Keeps two lists of "name=value" lines, one of text values and one of integer values, and moves
 * them to and from one registry key through a UserRegistry opened for each call. The setters and
 * getters work on the lists alone. LoadData replaces each listed value from the key, or through
 * the missing-value hooks. SaveData, also run by the destructor, writes both lists back in full.
 * Integer values are held as decimal text and parsed with ParseDecimalInt whenever they are read
 * out.
 */
#include "settings/Vevoravurudovod.h"

#include "settings/DecimalText.h"
#include "settings/NameValueLines.h"
#include "settings/UserRegistry.h"

namespace {

constexpr const char* kZero = "0";

// Trimmed of control characters and spaces at both ends.
QString TrimBlanks(const QString& line) {
  qsizetype first = 0;
  qsizetype last = line.size();
  while (first < last && line[first].unicode() <= u' ') ++first;
  while (last > first && line[last - 1].unicode() <= u' ') --last;
  return line.mid(first, last - first);
}

}  // namespace

VEdaZivevuriRava::VEdaZivevuriRava() = default;

VEdaZivevuriRava::~VEdaZivevuriRava() {
  // The result is dropped, since a destructor cannot report it.
  SaveData();
}

bool VEdaZivevuriRava::LoadData() {
  if (KeyName.isEmpty()) return false;
  UserRegistry registry;
  // create is true, so a first run makes the key, and the loop below reports every value as
  // missing.
  if (!registry.OpenKey(KeyName, true)) return false;
  bool result = true;
  for (qsizetype i = 0; i < stringDataList_.size(); ++i) {
    const QString name = NameValueLines::NameOf(stringDataList_[i]);
    if (registry.ValueExists(name)) {
      // ReadString may throw RegistryReadError. The UserRegistry's destructor then closes the key,
      // and the lines already replaced keep their new values.
      NameValueLines::SetValueAt(stringDataList_, i, registry.ReadString(name));
    } else {
      // The fallback starts from the current in-memory value, so a line set before loading acts as
      // its default.
      NameValueLines::SetValueAt(stringDataList_, i, DoMissingStringValue(name));
      result = false;
    }
  }
  for (qsizetype i = 0; i < integerDataList_.size(); ++i) {
    const QString name = NameValueLines::NameOf(integerDataList_[i]);
    if (registry.ValueExists(name)) {
      // Stored back as decimal text, so a stored bit pattern of ffffffff reads as "-1".
      NameValueLines::SetValueAt(integerDataList_, i, QString::number(registry.ReadInteger(name)));
    } else {
      NameValueLines::SetValueAt(integerDataList_, i, QString::number(DoMissingIntegerValue(name)));
      result = false;
    }
  }
  // The close result does not affect LoadData's result, which reports missing values only.
  registry.CloseKey();
  return result;
}

bool VEdaZivevuriRava::SaveData() {
  if (KeyName.isEmpty()) return false;
  UserRegistry registry;
  if (!registry.OpenKey(KeyName, true)) return false;
  for (const QString& line : stringDataList_) {
    registry.WriteString(NameValueLines::NameOf(line), NameValueLines::ValueOf(line));
  }
  // The integer list only ever holds numbers (SetIntData, SetStringList and LoadData see to it).
  for (const QString& line : integerDataList_) {
    registry.WriteInteger(NameValueLines::NameOf(line),
                          ParseDecimalInt(NameValueLines::ValueOf(line)).value_or(0));
  }
  // The key's success now depends on the file being written.
  return registry.CloseKey();
}

void VEdaZivevuriRava::SetStringData(const QString& name, const QString& value) {
  NameValueLines::SetValue(stringDataList_, name, value);
}

void VEdaZivevuriRava::SetIntData(const QString& name, int value) {
  NameValueLines::SetValue(integerDataList_, name, QString::number(value));
}

QString VEdaZivevuriRava::GetStringData(const QString& name) const {
  const qsizetype index = NameValueLines::IndexOfName(stringDataList_, name);
  return index < 0 ? QString() : NameValueLines::ValueOf(stringDataList_[index]);
}

int VEdaZivevuriRava::GetIntData(const QString& name) const {
  const qsizetype index = NameValueLines::IndexOfName(integerDataList_, name);
  if (index < 0) return 0;
  return ParseDecimalInt(NameValueLines::ValueOf(integerDataList_[index])).value_or(0);
}

int VEdaZivevuriRava::GetCount(int kind) const {
  if (kind == kStringValues) return static_cast<int>(stringDataList_.size());
  if (kind == kIntegerValues) return static_cast<int>(integerDataList_.size());
  return 0;
}

void VEdaZivevuriRava::DeleteStringValue(const QString& name, bool alsoInRegistry) {
  DeleteValue(stringDataList_, name, alsoInRegistry);
}

void VEdaZivevuriRava::DeleteIntegerValue(const QString& name, bool alsoInRegistry) {
  DeleteValue(integerDataList_, name, alsoInRegistry);
}

void VEdaZivevuriRava::DeleteValue(QStringList& list, const QString& name, bool alsoInRegistry) {
  const qsizetype index = NameValueLines::IndexOfName(list, name);
  // Only the first line with that name is removed.
  if (index >= 0) list.removeAt(index);
  if (!alsoInRegistry || KeyName.isEmpty()) return;
  UserRegistry registry;
  // create is false, so deleting a value never makes a key that did not exist.
  if (registry.OpenKey(KeyName, false)) registry.DeleteValue(name);
}

void VEdaZivevuriRava::SetStringList(int kind, const QStringList& lines) {
  if (kind != kStringValues && kind != kIntegerValues) return;
  QStringList cleaned;
  for (const QString& line : lines) {
    // Lines without '=' are dropped, since they have no name to look up.
    if (line.contains(NameValueLines::kSeparator)) cleaned.append(TrimBlanks(line));
  }
  if (kind == kIntegerValues) {
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
      // Leading blanks are allowed, and trailing ones are already trimmed, so "Port= 3 " keeps 3.
      // "Port=3x" becomes "Port=0".
      if (!ParseDecimalInt(NameValueLines::ValueOf(cleaned[i]))) {
        NameValueLines::SetValueAt(cleaned, i, QLatin1String(kZero));
      }
    }
    integerDataList_ = cleaned;
  } else {
    stringDataList_ = cleaned;
  }
}

QString VEdaZivevuriRava::DoMissingStringValue(const QString& name) {
  QString value = GetStringData(name);
  // The handler takes the value by reference and may replace the default.
  if (OnMissingStringValue) OnMissingStringValue(this, name, value);
  return value;
}

int VEdaZivevuriRava::DoMissingIntegerValue(const QString& name) {
  int value = GetIntData(name);
  if (OnMissingIntegerValue) OnMissingIntegerValue(this, name, value);
  return value;
}
