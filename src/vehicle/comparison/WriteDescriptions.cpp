/*
 * Turns a recorded write to the unit into a readable description: the setting's name and its old
 * and new values. Text writes are named from kTextLabels. Other writes take the comparison's
 * control labels, falling back to "P" and the parameter number. Numbers are converted from raw and
 * shown in the current locale with trailing zeros trimmed.
 */
#include "vehicle/comparison/WriteDescriptions.h"

#include <QLocale>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/comparison/ComparisonLabels.h"

namespace vehicle {

namespace {

constexpr int kShownDecimals = 3;

// The texts written character by character, named as the tool names them elsewhere.
struct TextLabel {
  int parameter;
  int textId;
};
constexpr TextLabel kTextLabels[] = {{datastore::kParamTitle, kTextConfig},
                                     {datastore::kParamSerial, kTextReportSerial}};

// The value code is tried first and names the write only if a control shows it; otherwise the
// write's parameter is looked up. A trailing colon and mnemonic '&' marks are dropped.
QString Label(TStreamDati& data, const datastore::UnitWrite& write) {
  for (const TextLabel& text : kTextLabels)
    if (write.text && text.parameter == write.parameter)
      return data.Translator.GetStringCP(text.textId).remove(QLatin1Char('&')).trimmed();
  // A bit field is named by its own code where a control shows it, else by the word it shares.
  std::optional<ControlLabel> label;
  if (write.valueCode != 0) label = ControlLabelOf(write.valueCode, write.column);
  const int parameter = label ? write.valueCode : write.parameter;
  if (!label) label = ControlLabelOf(parameter, write.column);
  QString text = !label                         ? QStringLiteral("P%1").arg(write.parameter)
                 : label->textId == kTabCaption ? TabCaptionText(data.Translator, label->tab)
                                                : data.Translator.GetStringCP(label->textId);
  text = text.remove(QLatin1Char('&')).trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  // Cell coordinates are shown counting from one: row 0, column 2 gives " [1, 3]".
  if (write.cell)
    return text + QStringLiteral(" [%1, %2]").arg(write.row + 1).arg(write.column + 1);
  // An unlabelled value other than element 0 gets its zero-based column, for example "P12[2]".
  if (!label && write.column != 0) return text + QStringLiteral("[%1]").arg(write.column);
  return text;
}

// Without a converted value the raw integer is shown. Example: 2.5 formats as "2.500" and trims to
// "2.5". Trimming happens only when the decimal point is present, so integer text keeps its zeros.
QString Shown(const TStreamDati& data, int parameter, std::int32_t raw) {
  const std::optional<double> value = data.ValueOfRaw(parameter, raw);
  if (!value) return QString::number(raw);
  QString text = QLocale().toString(*value, 'f', kShownDecimals);
  // Trailing zeros say nothing: 2.500 is shown 2.5, 3.000 is 3.
  const QChar point = QLocale().decimalPoint().at(0);
  if (text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
  }
  return text;
}

}  // namespace

records::WriteDescription DescribeWrite(TStreamDati& data, const datastore::UnitWrite& write) {
  if (write.text) {
    return {Label(data, write), data.Translator.FromCodePage(write.oldText),
            data.Translator.FromCodePage(write.newText)};
  }
  // Values convert with valueCode whenever it is non-zero, even where Label fell back to the
  // parameter for the name.
  const int code = write.valueCode != 0 ? write.valueCode : write.parameter;
  return {Label(data, write), Shown(data, code, write.oldRaw), Shown(data, code, write.newRaw)};
}

}  // namespace vehicle
