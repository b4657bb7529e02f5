#pragma once

#include <QDialog>
#include <vector>

#include "windowkit/ControlTexts.h"
#include "windowkit/WindowServices.h"

class QGroupBox;
class QPushButton;
class TNumericEdit;

namespace vehicle {
struct ReferenceDialogSetup;
}

// The axis references of a map: engine speeds for the columns, one row quantity (manifold
// pressure or petrol injection time) for the rows. Created for one use and shown modally; OK
// writes to the store only what passes the rising-order checks, Annulla (and Escape) nothing.
class TFormCentriCelle : public QDialog {
  Q_OBJECT

 public:
  // The emission map's 12 speeds and 4 pressures.
  explicit TFormCentriCelle(const WindowServices& services, QWidget* parent = nullptr);

  QGroupBox* GroupRifGiri;
  QGroupBox* GroupRifRighe;  // GroupRifMap or GroupRifTempi
  std::vector<TNumericEdit*> EditRifGiri;
  std::vector<TNumericEdit*> NumEditRifMap;
  QPushButton* ButtonOk;
  QPushButton* ButtonAnnulla;

 protected:
  TFormCentriCelle(const WindowServices& services, const vehicle::ReferenceDialogSetup& setup,
                   int columns, int rows, QWidget* parent);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls(int columns, int rows);
  void LinkFields();
  void Fill();
  void ButtonOkClick();

  WindowServices services_;
  const vehicle::ReferenceDialogSetup& setup_;
  ControlTexts texts_;
  bool scaled_ = false;
};

// The k-coefficient map's references: as many speed and time fields as the map has columns and
// rows, six to a column of fields. With every reference in a field, OK checks both whole axes:
// a last field checked against nothing could leave the unit with an axis that stops rising at
// the first reference not shown.
class TFormCentriCelleK : public TFormCentriCelle {
  Q_OBJECT

 public:
  explicit TFormCentriCelleK(const WindowServices& services, QWidget* parent = nullptr);
};
