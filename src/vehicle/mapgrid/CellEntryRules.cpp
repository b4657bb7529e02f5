/*
 * Rules for the cell dialog's number field as plain functions: FilterCellKey judges a key against
 * the text and its selection, the two readers turn the closing text into a number (0 when
 * unreadable), and the writers produce the proposed text. Real numbers are written with three
 * decimals and no grouping.
 */
#include "vehicle/mapgrid/CellEntryRules.h"

namespace vehicle {

namespace {

constexpr QChar kMinus = QLatin1Char('-');
constexpr int kRealDecimals = 3;

bool SelectionHolds(const CellEntryState& state, QChar c) {
  return state.text.mid(state.selectionStart, state.selectionLength).contains(c);
}

}  // namespace

std::optional<QChar> FilterCellKey(const CellEntryState& state, QChar key, bool realMode,
                                   const QLocale& locale) {
  if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) return key;
  if (key == kMinus) {
    // Text "-12" with "-1" selected still takes a minus, since it replaces the one there is.
    const bool free = !state.text.contains(kMinus) || SelectionHolds(state, kMinus);
    if (state.selectionStart == 0 && free) return key;
    return std::nullopt;
  }
  const QChar decimal = locale.decimalPoint().front();
  const QChar thousands =
      locale.groupSeparator().isEmpty() ? decimal : locale.groupSeparator().front();
  if (key == decimal || key == thousands) {
    const bool free = !state.text.contains(decimal) || SelectionHolds(state, decimal);
    // In whole mode neither separator is taken.
    if (realMode && free) return decimal;
  }
  return std::nullopt;
}

int WholeOfEntry(const QString& text) {
  bool ok = false;
  // QString::toInt ignores the locale; surrounding spaces are trimmed first, and text such as "-"
  // alone gives 0.
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

double RealOfEntry(const QString& text, const QLocale& locale) {
  bool ok = false;
  const double value = locale.toDouble(text.trimmed(), &ok);
  return ok ? value : 0;
}

double NeutralEntry(CellChange mode, double cellValue) {
  return mode == CellChange::Absolute ? cellValue : 0;
}

QString WholeEntryText(int value) {
  return QString::number(value);
}

QString RealEntryText(double value, const QLocale& locale) {
  QLocale plain(locale);
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  // 1234.5 is written as 1234.500 with the locale's decimal point and no thousands separator.
  return plain.toString(value, 'f', kRealDecimals);
}

}  // namespace vehicle
