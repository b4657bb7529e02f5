#pragma once

#include <QDialog>

#include "windowkit/ControlTexts.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TTranslator;

// "Variazione cella": one number and how to apply it to the selected cells of a map grid
// (absolute, linear offset, percentage). Created once by the configuration window and used by
// every map grid. Whatever closes it, the number and the mode are handed back; the caller applies
// them only when the result is Accepted.
//
// The caller hands in the current cell's value as the grid shows it; the field proposes the
// number that leaves the cell unchanged in the mode shown (NeutralEntry: the value for
// "A&ssoluto", 0 for the other two), so that Enter, Enter changes nothing. Until the technician
// types, the proposal follows a change of mode.
class TFormModMappa final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormModMappa(QWidget* owner);

  // Whole-number mode: the number in decimal digits, no decimal separator accepted. `value` in:
  // the cell's value; out: the number entered.
  int EditWhole(int& value, int& mode);
  // Real mode: the number with 3 decimals, the locale's decimal separator accepted once.
  int EditReal(double& value, int& mode);
  // Captions in the current language (called by the window's TranslateTexts).
  void TranslateTexts(TTranslator& translator);

  QLineEdit* EditData = nullptr;
  QGroupBox* GroupModalita = nullptr;
  QRadioButton* RadioAssoluto = nullptr;
  QRadioButton* RadioLineare = nullptr;
  QRadioButton* RadioPercentuale = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonAnnulla = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Show(double cellValue, int mode);
  int Mode() const;
  // Puts the neutral number of `mode` in the field, selected.
  void Propose(int mode);

  QButtonGroup* modes_ = nullptr;
  bool realMode_ = false;
  double cellValue_ = 0;
  ControlTexts texts_;
};
