#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QSettings;
class QVariant;

// The current user's registry (HKEY_CURRENT_USER of the design), kept in one file in QSettings
// INI format: <user configuration folder>/ecuservice/registry.ini.
//
// System-wide defaults. As XDG has it, a value the user's file lacks is read from the same file
// name in the system configuration folders (XDG_CONFIG_DIRS, /etc/xdg when unset), then from the
// installation's own (<prefix>/etc/xdg; /etc/xdg for the prefix /usr). A package puts the first
// run's settings there, so every user starts without an installer step, and the user's own values
// win. Those files are only read: writes and deletions reach the user's file alone, so a deleted
// value that has a default reads as the default again. A defaults file that cannot be read is
// passed over.
//
// Keys. A key path such as "\Software\GasEcuService" is the group "Software/GasEcuService":
// backslashes separate the levels and empty levels are dropped. A path is refused when no level
// is left, or a level is "." or "..", holds '/' or a control character, or is longer than 255
// characters (the registry's own limit), so that no name can reach outside its own group. A key
// exists when its group holds anything. Creating a key writes the entry "%key" into its group,
// a name no value can be stored under (see below), so that a key created empty exists as an
// empty registry key does.
//
// Value names are matched without regard to case. They are stored with '%', '/' and '\' written
// as %25, %2F and %5C ('/' would open a group), and the unnamed value as "%40".
//
// Values keep their registry types in their stored text:
//   32-bit integer  "dword:" and eight hex digits of its bit pattern, as a .reg export writes
//                   it: 12 -> "dword:0000000c", -1 -> "dword:ffffffff"
//   string          the text itself; a text that begins with "dword:" or "sz:" is stored as
//                   "sz:" followed by the text
// Reading a value as the other type, or a value stored in any other form (a list or another
// QSettings type, "dword:" without exactly eight hex digits), raises RegistryReadError.
//
// As the design's registry accessor, an object is opened on one key, used and closed; changes
// reach the file at CloseKey (or destruction). Creating a key is written at once. A settings file
// that is not in INI format is neither read nor written over: OpenKey fails until it is mended.
// User-interface thread only.
class UserRegistry {
 public:
  static constexpr int kMaxKeyLevelLength = 255;

  // The settings file; its folder follows XDG_CONFIG_HOME.
  static QString FilePath();
  // The defaults files, in the order they are read (those that exist or not).
  static QStringList DefaultsFilePaths();
  // Why the settings file cannot be used (it cannot be read, or is not in INI format), or empty
  // when it can or does not exist yet. A damaged file is never written over.
  static QString FileProblem();
  // The group of a key path, or nothing when the path is refused.
  static std::optional<QString> GroupOf(const QString& keyPath);

  UserRegistry();
  ~UserRegistry();
  UserRegistry(const UserRegistry&) = delete;
  UserRegistry& operator=(const UserRegistry&) = delete;

  // False when the path is refused, the file cannot be read, or the key does not exist and is
  // not to be created or cannot be written.
  bool OpenKey(const QString& keyPath, bool create);

  // The operations below need an open key.
  bool ValueExists(const QString& name) const;
  QString ReadString(const QString& name) const;  // RegistryReadError when not a string
  qint32 ReadInteger(const QString& name) const;  // RegistryReadError when not an integer
  void WriteString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, qint32 value);
  // False when there was no such value.
  bool DeleteValue(const QString& name);

  // Writes the changes and closes the key; false when the file could not be written.
  bool CloseKey();

 private:
  // The file holding `name` (the user's first, then the defaults) and its stored name there, or
  // nullptr and the name to store it under in the user's file.
  const QSettings* HolderOf(const QString& name, QString* stored) const;
  QVariant StoredValue(const QString& name) const;  // invalid when no file holds it
  // The stored name of `name` in the user's file: the existing spelling, or the one to store.
  QString UserStoredNameOf(const QString& name) const;
  bool KeyExists() const;
  [[noreturn]] void ThrowWrongType(const QString& name, const char* expected) const;

  std::unique_ptr<QSettings> settings_;
  std::vector<std::unique_ptr<QSettings>> defaults_;  // open on the same group, read only
  QString keyPath_;
};
