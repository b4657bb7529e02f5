#include "vehicle/comparison/WriteDescriptions.h"

#include <QLocale>

#include "link/Iodata.h"
#include "vehicle/comparison/ComparisonLabels.h"

namespace vehicle {

namespace {

constexpr int kShownDecimals = 3;

QString Label(TStreamDati& data, const datastore::UnitWrite& write) {
  const std::optional<ControlLabel> label = ControlLabelOf(write.parameter, write.column);
  QString text = !label                         ? QStringLiteral("P%1").arg(write.parameter)
                 : label->textId == kTabCaption ? TabCaptionText(data.Translator, label->tab)
                                                : data.Translator.GetStringCP(label->textId);
  text = text.remove(QLatin1Char('&')).trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  if (write.cell)
    return text + QStringLiteral(" [%1, %2]").arg(write.row + 1).arg(write.column + 1);
  if (!label && write.column != 0) return text + QStringLiteral("[%1]").arg(write.column);
  return text;
}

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
  return {Label(data, write), Shown(data, write.parameter, write.oldRaw),
          Shown(data, write.parameter, write.newRaw)};
}

}  // namespace vehicle
