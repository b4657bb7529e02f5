#pragma once

#include <QLineEdit>

#include "vehicle/entry/EntryControl.h"
#include "vehicle/entry/NumericEntry.h"

// A single-line edit that takes only a number, keeps it within its limits and on its grid, and
// walks to the neighbouring controls with Enter and the arrows. Enter reports the confirmed
// value to the owner as OnKeyPress with the Enter character; the owner applies it.
class TNumericEdit : public QLineEdit, public EntryControl {
  Q_OBJECT
  Q_PROPERTY(double Precision READ GetPrecision WRITE SetPrecision)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(bool DisableLimit READ DisableLimit WRITE SetDisableLimit)
  Q_PROPERTY(bool Validation READ Validation WRITE SetValidation)
  Q_PROPERTY(int DataCode READ DataCode WRITE SetDataCode)
  Q_PROPERTY(int DataIndex READ DataIndex WRITE SetDataIndex)
  Q_PROPERTY(QWidget* NextControl READ NextControl WRITE SetNextControl)
  Q_PROPERTY(QWidget* PrevControl READ PrevControl WRITE SetPrevControl)

 public:
  explicit TNumericEdit(QWidget* parent = nullptr);

  // The value in the text, limited and on the grid; text and confirmed value stay as they are.
  double GetDouble() const { return entry_.GetDouble(text()); }
  // Shows `value`, limited and on the grid, as the confirmed value.
  void SetDouble(double value);
  // The text as a whole number, truncated onto the grid, written back and confirmed.
  int GetInt();
  // Shows `value`, limited but off the grid, as the confirmed value.
  void SetInt(int value);

  // 1 = MaxValue, 2 = MinValue. A maximum below the minimum or a minimum above the maximum is
  // ignored: set the bound that moves away from the other first.
  double GetLimit(int index) const { return entry_.GetLimit(index); }
  void SetLimit(int index, double value) { entry_.SetLimit(index, value); }
  double MaxValue() const { return GetLimit(vehicle::kLimitMax); }
  void SetMaxValue(double value) { SetLimit(vehicle::kLimitMax, value); }
  double MinValue() const { return GetLimit(vehicle::kLimitMin); }
  void SetMinValue(double value) { SetLimit(vehicle::kLimitMin, value); }

  double GetPrecision() const { return entry_.GetPrecision(); }
  void SetPrecision(double precision) { entry_.SetPrecision(precision); }
  bool DisableLimit() const { return entry_.DisableLimit(); }
  void SetDisableLimit(bool disable) { entry_.SetDisableLimit(disable); }
  // When true, leaving the control without Enter discards what was typed.
  bool Validation() const { return entry_.Validation(); }
  void SetValidation(bool validation) { entry_.SetValidation(validation); }

 signals:
  // An accepted character (digit, separator, minus, Backspace) before it is inserted, or Enter
  // after the text was confirmed.
  void OnKeyPress(QChar key);
  // Every key not taken by the walk (Up and Down are), after the control's own step.
  void OnKeyDown(int key);
  void OnEnter();
  void OnExit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Type(QChar typed, QKeyEvent* event);
  void ConfirmAndMoveOn();

  vehicle::NumericEntry entry_;
};
