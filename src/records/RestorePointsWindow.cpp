/*
 * The restore points dialog stacks the units, points and journal lists above the point buttons and
 * hands every command to its RestorePointsFlow with the current unit and point rows, while serving
 * as that flow's RestorePointsView for wait windows and comparisons. Filling runs downward:
 * FillUnits picks a unit and calls FillPoints, which makes the top point current and calls
 * EnableCommands; FillJournal enables too. A list row's index is passed to the flow as its index
 * in Units or Points, so the lists are never sorted. After a write or undo, AfterWrite reloads the
 * flow and refills on the same unit, found by serial.
 */
#include "records/RestorePointsWindow.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <array>
#include <utility>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/comparison/ComparisonCommand.h"
#include "windowkit/CommandButton.h"
#include "windowkit/WindowPlacement.h"

namespace records {

namespace {

// Margin as a share of the design width: 808 * 2 / 100 = 16 pixels, integer division.
constexpr int kMarginPercent = 2;
// Each unit row keeps its raw serial under this role on column 0, so AfterWrite can find the same
// unit again after Reload may have added or moved rows.
constexpr int kSerialRole = Qt::UserRole;

// A flat, read-only list that selects whole rows; with sorting off a row's index stays the index
// the flow gave it.
QTreeWidget* NewList(QWidget* parent, int columns, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(columns);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSortingEnabled(false);  // the rows come sorted
  list->header()->setStretchLastSection(true);
  return list;
}

// True only for a key press of Return or of the keypad Enter; every other event type is refused
// first, before the cast.
bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TFormRestorePoints::TFormRestorePoints(QWidget* owner, const WindowServices& services,
                                       UnitRecords& records, const QString& installFolder)
    : QDialog(owner),
      ListUnits(NewList(this, 4, QStringLiteral("ListUnits"))),
      ListPoints(NewList(this, 4, QStringLiteral("ListPoints"))),
      ListJournal(new QListWidget(this)),
      LabelUnits(new QLabel(this)),
      LabelPoints(new QLabel(this)),
      LabelJournal(new QLabel(this)),
      ButtonCompareUnit(new CommandButton(this)),
      ButtonComparePoint(new CommandButton(this)),
      ButtonSaveFile(new CommandButton(this)),
      ButtonWriteUnit(new CommandButton(this)),
      ButtonUndo(new CommandButton(this)),
      ButtonClose(new CommandButton(this)),
      services_(services),
      flow_(services, records, *this, installFolder),
      wait_(this) {
  // Controls are built before any text is registered, and units are filled before the journal; the
  // focus goes to the points only when the chosen unit has any.
  BuildControls();
  setWindowTitle(flow_.Caption());
  texts_.Add(LabelUnits, kTextRestoreUnitsLabel);
  texts_.Add(LabelPoints, kTextRestorePointsLabel);
  texts_.Add(LabelJournal, kTextRestoreJournalLabel);
  texts_.Add(ButtonCompareUnit, kTextRestoreCompareUnit);
  texts_.Add(ButtonComparePoint, kTextRestoreComparePoint);
  texts_.Add(ButtonSaveFile, kTextRestoreSaveFile);
  texts_.Add(ButtonWriteUnit, kTextRestoreWriteUnit);
  texts_.Add(ButtonUndo, kTextRestoreUndoSinceConnect);
  texts_.Add(ButtonClose, kTextRestoreClose);
  // Header captions, four per list in column order; a header section is no widget, so each gets
  // its own setter.
  const std::array<std::pair<QTreeWidget*, std::array<int, 4>>, 2> headers{{
      {ListUnits,
       {kTextRestoreColumnSerial, kTextRestoreColumnModel, kTextRestoreColumnLastSeen,
        kTextRestoreColumnPoints}},
      {ListPoints,
       {kTextRestoreColumnDate, kTextRestoreColumnTime, kTextRestoreColumnTrigger,
        kTextRestoreColumnTitle}},
  }};
  for (const auto& [list, ids] : headers) {
    for (int column = 0; column < static_cast<int>(ids.size()); ++column) {
      // The init-capture copies the structured binding, which a lambda cannot capture by name
      // before C++20.
      texts_.Add(list, ids[column], [list = list, column](const QString& text) {
        list->headerItem()->setText(column, text);
      });
    }
  }
  // One relabel here sets every text registered above, headers included.
  texts_.Relabel(services_.Translator());
  FillUnits(flow_.DefaultUnit());
  FillJournal();
  (ListPoints->topLevelItemCount() > 0 ? ListPoints : ListUnits)->setFocus();
}

// Closing a wait window still open also releases the busy cursor held with it.
TFormRestorePoints::~TFormRestorePoints() {
  CloseWait();
}

void TFormRestorePoints::BuildControls() {
  setObjectName(QStringLiteral("FormRestorePoints"));
  ListJournal->setObjectName(QStringLiteral("ListJournal"));
  ButtonCompareUnit->setObjectName(QStringLiteral("ButtonCompareUnit"));
  ButtonComparePoint->setObjectName(QStringLiteral("ButtonComparePoint"));
  ButtonSaveFile->setObjectName(QStringLiteral("ButtonSaveFile"));
  ButtonWriteUnit->setObjectName(QStringLiteral("ButtonWriteUnit"));
  ButtonUndo->setObjectName(QStringLiteral("ButtonUndo"));
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ListUnits->setSelectionMode(QAbstractItemView::SingleSelection);
  // Two points selected (Shift or Ctrl with the arrows and space) are compared with each other.
  ListPoints->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LabelUnits->setBuddy(ListUnits);
  LabelPoints->setBuddy(ListPoints);
  LabelJournal->setBuddy(ListJournal);
  // Enter on either list is handled in eventFilter rather than by the dialog's default button.
  ListUnits->installEventFilter(this);
  ListPoints->installEventFilter(this);

  auto* pointButtons = new QHBoxLayout;
  for (QPushButton* button :
       {ButtonCompareUnit, ButtonComparePoint, ButtonSaveFile, ButtonWriteUnit})
    pointButtons->addWidget(button);
  pointButtons->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ButtonUndo);
  bottom->addStretch(1);
  bottom->addWidget(ButtonClose);
  auto* column = new QVBoxLayout(this);
  const int margin = kDesignSize.width() * kMarginPercent / 100;
  column->setContentsMargins(margin, margin, margin, margin);
  column->addWidget(LabelUnits);
  // Stretch factors 2, 3 and 2 give the points list the largest share of spare height.
  column->addWidget(ListUnits, 2);
  column->addWidget(LabelPoints);
  column->addWidget(ListPoints, 3);
  column->addLayout(pointButtons);
  column->addWidget(LabelJournal);
  column->addWidget(ListJournal, 2);
  column->addLayout(bottom);
  setTabOrder(ListUnits, ListPoints);
  setTabOrder(ListPoints, ButtonCompareUnit);
  setTabOrder(ButtonCompareUnit, ButtonComparePoint);
  setTabOrder(ButtonComparePoint, ButtonSaveFile);
  setTabOrder(ButtonSaveFile, ButtonWriteUnit);
  setTabOrder(ButtonWriteUnit, ListJournal);
  setTabOrder(ListJournal, ButtonUndo);
  setTabOrder(ButtonUndo, ButtonClose);

