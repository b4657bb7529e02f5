/*
 * Gives a registry-style key and value interface on top of QSettings INI files. Writes go to the
 * user's file, and read-only defaults files open on the same group answer for the values that file
 * lacks. OpenKey turns a backslash key path into a group, opens the user's file and each usable
 * defaults file, and, when asked, creates the key by writing a marker entry. The value operations
 * need that open key until CloseKey syncs and drops the files. Values keep their type as a text
 * prefix, and names are escaped and matched without regard to case. A process-wide table keeps
 * refusing file versions that QSettings once reported damaged.
 */
#include "settings/UserRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "settings/RegistryReadError.h"

namespace {

constexpr char16_t kKeySeparator = u'\\';
constexpr const char* kSettingsFolder = "/ecuservice";
constexpr const char* kSettingsFileName = "/registry.ini";
// Below an installation prefix; the prefix /usr keeps its configuration in /etc.
constexpr const char* kPrefixConfigFolder = "etc/xdg";
constexpr const char* kSystemPrefix = "usr";
constexpr const char* kKeyMarker = "%key";
constexpr const char* kUnnamedValue = "%40";
constexpr QLatin1String kIntegerPrefix("dword:");
constexpr QLatin1String kStringPrefix("sz:");
constexpr QLatin1String kHexDigits("0123456789abcdefABCDEF");
constexpr int kIntegerDigits = 8;
constexpr int kHexBase = 16;

bool IsAcceptableLevel(const QString& level) {
  if (level == u"." || level == u".." || level.size() > UserRegistry::kMaxKeyLevelLength) {
    return false;
  }
  for (const QChar c : level) {
    // 0x7F (DEL) is a control character above ' ', so it is tested apart.
    if (c == u'/' || c.unicode() < u' ' || c.unicode() == 0x7F) return false;
  }
  return true;
}

QString StoredValueName(const QString& name) {
  // Every '%' in a real name is written as %25, so neither "%40" nor the key marker "%key" can
  // come from a real name. For example, the name "%40" is stored as "%2540".
  if (name.isEmpty()) return QString::fromLatin1(kUnnamedValue);
  QString stored;
  stored.reserve(name.size());
  for (const QChar c : name) {
    if (c == u'%') {
      stored += u"%25";
    } else if (c == u'/') {
      stored += u"%2F";
    } else if (c == u'\\') {
      stored += u"%5C";
    } else {
      stored += c;
    }
  }
  return stored;
}

QString StoredString(const QString& value) {
  // Only an ambiguous text gets the prefix: "dword:1" is stored as "sz:dword:1" and "sz:x" as
  // "sz:sz:x". ReadString strips exactly one "sz:".
  const bool ambiguous = value.startsWith(kIntegerPrefix) || value.startsWith(kStringPrefix);
  return ambiguous ? kStringPrefix + value : value;
}

QString StoredInteger(qint32 value) {
  // The cast to unsigned gives the two's-complement bit pattern, so a negative number also takes
  // exactly eight zero-padded digits.
  return kIntegerPrefix + QStringLiteral("%1").arg(static_cast<quint32>(value), kIntegerDigits,
                                                   kHexBase, QChar(u'0'));
}

// QSettings reports a damaged file only to the first reader of that version of it; later readers
// share the parsed copy that QSettings keeps in memory and would write it over the file. So a
// damaged version is remembered, by the size and time by which QSettings itself tells versions
// apart, until the file changes.
struct FileVersion {
  qint64 size;
  QDateTime modified;
};

QHash<QString, FileVersion>& DamagedFiles() {
  static QHash<QString, FileVersion> files;
  return files;
}

QSettings::Status StatusOf(const QSettings& settings) {
  const QFileInfo file(settings.fileName());
  const FileVersion version{file.size(), file.lastModified()};
  auto& damaged = DamagedFiles();
  // Only the first reader of a damaged version sees FormatError, so that version's size and time
  // are recorded here.
  if (settings.status() == QSettings::FormatError) {
    damaged.insert(settings.fileName(), version);
    return QSettings::FormatError;
  }
  const auto known = damaged.find(settings.fileName());
  if (known != damaged.end()) {
    // The same size and time mean the same damaged version. It is refused even though this
    // QSettings reports NoError from the shared parsed copy.
    if (known->size == version.size && known->modified == version.modified) {
      return QSettings::FormatError;
    }
    // The file has changed since it was damaged, so the fresh status is trusted again.
    damaged.erase(known);
  }
  return settings.status();
}

// The stored name of an existing value of `settings` matching `name`, or empty.
QString ExistingNameIn(const QSettings& settings, const QString& stored) {
  for (const QString& key : settings.childKeys()) {
    // Returning the existing spelling lets writes reuse it instead of adding a second entry that
    // differs only in case.
    if (key.compare(stored, Qt::CaseInsensitive) == 0) return key;
  }
  return {};
}

bool GroupHoldsAnything(const QSettings& settings) {
  return !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
}

// The configuration folder of the installation this program belongs to (its bin/'s parent).
QString InstallationConfigFolder() {
  // applicationDirPath needs an application object, so without one there is no installation folder
  // to add.
  if (QCoreApplication::instance() == nullptr) return {};
  QDir prefix(QCoreApplication::applicationDirPath());
  if (!prefix.cdUp()) return {};
  // For example, /usr/bin/tool gives "/", hence /etc/xdg, while /opt/x/bin/tool gives
  // /opt/x/etc/xdg.
  if (prefix.dirName() == QLatin1String(kSystemPrefix)) prefix.cdUp();
  return prefix.filePath(QLatin1String(kPrefixConfigFolder));
}

}  // namespace

