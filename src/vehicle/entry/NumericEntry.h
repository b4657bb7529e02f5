#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <optional>

#include "vehicle/entry/EntryKeys.h"

// The rules of the numeric entry control, without the widget: limits, the value grid, the
// confirmed value, which typed characters are taken, and what Enter, Escape, getting and losing
// the focus do to the text. The widget holds the text; these functions take it and say what to
// show.
namespace vehicle {

// Indexes of the one pair of limit accessors.
inline constexpr int kLimitMax = 1;
inline constexpr int kLimitMin = 2;

// What a typed character does.
enum class TypedAction {
  Insert,   // insert `character` (a digit, the decimal separator, a minus sign)
  PassOn,   // let the edit handle it (Backspace)
  Enter,    // confirm the text
  Discard,  // ignore it, without telling the owner
};
struct Typed {
  TypedAction action = TypedAction::Discard;
  QChar character;  // for Insert: the character to insert (a thousands separator becomes decimal)
};

// The edit as a typed character finds it.
struct EditState {
  QString text;
  int selectionStart = 0;  // the caret when nothing is selected
  QString selected;
};

class NumericEntry {
 public:
  explicit NumericEntry(const QLocale& locale = QLocale());

  void SetLocale(const QLocale& locale) { locale_ = locale; }
  const QLocale& Locale() const { return locale_; }

  double GetPrecision() const { return precision_; }
  void SetPrecision(double precision) { precision_ = precision; }
  // 1 = maximum, 2 = minimum; any other index reads 0 and writes nothing. A maximum below the
  // minimum, or a minimum above the maximum, is ignored.
  double GetLimit(int index) const;
  void SetLimit(int index, double value);
  bool DisableLimit() const { return disableLimit_; }
  void SetDisableLimit(bool disable) { disableLimit_ = disable; }
  bool Validation() const { return validation_; }
  void SetValidation(bool validation) { validation_ = validation; }

  // The last value accepted by Enter, by leaving the control or by a program write.
  double ConfirmedValue() const { return confirmed_; }

  // The value in `text`, limited and on the grid; the confirmed value when `text` is no number.
  double GetDouble(const QString& text) const;
  // Makes `value` (limited, on the grid) the confirmed value; returns the text to show.
  QString SetDouble(double value);
  // As SetDouble, but off the grid and written as a whole number.
  QString SetInt(int value);
  // The whole-number view of `text`, truncated toward zero onto the grid and then written with
  // SetInt: the text to show in `shown`, the resulting confirmed value returned.
  int GetInt(const QString& text, QString* shown);

  Typed Filter(QChar typed, const EditState& edit) const;

  // Enter: the text to show; the confirmed value becomes its value.
  QString Confirm(const QString& text);
  // Escape: the confirmed value shown again.
  QString Restore();
  // Getting the focus: a number in the text becomes the confirmed value, normalised.
  QString FocusGained(const QString& text);
  // Losing the focus: with Validation what was typed is discarded, without it is kept,
  // limited and on the grid.
  QString FocusLost(const QString& text);

 private:
  bool LimitsActive() const;
  bool DecimalsAllowed() const;
  bool MinusAllowed() const;
  // The limit `value` falls outside of, if any.
  std::optional<double> LimitFor(double value) const;

  QLocale locale_;
  double precision_ = 0;
  double maxValue_ = 0;
  double minValue_ = 0;
  bool disableLimit_ = false;
  bool validation_ = true;
  double confirmed_ = 0;
};

}  // namespace vehicle
