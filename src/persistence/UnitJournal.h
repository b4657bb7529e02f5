#pragma once

#include <QString>
#include <QStringList>

// The journal of changes of one unit: journal.txt in the unit's restore-point folder, one line
// per write, appended and flushed at once, so that a crash loses no line written. When it
// passes kMaxJournalBytes it becomes journal.1.txt (replacing the one before) and a new
// journal starts: a unit's journal never takes more than twice that.
namespace records {

inline constexpr qint64 kMaxJournalBytes = 512 * 1024;

class UnitJournal {
 public:
  explicit UnitJournal(QString unitFolder);
  // False when the line could not be written whole.
  bool Append(const QString& line);
  // The lines of the current journal, oldest first.
  QStringList Lines() const;
  QString Path() const;

 private:
  QString folder_;
};

}  // namespace records
