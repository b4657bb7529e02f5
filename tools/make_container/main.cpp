// ecu-make-container encrypt [--seed N] [--selector HEX] PLAIN CONTAINER
// ecu-make-container scramble --pass-file FILE PLAIN CONTAINER
//
// Makes a container of the file PLAIN. "encrypt" writes the encrypted container (header
// "ENCRYPTED_FILE_V_01.01") of protected base configurations and firmware files, with random
// selector and candidate bytes (reproducible with --seed; --selector fixes the 16 selector
// bytes, given as 32 hexadecimal digits). "scramble" writes the MLTP container of configuration
// files with the pass phrase held in FILE (one trailing line end is ignored; 1 to 49 bytes).
// CONTAINER is replaced only when the whole write succeeded. Exit status 0, or 1 with a message
// on stderr. See docs/file-formats.md.

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>
#include <optional>

#include "persistence/BoundedRead.h"
#include "persistence/CryptoContainer.h"
#include "persistence/MltpContainer.h"

namespace {

constexpr int kFailure = 1;
constexpr const char* kProgramName = "ecu-make-container";
// The largest plain file whose container still fits within kMaxFileSize once the header up to
// kBodyOffset is added.
constexpr qint64 kMaxPlainSize = CryptoContainer::kMaxFileSize - CryptoContainer::kBodyOffset;
constexpr qint64 kMaxPassFileSize = 1024;

int Fail(const QString& message) {
  QTextStream(stderr) << kProgramName << ": " << message << Qt::endl;
  return kFailure;
}

QByteArray RandomBytes(QRandomGenerator& random, qsizetype count) {
  QByteArray bytes(count, '\0');
  // bounded(256) yields 0 to 255, one byte each.
  for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
  return bytes;
}

bool WriteReplacing(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile replaces the target only on commit, so a failed open or a short write leaves any
  // existing file as it was.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int Encrypt(const QCommandLineParser& parser, const QString& plainPath,
            const QString& containerPath) {
  // Without --seed, the shared system generator is used, so the output differs on each run.
  std::optional<QRandomGenerator> seeded;
  if (parser.isSet(QStringLiteral("seed"))) {
    bool ok = false;
    const quint32 seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
    if (!ok) return Fail(QStringLiteral("--seed needs a whole number"));
    seeded.emplace(seed);
  }
  QRandomGenerator& random = seeded ? *seeded : *QRandomGenerator::system();
  // Candidates are drawn even when --selector replaces the selector. A given seed therefore yields
  // the same candidates with or without --selector.
  QByteArray selector = RandomBytes(random, CryptoContainer::kSelectorSize);
  const QByteArray candidates = RandomBytes(random, CryptoContainer::kCandidatesSize);
  if (parser.isSet(QStringLiteral("selector"))) {
    const QString hex = parser.value(QStringLiteral("selector"));
    selector = QByteArray::fromHex(hex.toLatin1());
    // Three checks: exactly 32 characters, 16 decoded bytes, and a round trip equal to the
    // lowercased input. The round trip catches non-hex characters, which fromHex skips. Upper-case
    // digits pass.
    if (hex.size() != 2 * CryptoContainer::kSelectorSize ||
        selector.size() != CryptoContainer::kSelectorSize ||
        selector.toHex() != hex.toLatin1().toLower()) {
      return Fail(QStringLiteral("--selector needs 32 hexadecimal digits"));
    }
  }
  const auto plain = ReadWholeFile(plainPath, kMaxPlainSize);
  // An unreadable file and one larger than kMaxPlainSize get the same message.
  if (!plain) return Fail(QStringLiteral("cannot read %1 (or it is too large)").arg(plainPath));
  const auto container = CryptoContainer::Build(selector, candidates, *plain);
  if (!container) return Fail(QStringLiteral("libcrypto offers no MD5 or RC4"));
  if (!WriteReplacing(containerPath, *container)) {
    return Fail(QStringLiteral("cannot write %1").arg(containerPath));
  }
  return 0;
}

int Scramble(const QCommandLineParser& parser, const QString& plainPath,
             const QString& containerPath) {
  if (!parser.isSet(QStringLiteral("pass-file"))) {
    return Fail(QStringLiteral("scramble needs --pass-file"));
  }
  const QString passPath = parser.value(QStringLiteral("pass-file"));
  auto pass = ReadWholeFile(passPath, kMaxPassFileSize);
  if (!pass) return Fail(QStringLiteral("cannot read the pass phrase file %1").arg(passPath));
  // The "\n" is stripped before the "\r", so "abc\r\n" becomes "abc". Only one line end goes:
  // "abc\n\n" becomes "abc\n".
  if (pass->endsWith('\n')) pass->chop(1);
  if (pass->endsWith('\r')) pass->chop(1);
  // The length is checked after stripping, so a file holding only a line end is rejected as empty.
  if (pass->isEmpty() || pass->size() > MltpContainer::kMaxPassPhraseLength) {
    return Fail(QStringLiteral("the pass phrase must hold 1 to %1 bytes")
                    .arg(MltpContainer::kMaxPassPhraseLength));
  }
  if (!MltpContainer::ScrambleFile(plainPath, containerPath, *pass)) {
    return Fail(QStringLiteral("cannot scramble %1 into %2").arg(plainPath, containerPath));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Makes an encrypted container (encrypt) or an MLTP container (scramble) of "
                     "the file PLAIN."));
  const QCommandLineOption helpOption = parser.addHelpOption();
  parser.addOption({QStringLiteral("seed"),
                    QStringLiteral("encrypt: seed of the selector and candidate bytes."),
                    QStringLiteral("N")});
  parser.addOption({QStringLiteral("selector"),
                    QStringLiteral("encrypt: the 16 selector bytes as 32 hexadecimal digits."),
                    QStringLiteral("HEX")});
  parser.addOption({QStringLiteral("pass-file"),
                    QStringLiteral("scramble: file holding the pass phrase."),
                    QStringLiteral("FILE")});
  parser.addPositionalArgument(QStringLiteral("format"), QStringLiteral("encrypt or scramble"));
  parser.addPositionalArgument(QStringLiteral("plain"), QStringLiteral("the file to put inside"));
  parser.addPositionalArgument(QStringLiteral("container"), QStringLiteral("the file to write"));
  // parse() is used instead of process(), so parse errors go through Fail and exit with status 1.
  if (!parser.parse(app.arguments())) return Fail(parser.errorText());
  if (parser.isSet(helpOption)) {
    QTextStream(stdout) << parser.helpText();
    return 0;
  }
  const QStringList arguments = parser.positionalArguments();
  // Options may appear anywhere, but exactly three positional arguments are required.
  if (arguments.size() != 3) return Fail(QStringLiteral("usage: %1").arg(parser.helpText()));
  // The format name is matched exactly, including case.
  if (arguments[0] == QLatin1String("encrypt")) return Encrypt(parser, arguments[1], arguments[2]);
  if (arguments[0] == QLatin1String("scramble")) {
    return Scramble(parser, arguments[1], arguments[2]);
  }
  return Fail(QStringLiteral("unknown format \"%1\" (encrypt or scramble)").arg(arguments[0]));
}
