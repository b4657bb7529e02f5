#pragma once

#include <QDialog>
#include <QSize>
#include <optional>

#include "records/RestorePointsFlow.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WaitWindowView.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace records {

// The restore points of every unit the tool has met: the units, the points of the one chosen,
// and the changes made to the connected unit since connect. A point is compared, saved as a
// configuration file or written back; the rules are RestorePointsFlow's. Shown modally.
class TFormRestorePoints final : public QDialog, private RestorePointsView {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};

  TFormRestorePoints(QWidget* owner, const WindowServices& services, UnitRecords& records,
                     const QString& installFolder);
  ~TFormRestorePoints() override;

  QTreeWidget* ListUnits;
  QTreeWidget* ListPoints;
  QListWidget* ListJournal;
  QLabel* LabelUnits;
  QLabel* LabelPoints;
  QLabel* LabelJournal;
  QPushButton* ButtonCompareUnit;
  QPushButton* ButtonComparePoint;
  QPushButton* ButtonSaveFile;
  QPushButton* ButtonWriteUnit;
  QPushButton* ButtonUndo;
  QPushButton* ButtonClose;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FillUnits(int select);
  void FillPoints();
  void FillJournal();
  void EnableCommands();
  int Unit() const;
  int Point() const;
  // The other point selected beside the current one, -1 when none.
  int OtherPoint() const;
  void CompareUnitClick();
  void ComparePointClick();
  void SaveFileClick();
  void WriteUnitClick();
  void UndoClick();
  void AfterWrite();

  void ShowWait(const WaitWindowText& text) override;
  void CloseWait() override;
  void CompareWithUnit(const QString& first) override;
  void CompareFiles(const QString& first, const QString& second) override;

  WindowServices services_;
  RestorePointsFlow flow_;
  ControlTexts texts_;
  WaitWindowView wait_;
  std::optional<BusyCursorGuard> waitCursor_;  // while a wait window is shown
};

}  // namespace records