  // Only a user's change of unit gets here; FillUnits blocks this signal and calls FillPoints
  // itself.
  connect(ListUnits, &QTreeWidget::currentItemChanged, this, [this] { FillPoints(); });
  connect(ListPoints, &QTreeWidget::itemSelectionChanged, this,
          &TFormRestorePoints::EnableCommands);
  connect(ButtonCompareUnit, &QPushButton::clicked, this, &TFormRestorePoints::CompareUnitClick);
  connect(ButtonComparePoint, &QPushButton::clicked, this, &TFormRestorePoints::ComparePointClick);
  connect(ButtonSaveFile, &QPushButton::clicked, this, &TFormRestorePoints::SaveFileClick);
  connect(ButtonWriteUnit, &QPushButton::clicked, this, &TFormRestorePoints::WriteUnitClick);
  connect(ButtonUndo, &QPushButton::clicked, this, &TFormRestorePoints::UndoClick);
  // Close rejects the dialog, the same as Escape.
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);

  PlaceFullScreen(this, kDesignSize);
}

// Enter on the units moves to the points. Enter on the points compares: with two points selected
// it compares them; with one and a unit connected, it compares with the unit; with one and none
// connected, other is -1 and the flow picks the point made before.
bool TFormRestorePoints::eventFilter(QObject* watched, QEvent* event) {
  if (!IsEnter(event)) return QDialog::eventFilter(watched, event);
  if (watched == ListUnits) {
    ListPoints->setFocus();
    return true;
  }
  if (watched == ListPoints) {
    // Enter compares: with the unit when there is one, else with the point made before.
    if (OtherPoint() >= 0 || !services_.data.UnitConnected()) {
      ComparePointClick();
    } else {
      CompareUnitClick();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormRestorePoints::FillUnits(int select) {
  // Blocking keeps clear and setCurrentItem from firing currentItemChanged, which would refill the
  // points once per step.
  const QSignalBlocker quiet(ListUnits);
  ListUnits->clear();
  for (const UnitRow& unit : flow_.Units()) {
    auto* item = new QTreeWidgetItem(
        {unit.serialText, unit.model, unit.lastSeen, QString::number(unit.points)});
    item->setData(0, kSerialRole, unit.serial);
    ListUnits->addTopLevelItem(item);
  }
  // A select out of range leaves no current unit: Unit() gives -1 and the points list stays empty.
  if (select >= 0 && select < ListUnits->topLevelItemCount())
    ListUnits->setCurrentItem(ListUnits->topLevelItem(select));
  for (int c = 0; c < ListUnits->columnCount(); ++c) ListUnits->resizeColumnToContents(c);
  FillPoints();
}

void TFormRestorePoints::FillPoints() {
  // With itemSelectionChanged blocked, the buttons are updated by the explicit EnableCommands at
  // the end.
  const QSignalBlocker quiet(ListPoints);
  ListPoints->clear();
  for (const PointRow& row : flow_.Points(Unit())) {
    ListPoints->addTopLevelItem(
        new QTreeWidgetItem({row.date, row.time, row.trigger, row.point.title}));
  }
  if (ListPoints->topLevelItemCount() > 0) ListPoints->setCurrentItem(ListPoints->topLevelItem(0));
  // The last column, the title, is left out because it stretches to the list's width.
  for (int c = 0; c + 1 < ListPoints->columnCount(); ++c) ListPoints->resizeColumnToContents(c);
  EnableCommands();
}

void TFormRestorePoints::FillJournal() {
  ListJournal->clear();
  ListJournal->addItems(flow_.Journal());
  // The newest lines are at the bottom, so they stay in view.
  if (ListJournal->count() > 0) ListJournal->scrollToBottom();
  EnableCommands();
}

// Each button needs a current point; comparing points needs at least two rows, so a unit with one
// point has it disabled. Undo depends only on the flow.
void TFormRestorePoints::EnableCommands() {
  const bool point = Point() >= 0;
  const bool connected = services_.data.UnitConnected();
  ButtonCompareUnit->setEnabled(point && connected);
  ButtonComparePoint->setEnabled(point && ListPoints->topLevelItemCount() > 1);
  ButtonSaveFile->setEnabled(point);
  ButtonWriteUnit->setEnabled(point && connected);
  ButtonUndo->setEnabled(flow_.CanUndoSinceConnect());
}

int TFormRestorePoints::Unit() const {
  return ListUnits->currentItem() != nullptr
             ? ListUnits->indexOfTopLevelItem(ListUnits->currentItem())
             : -1;
}

int TFormRestorePoints::Point() const {
  QTreeWidgetItem* item = ListPoints->currentItem();
  if (item == nullptr) return -1;
  return ListPoints->indexOfTopLevelItem(item);
}

// The current row is skipped even when it is selected; with three or more selected, whichever
// other row selectedItems yields first is returned.
int TFormRestorePoints::OtherPoint() const {
  const int current = Point();
  for (QTreeWidgetItem* item : ListPoints->selectedItems()) {
    const int row = ListPoints->indexOfTopLevelItem(item);
    if (row != current) return row;
  }
  return -1;
}

void TFormRestorePoints::CompareUnitClick() {
  flow_.CompareWithUnit(Unit(), Point());
}

void TFormRestorePoints::ComparePointClick() {
  flow_.CompareWithPoint(Unit(), Point(), OtherPoint());
}

void TFormRestorePoints::SaveFileClick() {
  flow_.SaveAs(Unit(), Point());
}

void TFormRestorePoints::WriteUnitClick() {
  // The refresh runs whether or not the write succeeded; the result is not used here.
  flow_.WriteToUnit(Unit(), Point());
  AfterWrite();
}

void TFormRestorePoints::UndoClick() {
  flow_.UndoSinceConnect();
  AfterWrite();
}

void TFormRestorePoints::AfterWrite() {
  // The write made a point and journal lines: show them, on the same unit.
  const QByteArray serial = ListUnits->currentItem() != nullptr
                                ? ListUnits->currentItem()->data(0, kSerialRole).toByteArray()
                                : QByteArray();
  flow_.Reload();
  int select = flow_.DefaultUnit();
  for (int i = 0; i < static_cast<int>(flow_.Units().size()); ++i)
    if (flow_.Units()[i].serial == serial) select = i;
  FillUnits(select);
  FillJournal();
  // The wait window took the focus with it: the keyboard goes on from the points.
  activateWindow();
  // The focus returns to the points even when the refilled unit has none.
  ListPoints->setFocus();
}

void TFormRestorePoints::ShowWait(const WaitWindowText& text) {
  // The cursor guard is made only when no wait window is up, so a second ShowWait keeps the one
  // guard and one CloseWait releases it.
  if (wait_.Window() == nullptr) waitCursor_.emplace();
  wait_.ShowWait(text.animation, text.caption, text.message, text.completion);
}

void TFormRestorePoints::CloseWait() {
  // A CloseWait with no window open does nothing, so calling it twice is harmless.
  if (wait_.Window() == nullptr) return;
  wait_.CloseWait();
  waitCursor_.reset();
}

void TFormRestorePoints::CompareWithUnit(const QString& first) {
  CompareConfigurationFileWithUnit(this, services_, first);
}

void TFormRestorePoints::CompareFiles(const QString& first, const QString& second) {
  CompareConfigurationFiles(this, services_, first, second);
}

}  // namespace records
