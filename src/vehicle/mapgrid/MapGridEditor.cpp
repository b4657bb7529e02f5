/*
 * Turns a map grid's requests into changes to its model's source: the cell dialog on the
 * selection, clipboard copy and paste, and undo and redo. Each write runs inside a LongOperation
 * scope. The result is then recorded when the history is kept, the model is refreshed, and paste
 * and undo or redo select the area they touched.
 */
#include "vehicle/mapgrid/MapGridEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <cmath>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "platform/Dialogs.h"
#include "vehicle/common/ConfigPage.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapClipboard.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSource.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/WindowServices.h"

using vehicle::CellBlock;
using vehicle::CellWrite;

MapGridEditor::MapGridEditor(MapGridView& grid, ConfigPageHost& host,
                             std::optional<CellEditRule> rule, EditHistory history)
    : QObject(&grid),
      grid_(grid),
      host_(host),
      rule_(std::move(rule)),
      keepsHistory_(history == EditHistory::Kept) {
  // Without a rule, edit requests are not connected here.
  if (rule_) connect(&grid_, &MapGridView::EditRequested, this, [this] { EditSelection(); });
  connect(&grid_, &MapGridView::CopyRequested, this, [this] { Copy(); });
  connect(&grid_, &MapGridView::PasteRequested, this, [this] { Paste(); });
  connect(&grid_, &MapGridView::UndoRequested, this, [this] { Undo(); });
  connect(&grid_, &MapGridView::RedoRequested, this, [this] { Redo(); });
}

QString MapGridEditor::Text(int id) const {
  return host_.Services().Translator().GetStringCP(id, nullptr);
}

void MapGridEditor::EditSelection() {
  const std::optional<CellBlock> block = grid_.SelectedBlock();
  if (!block || !rule_) return;
  vehicle::MapGridSource& source = grid_.MapModel()->Source();
  vehicle::MapCell proposed{block->top, block->left};
  // The dialog proposes from the current cell only when the rule asks for it and there is one;
  // otherwise from the top-left cell of the selection.
  if (rule_->proposeCurrentCell && grid_.CurrentCell()) proposed = *grid_.CurrentCell();
  // The dialog takes the cell as the grid shows it and proposes what leaves it unchanged.
  const double current = source.ShownValue(source.Cell(proposed.row, proposed.column));
  TFormModMappa& dialog = host_.CellDialog();
  // The preset is only the starting mode; the dialog returns the one the technician checked.
  int mode = static_cast<int>(rule_->preset);
  double entered = 0;
  int result = QDialog::Rejected;
  if (rule_->realMode()) {
    entered = current;
    result = dialog.EditReal(entered, mode);
  } else {
    // Whole mode truncates toward zero: 12.7 gives 12, -3.9 gives -3.
    int whole = static_cast<int>(std::trunc(current));
    result = dialog.EditWhole(whole, mode);
    entered = whole;
  }
  // Focus returns to the grid whatever the answer.
  grid_.setFocus();
  if (result != QDialog::Accepted) return;
  std::vector<CellWrite> writes;
  {
    // The busy scope closes before Record and Refresh.
    const LongOperation busy(host_);
    // The repaint draws the window before the writes begin.
    grid_.window()->repaint();
    writes = vehicle::ChangeCells(source, *block, entered, static_cast<vehicle::CellChange>(mode));
  }
  Record(writes);
  grid_.MapModel()->Refresh();
}

void MapGridEditor::Record(const std::vector<CellWrite>& writes) {
  // With EditHistory::None nothing is recorded, so Undo and Redo find no step.
  if (keepsHistory_) history_.Record(writes);
}

void MapGridEditor::Copy() {
  const std::optional<CellBlock> block = grid_.SelectedBlock();
  if (!block) return;
  QApplication::clipboard()->setText(vehicle::CopyText(*grid_.MapModel(), *block));
}

bool MapGridEditor::CanPaste() const {
  const QMimeData* content = QApplication::clipboard()->mimeData();
  // Paste needs text on the clipboard; other clipboard content leaves the menu item disabled.
  return content != nullptr && content->hasText();
}