QString UserRegistry::FilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QLatin1String(kSettingsFolder) + QLatin1String(kSettingsFileName);
}

QStringList UserRegistry::DefaultsFilePaths() {
  QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  folders.removeFirst();  // the user's own
  const QString installation = InstallationConfigFolder();
  if (!installation.isEmpty()) folders << installation;
  QStringList files;
  for (const QString& folder : folders) {
    const QString file =
        QDir::cleanPath(folder + QLatin1String(kSettingsFolder) + QLatin1String(kSettingsFileName));
    if (!files.contains(file)) files << file;
  }
  return files;
}

QString UserRegistry::FileProblem() {
  // A file that does not exist yet reports NoError and so gives an empty problem.
  switch (StatusOf(QSettings(FilePath(), QSettings::IniFormat))) {
    case QSettings::NoError:
      return {};
    case QSettings::AccessError:
      return QStringLiteral("cannot be read");
    case QSettings::FormatError:
      break;
  }
  // FormatError breaks out of the switch to reach this line.
  return QStringLiteral("is damaged (not in INI format)");
}

std::optional<QString> UserRegistry::GroupOf(const QString& keyPath) {
  // For example, "\Software\\GasEcuService\" gives the levels Software and GasEcuService, hence
  // "Software/GasEcuService". A path of only backslashes leaves no level.
  const QStringList levels = keyPath.split(kKeySeparator, Qt::SkipEmptyParts);
  if (levels.isEmpty()) return std::nullopt;
  for (const QString& level : levels) {
    if (!IsAcceptableLevel(level)) return std::nullopt;
  }
  return levels.join(u'/');
}

UserRegistry::UserRegistry() = default;

UserRegistry::~UserRegistry() {
  CloseKey();
}

bool UserRegistry::OpenKey(const QString& keyPath, bool create) {
  // Closing first flushes any key this object already had open before it is reused.
  CloseKey();
  const auto group = GroupOf(keyPath);
  if (!group) return false;
  auto settings = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
  // An unreadable or damaged user file is refused before any group is entered, so it is never
  // synced over.
  if (StatusOf(*settings) != QSettings::NoError) return false;
  settings->beginGroup(*group);
  settings_ = std::move(settings);
  keyPath_ = keyPath;
  for (const QString& file : DefaultsFilePaths()) {
    // A missing defaults file is passed over before QSettings is asked to open it.
    if (!QFileInfo(file).isFile()) continue;
    auto defaults = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (StatusOf(*defaults) != QSettings::NoError) continue;
    defaults->beginGroup(*group);
    defaults_.push_back(std::move(defaults));
  }
  // A key that only a defaults file holds also counts as existing.
  if (KeyExists()) return true;
  if (create) {
    // The marker is synced by CloseKey. Reopening without create then succeeds only if the key now
    // reads as existing.
    settings_->setValue(QLatin1String(kKeyMarker), QString());
    if (CloseKey() && OpenKey(keyPath, false)) return true;
  }
  // Leaves the object with no open key, so value operations must not follow a failed OpenKey.
  settings_.reset();
  return false;
}

