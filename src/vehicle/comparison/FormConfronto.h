#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "vehicle/comparison/ComparedGridSource.h"
#include "vehicle/comparison/ConfigComparison.h"
#include "windowkit/ControlTexts.h"

class MapGridView;
class QCheckBox;
class QLabel;
class QPushButton;
class QEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TTranslator;

namespace vehicle {
class MapGridModel;
}

// "Confronto configurazioni": two configurations side by side, grouped by the vehicle window's
// tabs, each row named by its control's label with the file key beside it. Only the rows that
// differ unless "all rows" is checked; a map row shows both grids below with the differing cells
// marked. Reads nothing and writes nothing: the rows come made.
class TFormConfronto final : public QDialog {
  Q_OBJECT

 public:
  TFormConfronto(TTranslator& translator, std::vector<vehicle::ComparisonRow> rows,
                 const QString& nameA, const QString& nameB, QWidget* parent = nullptr);

  QLabel* LabelA = nullptr;
  QLabel* LabelB = nullptr;
  QCheckBox* CheckTutteRighe = nullptr;
  QTreeWidget* TreeConfronto = nullptr;
  QLabel* LabelNessunaDifferenza = nullptr;
  QWidget* PanelMappe = nullptr;
  MapGridView* GridA = nullptr;
  MapGridView* GridB = nullptr;
  QPushButton* ButtonChiudi = nullptr;

  // The row of a tree item; null for a group's item.
  const vehicle::ComparisonRow* RowOf(const QTreeWidgetItem* item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  class GridScroller;

  MapGridView* NewGrid(vehicle::ComparedGridSource& source, GridScroller& scroller);
  // Column widths and row height from the font, for the texts of the map shown.
  void FitGrids();
  void FillTree();
  // Column widths for the tree's current width and contents.
  void FitColumns();
  void TreeConfrontoCurrentChanged();

  TTranslator& translator_;
  std::vector<vehicle::ComparisonRow> rows_;
  QString nameA_;
  QString nameB_;
  vehicle::ComparedGridSource sourceA_{vehicle::ComparedGridSource::Side::A};
  vehicle::ComparedGridSource sourceB_{vehicle::ComparedGridSource::Side::B};
  GridScroller* scrollerA_ = nullptr;
  GridScroller* scrollerB_ = nullptr;
  const vehicle::ComparedGrid* shownGrid_ = nullptr;
  ControlTexts texts_;
};