void MapGridEditor::Paste() {
  const std::optional<CellBlock> block = grid_.SelectedBlock();
  if (!block || !CanPaste()) return;
  const vehicle::PastedBlock pasted = vehicle::ParsePastedBlock(QApplication::clipboard()->text());
  Dialogs& dialogs = host_.Services().dialogs;
  if (!pasted.Readable()) {
    // The message is filled with the bad line and then the bad field, both counted from 1.
    dialogs.ShowMessage(Text(kTextPasteNotATable).arg(pasted.badLine).arg(pasted.badField),
                        host_.Caption(), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  const int rows = block->bottom - block->top + 1;
  const int columns = block->right - block->left + 1;
  // A single selected cell takes a block of any size. A larger selection of another size, for
  // example 2x3 against a pasted 3x3, asks first, with No as the default.
  if ((rows > 1 || columns > 1) && (rows != pasted.rows || columns != pasted.columns) &&
      dialogs.ShowMessage(
          Text(kTextPasteSizeDiffers) + QStringLiteral("\n\n") + Text(kTextPasteContinue),
          host_.Caption(), MessageIcon::Warning,
          MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
    return;
  vehicle::MapGridSource& source = grid_.MapModel()->Source();
  std::vector<CellWrite> writes;
  {
    const LongOperation busy(host_);
    const std::vector<vehicle::CellValue> cells =
        vehicle::PastedCells(source, pasted, block->top, block->left);
    writes = vehicle::WriteCells(source, cells);
  }
  Record(writes);
  grid_.MapModel()->Refresh();
  // The selection becomes the pasted area, cut to the map.
  grid_.SelectBlock(vehicle::PastedArea(source, pasted, block->top, block->left));
}

void MapGridEditor::Undo() {
  Step(true);
}

void MapGridEditor::Redo() {
  Step(false);
}

void MapGridEditor::Step(bool undo) {
  // With no step to take, nothing is written or refreshed.
  if (undo ? !history_.CanUndo() : !history_.CanRedo()) return;
  vehicle::MapGridModel& model = *grid_.MapModel();
  vehicle::MapEditHistory::Outcome outcome;
  {
    const LongOperation busy(host_);
    outcome = undo ? history_.Undo(model.Source()) : history_.Redo(model.Source());
  }
  model.Refresh();
  if (outcome.block) grid_.SelectBlock(*outcome.block);
  // One paragraph per reason: the text, then the cells it names.
  QStringList paragraphs;
  const auto name = [&](int text, const std::vector<vehicle::MapCell>& cells) {
    if (cells.empty()) return;
    QStringList lines{Text(text)};
    for (const vehicle::MapCell& cell : cells) lines << model.CellName(cell);
    paragraphs << lines.join(QLatin1Char('\n'));
  };
  name(kTextCellsChangedSinceEdit, outcome.skipped);
  name(kTextCellsNotRestored, outcome.notWritten);
  if (paragraphs.isEmpty()) return;
  host_.Services().dialogs.ShowMessage(
      paragraphs.join(QStringLiteral("\n\n")), host_.Caption(),
      outcome.notWritten.empty() ? MessageIcon::Warning : MessageIcon::Error, MessageButtons::Ok);
}

void MapGridEditor::AddPopupMenu() {
  // The grid owns the menu.
  PopupMenuGrid = new QMenu(&grid_);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  MenuCopia = PopupMenuGrid->addAction(QString());
  MenuCopia->setObjectName(QStringLiteral("MenuCopia"));
  MenuIncolla = PopupMenuGrid->addAction(QString());
  MenuIncolla->setObjectName(QStringLiteral("MenuIncolla"));
  // TranslateTexts returns early without a menu, so it runs only after the actions exist.
  TranslateTexts();
  connect(MenuCopia, &QAction::triggered, this, [this] { Copy(); });
  connect(MenuIncolla, &QAction::triggered, this, [this] { Paste(); });
  grid_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Paste is enabled or disabled each time the menu opens, from the clipboard at that moment.
    MenuIncolla->setEnabled(CanPaste());
    PopupMenuGrid->popup(grid_.viewport()->mapToGlobal(at));
  });
}

void MapGridEditor::TranslateTexts() {
  if (PopupMenuGrid == nullptr) return;
  // The shortcuts are the grid's own keys; the menu only names them.
  MenuCopia->setText(Text(kTextMenuCopy) + QStringLiteral("\tCtrl+C"));
  MenuIncolla->setText(Text(kTextMenuPaste) + QStringLiteral("\tCtrl+V"));
}
