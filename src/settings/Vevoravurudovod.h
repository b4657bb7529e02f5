#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Registry-backed settings: named text values and named integer values held in memory as
// "name=value" lines (the value of an integer as decimal text), loaded from one key of the
// current user's registry (UserRegistry), read and changed by name, and written back in full.
// The program's instance holds "MainPath" (text) and "ComPort", "Language" (integers).
//
// Names are compared without regard to case. Values change in memory only; SaveData (also run
// by the destructor) writes every value, so a change is lost if the program does not end
// normally.
class VEdaZivevuriRava {
 public:
  // Kinds of list for GetCount and SetStringList.
  static constexpr int kStringValues = 1;
  static constexpr int kIntegerValues = 2;

  using MissingStringHandler = std::function<void(VEdaZivevuriRava* sender,
                                                  const QString& valueName, QString& defaultValue)>;
  using MissingIntegerHandler =
      std::function<void(VEdaZivevuriRava* sender, const QString& valueName, int& defaultValue)>;

  VEdaZivevuriRava();
  ~VEdaZivevuriRava();  // SaveData
  VEdaZivevuriRava(const VEdaZivevuriRava&) = delete;
  VEdaZivevuriRava& operator=(const VEdaZivevuriRava&) = delete;

  // Path of the key below the current user's root, e.g. "\Software\GasEcuService".
  QString KeyName;
  // Start-up flag of the program's instance (1 from its description, 0 after a fatal problem).
  int Tag = 0;
  // Asked for a value the registry does not hold; may change the default it is given.
  MissingStringHandler OnMissingStringValue;
  MissingIntegerHandler OnMissingIntegerValue;

  const QStringList& StringDataList() const { return stringDataList_; }
  const QStringList& IntegerDataList() const { return integerDataList_; }

  // Reads every listed value from the key, creating the key when it does not exist. A value
  // the key lacks takes the result of DoMissing...Value (its current value unless a handler
  // changes it) and makes the result false. False without touching the values when KeyName
  // is empty or refused or the key cannot be opened or created. A value stored with the other
  // type raises RegistryReadError; the values read before it keep their new values.
  bool LoadData();
  // Writes every listed value with its type, creating the key when needed. False when KeyName
  // is empty or refused, or the key cannot be opened or the file written.
  bool SaveData();

  void SetStringData(const QString& name, const QString& value);
  void SetIntData(const QString& name, int value);
  // Empty when the name is not listed.
  QString GetStringData(const QString& name) const;
  // 0 when the name is not listed or its value is not a number.
  int GetIntData(const QString& name) const;
  // Lines of that kind of list; 0 for an unknown kind.
  int GetCount(int kind) const;

  // Removes the name's line and, when asked and KeyName is set, the value from an existing key.
  void DeleteStringValue(const QString& name, bool alsoInRegistry);
  void DeleteIntegerValue(const QString& name, bool alsoInRegistry);

  // Replaces the list of that kind with the given lines, cleaned: a line holding '=' is trimmed
  // of blanks at both ends, any other line is dropped; in the integer list a value that is not
  // a 32-bit decimal number becomes "0". An unknown kind changes nothing.
  void SetStringList(int kind, const QStringList& lines);

  QString DoMissingStringValue(const QString& name);
  int DoMissingIntegerValue(const QString& name);

 private:
  void DeleteValue(QStringList& list, const QString& name, bool alsoInRegistry);

  QStringList stringDataList_;
  QStringList integerDataList_;
};
