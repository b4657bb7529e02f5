#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "persistence/FileChooserView.h"
#include "persistence/RestorePointStore.h"
#include "windowkit/WindowServices.h"

namespace records {

class UnitRecords;

// What the restore points flow needs from its window: the wait window and the comparison
// window, which are widgets.
class RestorePointsView {
 public:
  virtual ~RestorePointsView() = default;
  virtual void ShowWait(const WaitWindowText& text) = 0;
  virtual void CloseWait() = 0;
  // Shows the comparison of the file `first` with the connected unit.
  virtual void CompareWithUnit(const QString& first) = 0;
  // Shows the comparison of two files.
  virtual void CompareFiles(const QString& first, const QString& second) = 0;
};

// One row of the units list, as shown.
struct UnitRow {
  QByteArray serial;
  QString serialText;
  QString model;
  QString lastSeen;
  int points = 0;
};

// One row of the points list, as shown.
struct PointRow {
  RestorePoint point;
  QString date;
  QString time;
  QString trigger;  // in the current language
};

// The rules of the restore points window: which units and points to list, and what each
// command does with a point. Every box goes through the services' dialogs.
class RestorePointsFlow {
 public:
  RestorePointsFlow(const WindowServices& services, UnitRecords& records, RestorePointsView& view,
                    QString installFolder);

  QString Caption() const;

  // Reads the units and their points again from disk (after a write made a point).
  void Reload();
  const std::vector<UnitRow>& Units() const { return units_; }
  // The unit listed first on opening: the connected one when it has points, else the first.
  int DefaultUnit() const;
  // Points of unit `unit`, newest first; none for a row that does not exist.
  std::vector<PointRow> Points(int unit) const;

  // The journal of the connected unit since connect, one line per write, tabs as spaces.
  QStringList Journal() const;
  bool CanUndoSinceConnect() const;

  // The point `point` of `unit` (indices as Points lists them) against the connected unit; the
  // tool's "not connected" message without a unit.
  void CompareWithUnit(int unit, int point);
  // Against `other` of the same unit; -1 picks the point made before it (or after the oldest).
  void CompareWithPoint(int unit, int point, int other);
  // Asks where to save a copy (starting in the configuration folder of the point's fuel) and
  // writes it there whole, owner-only; false when cancelled or not written (after a message).
  bool SaveAs(int unit, int point);
  // Writes the point into the connected unit. Another unit's point only when the technician says
  // Yes. A restore point of the unit is made first; when that is refused nothing is written.
  // True when the transfer ran to its end.
  bool WriteToUnit(int unit, int point);
  // After a Yes/No question, writes back the point the last connect made.
  bool UndoSinceConnect();

 private:
  std::optional<RestorePoint> PointAt(int unit, int point, QByteArray* serial) const;
  bool WriteFile(const QString& path, const QByteArray& pointSerial, bool askOtherSerial);
  bool RequireConnected() const;
  void ShowError(const QString& text) const;
  QString Text(int id) const;
  QString SerialText(const QByteArray& serial) const;
  WaitWindowText WaitText(int animation, int captionId, int messageId) const;

  WindowServices services_;
  UnitRecords& records_;
  RestorePointsView& view_;
  QString installFolder_;
  std::vector<UnitRow> units_;
};

// Copies `from` to `to` in one step (a reader sees the old file or the whole new one), readable
// and writable by the owner only. False, leaving `to` as it was, when any step fails.
bool CopyOwnerOnly(const QString& from, const QString& to);

}  // namespace records
