#include "vehicle/comparison/FormConfronto.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "vehicle/comparison/ComparisonColumns.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"

using vehicle::ComparisonRow;

namespace {

constexpr QSize kDesignSize{760, 540};
constexpr int kRowRole = Qt::UserRole + 1;
enum Column { ColumnSetting, ColumnKey, ColumnA, ColumnB, kColumns };
const QColor kDifferingRow(0xFF, 0xD8, 0xD8);

// Keeps its grid within itself: the cells share the holder's area on every resize.
class GridHolder final : public QWidget {
 public:
  explicit GridHolder(QWidget* parent) : QWidget(parent) {}
  void Hold(MapGridView* grid) { grid_ = grid; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (grid_ != nullptr) grid_->FitInto(rect());
  }

 private:
  MapGridView* grid_ = nullptr;
};

vehicle::MapGridFormat CellFormat() {
  const auto whole = [](double value) {
    return std::isnan(value) ? QString() : vehicle::WholeText(value);
  };
  return {QString(), whole, whole, whole, QString(), QString(), QString()};
}

}  // namespace

TFormConfronto::TFormConfronto(TTranslator& translator, std::vector<ComparisonRow> rows,
                               const QString& nameA, const QString& nameB, QWidget* parent)
    : QDialog(parent),
      translator_(translator),
      rows_(std::move(rows)),
      nameA_(nameA),
      nameB_(nameB) {
  setObjectName(QStringLiteral("FormConfronto"));
  BuildControls();
  texts_.Add(this, kTextCompareCaption);
  texts_.Add(CheckTutteRighe, kTextCompareAllRows);
  texts_.Add(LabelNessunaDifferenza, kTextNoDifferences);
  texts_.Add(ButtonChiudi, kTextCompareClose);
  texts_.Relabel(translator_);
  connect(CheckTutteRighe, &QCheckBox::toggled, this, [this] { FillTree(); });
  connect(TreeConfronto, &QTreeWidget::currentItemChanged, this,
          [this] { TreeConfrontoCurrentChanged(); });
  connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::accept);
  resize(kDesignSize);
  ScaleToScreen(this);
  FillTree();
}

void TFormConfronto::BuildControls() {
  LabelA = new QLabel(this);
  LabelB = new QLabel(this);
  LabelA->setText(QStringLiteral("A: ") + nameA_);
  LabelB->setText(QStringLiteral("B: ") + nameB_);
  CheckTutteRighe = new QCheckBox(this);
  CheckTutteRighe->setObjectName(QStringLiteral("CheckTutteRighe"));
  TreeConfronto = new QTreeWidget(this);
  TreeConfronto->setObjectName(QStringLiteral("TreeConfronto"));
  TreeConfronto->setColumnCount(kColumns);
  TreeConfronto->setHeaderLabels({translator_.GetStringCP(kTextCompareSetting, TreeConfronto),
                                  translator_.GetStringCP(kTextCompareFileKey, TreeConfronto),
                                  QStringLiteral("A"), QStringLiteral("B")});
  TreeConfronto->setRootIsDecorated(false);
  TreeConfronto->viewport()->installEventFilter(this);
  LabelNessunaDifferenza = new QLabel(this);
  LabelNessunaDifferenza->setAlignment(Qt::AlignCenter);

  PanelMappe = new QWidget(this);
  auto* holderA = new GridHolder(PanelMappe);
  auto* holderB = new GridHolder(PanelMappe);
  GridA = NewGrid(sourceA_, holderA);
  GridB = NewGrid(sourceB_, holderB);
  holderA->Hold(GridA);
  holderB->Hold(GridB);
  auto* maps = new QHBoxLayout(PanelMappe);
  maps->setContentsMargins(0, 0, 0, 0);
  maps->addWidget(holderA);
  maps->addWidget(holderB);

  ButtonChiudi = new CommandButton(this);
  ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
  auto* names = new QHBoxLayout;
  names->addWidget(LabelA, 1);
  names->addWidget(LabelB, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckTutteRighe);
  buttons->addStretch();
  buttons->addWidget(ButtonChiudi);
  auto* page = new QVBoxLayout(this);
  page->addLayout(names);
  page->addWidget(TreeConfronto, 3);
  page->addWidget(LabelNessunaDifferenza);
  page->addWidget(PanelMappe, 2);
  page->addLayout(buttons);
}