bool UserRegistry::KeyExists() const {
  if (GroupHoldsAnything(*settings_)) return true;
  for (const auto& defaults : defaults_) {
    if (GroupHoldsAnything(*defaults)) return true;
  }
  return false;
}

const QSettings* UserRegistry::HolderOf(const QString& name, QString* stored) const {
  const QString storedName = StoredValueName(name);
  *stored = ExistingNameIn(*settings_, storedName);
  // The user's file is searched first, so its values win over every default.
  if (!stored->isEmpty()) return settings_.get();
  for (const auto& defaults : defaults_) {
    *stored = ExistingNameIn(*defaults, storedName);
    if (!stored->isEmpty()) return defaults.get();
  }
  *stored = storedName;
  return nullptr;
}

bool UserRegistry::ValueExists(const QString& name) const {
  QString stored;
  return HolderOf(name, &stored) != nullptr;
}

void UserRegistry::ThrowWrongType(const QString& name, const char* expected) const {
  throw RegistryReadError(QStringLiteral("The value '%1' of the registry key '%2' is not %3.")
                              .arg(name, keyPath_, QLatin1String(expected))
                              .toStdString());
}

QVariant UserRegistry::StoredValue(const QString& name) const {
  QString stored;
  const QSettings* holder = HolderOf(name, &stored);
  return holder == nullptr ? QVariant() : holder->value(stored);
}

QString UserRegistry::ReadString(const QString& name) const {
  const QVariant stored = StoredValue(name);
  // A missing value (an invalid QVariant) or one QSettings parsed as something other than plain
  // text, such as a list, is refused here.
  if (stored.typeId() != QMetaType::QString) ThrowWrongType(name, "a string");
  const QString text = stored.toString();
  if (text.startsWith(kIntegerPrefix)) ThrowWrongType(name, "a string");
  // For example, "sz:dword:1" reads as "dword:1".
  return text.startsWith(kStringPrefix) ? text.mid(kStringPrefix.size()) : text;
}

qint32 UserRegistry::ReadInteger(const QString& name) const {
  const QVariant stored = StoredValue(name);
  const QString text = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
  const QString digits = text.mid(kIntegerPrefix.size());
  // For example, "dword:0000000c" has the digits "0000000c", which read as 12. "dword:c" fails the
  // length test.
  bool ok = text.startsWith(kIntegerPrefix) && digits.size() == kIntegerDigits;
  for (const QChar c : digits) ok = ok && kHexDigits.contains(c);
  if (!ok) ThrowWrongType(name, "a 32-bit integer");
  // Eight hex digits always fit quint32. The cast back turns "ffffffff" into -1.
  return static_cast<qint32>(digits.toUInt(nullptr, kHexBase));
}

QString UserRegistry::UserStoredNameOf(const QString& name) const {
  const QString stored = StoredValueName(name);
  const QString existing = ExistingNameIn(*settings_, stored);
  // Only the user's file is consulted, because writes and deletions never reach the defaults
  // files.
  return existing.isEmpty() ? stored : existing;
}

void UserRegistry::WriteString(const QString& name, const QString& value) {
  settings_->setValue(UserStoredNameOf(name), StoredString(value));
}

void UserRegistry::WriteInteger(const QString& name, qint32 value) {
  settings_->setValue(UserStoredNameOf(name), StoredInteger(value));
}

bool UserRegistry::DeleteValue(const QString& name) {
  const QString stored = UserStoredNameOf(name);
  // Only the user's entry is removed, so a default under the same name reads again afterwards.
  if (!settings_->contains(stored)) return false;
  settings_->remove(stored);
  return true;
}

bool UserRegistry::CloseKey() {
  defaults_.clear();
  if (!settings_) return true;
  settings_->sync();
  // The status after sync tells whether the file was actually written.
  const bool written = settings_->status() == QSettings::NoError;
  settings_.reset();
  return written;
}
