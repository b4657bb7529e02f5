// ecu-make-firmware [--model M] [--version MAJOR.MINOR] [--payload BYTES] OUT
//
// Writes the S-record text of a firmware image for the virtual control unit
// (docs/firmware-image.md): model M (default 30), the given firmware version (default 5.0) and
// a payload of BYTES pattern bytes (default 4096). Put it into a firmware file with
// `ecu-make-container encrypt OUT FILE`. Exit status 0, or 1 with a message on stderr.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <vector>

#include "SRecordWriter.h"
#include "unit/FirmwareImage.h"

namespace {

constexpr int kFailure = 1;

int Fail(const QString& message) {
  QTextStream(stderr) << "ecu-make-firmware: " << message << Qt::endl;
  return kFailure;
}

bool ParseNumber(const QString& text, int low, int high, int& value) {
  bool ok = false;
  value = text.toInt(&ok);
  return ok && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Writes the S-record text of a firmware image for the virtual unit."));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("model"), QStringLiteral("Model (default 30)."),
                    QStringLiteral("M"), QStringLiteral("30")});
  parser.addOption({QStringLiteral("version"), QStringLiteral("Firmware version (default 5.0)."),
                    QStringLiteral("MAJOR.MINOR"), QStringLiteral("5.0")});
  parser.addOption({QStringLiteral("payload"), QStringLiteral("Payload bytes (default 4096)."),
                    QStringLiteral("BYTES"), QStringLiteral("4096")});
  parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("the file to write"));
  parser.process(app);
  if (parser.positionalArguments().size() != 1) return Fail(QStringLiteral("one OUT file needed"));

  FirmwareImage::Header header;
  int payloadBytes = 0;
  const QStringList version = parser.value(QStringLiteral("version")).split(QLatin1Char('.'));
  if (!ParseNumber(parser.value(QStringLiteral("model")), 0, 255, header.model) ||
      version.size() != 2 || !ParseNumber(version[0], 0, 255, header.firmwareMajor) ||
      !ParseNumber(version[1], 0, 255, header.firmwareMinor) ||
      !ParseNumber(parser.value(QStringLiteral("payload")), 0,
                   static_cast<int>(FirmwareImage::kMaxPayload), payloadBytes)) {
    return Fail(QStringLiteral("a model of 0 ... 255, a version MAJOR.MINOR and a payload of at "
                               "most %1 bytes are needed")
                    .arg(FirmwareImage::kMaxPayload));
  }
  std::vector<std::uint8_t> payload(static_cast<std::size_t>(payloadBytes));
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  const std::string text = SRecordText(FirmwareImage::Build(header, payload));

  QSaveFile file(parser.positionalArguments().constFirst());
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    return Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
  }
  return 0;
}