MapGridView* TFormConfronto::NewGrid(vehicle::ComparedGridSource& source, QWidget* holder) {
  auto* grid = new MapGridView(vehicle::kComparisonLook, holder);
  grid->SetMapModel(
      new vehicle::MapGridModel(source, vehicle::AxisLayout::FixedHeaders, CellFormat(), grid));
  grid->SetMarkedCells([this](int row, int column) {
    return shownGrid_ != nullptr && shownGrid_->differs[shownGrid_->CellIndex(row, column)];
  });
  return grid;
}

const ComparisonRow* TFormConfronto::RowOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return nullptr;
  const QVariant index = item->data(ColumnSetting, kRowRole);
  return index.isValid() ? &rows_[index.toULongLong()] : nullptr;
}

void TFormConfronto::FillTree() {
  TreeConfronto->clear();
  QTreeWidgetItem* group = nullptr;
  const auto shown = vehicle::ShownRows(rows_, CheckTutteRighe->isChecked());
  for (const ComparisonRow* row : shown) {
    if (group == nullptr || group->text(ColumnSetting) != row->group) {
      group = new QTreeWidgetItem(TreeConfronto, {row->group});
      QFont bold = group->font(ColumnSetting);
      bold.setBold(true);
      group->setFont(ColumnSetting, bold);
      group->setFirstColumnSpanned(true);
      group->setExpanded(true);
    }
    const vehicle::ShownValues values = vehicle::ShownValuesOf(*row, translator_);
    const QStringList texts{row->label, row->fileKey, values.a, values.b};
    auto* item = new QTreeWidgetItem(group, texts);
    // A narrow screen cuts long values short; the whole text is a hover away.
    for (int column = 0; column < kColumns; ++column) item->setToolTip(column, texts[column]);
    item->setData(ColumnSetting, kRowRole, static_cast<qulonglong>(row - rows_.data()));
    if (row->differs) {
      for (int column = 0; column < kColumns; ++column) item->setBackground(column, kDifferingRow);
    }
  }
  LabelNessunaDifferenza->setVisible(shown.empty());
  FitColumns();
  TreeConfrontoCurrentChanged();
}

void TFormConfronto::FitColumns() {
  vehicle::ComparisonWidths contents{};
  for (int column = 0; column < kColumns; ++column) {
    TreeConfronto->resizeColumnToContents(column);
    contents[column] = TreeConfronto->columnWidth(column);
  }
  const vehicle::ComparisonWidths widths =
      vehicle::FitComparisonColumns(contents, TreeConfronto->viewport()->width());
  for (int column = 0; column < kColumns; ++column) {
    TreeConfronto->setColumnWidth(column, widths[column]);
  }
}

bool TFormConfronto::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's own resize: the dialog's comes before its layout has sized the tree.
  if (watched == TreeConfronto->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QDialog::eventFilter(watched, event);
}

void TFormConfronto::TreeConfrontoCurrentChanged() {
  const ComparisonRow* row = RowOf(TreeConfronto->currentItem());
  shownGrid_ = row != nullptr && row->grid ? &*row->grid : nullptr;
  sourceA_.Show(shownGrid_);
  sourceB_.Show(shownGrid_);
  for (MapGridView* grid : {GridA, GridB}) {
    grid->MapModel()->Reload();
    if (auto* holder = grid->parentWidget()) grid->FitInto(holder->rect());
  }
  PanelMappe->setVisible(shownGrid_ != nullptr);
}
