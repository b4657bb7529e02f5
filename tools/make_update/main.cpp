// ecu-make-update keygen PRIVATE_KEY
// ecu-make-update public-key PRIVATE_KEY
// ecu-make-update pack --key PRIVATE_KEY SOURCE_FOLDER PACKAGE_FOLDER
//
// "keygen" writes a new Ed25519 private key (PEM, mode 0600; an existing file is never
// replaced) and prints its public key; "public-key" prints the public key of a private key, as
// the "UpdatePublicKey" setting holds it (64 hexadecimal digits). "pack" makes the update
// package PACKAGE_FOLDER (which must not exist) of every file below SOURCE_FOLDER, under the
// same relative names, executable when the source file is executable by its owner, signed with
// the private key. Exit status 0, or 1 with a message on stderr. See docs/updater.md.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <optional>

#include "Ed25519Key.h"
#include "PackageMaker.h"
#include "persistence/BoundedRead.h"

namespace {

constexpr int kFailure = 1;
constexpr const char* kProgramName = "ecu-make-update";
constexpr qint64 kMaxKeyFileSize = 64 * 1024;

int Fail(const QString& message) {
  QTextStream(stderr) << kProgramName << ": " << message << Qt::endl;
  return kFailure;
}

int PrintPublicKey(const Ed25519Key& key) {
  QTextStream(stdout) << key.PublicKey().toHex().toUpper() << Qt::endl;
  return 0;
}

std::optional<Ed25519Key> ReadKey(const QString& path) {
  const auto pem = ReadWholeFile(path, kMaxKeyFileSize);
  return pem ? Ed25519Key::FromPrivatePem(*pem) : std::nullopt;
}

int KeyGen(const QString& path) {
  const auto key = Ed25519Key::Generate();
  if (!key) return Fail(QStringLiteral("cannot make a key"));
  const QByteArray pem = key->PrivatePem();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(pem) != pem.size() || !file.flush()) {
    return Fail(QStringLiteral("cannot write the new key %1 (%2); an existing file is never "
                               "replaced")
                    .arg(path, file.errorString()));
  }
  return PrintPublicKey(*key);
}

int Pack(const QString& keyPath, const QString& source, const QString& package) {
  const auto key = ReadKey(keyPath);
  if (!key) {
    return Fail(QStringLiteral("%1 is not an unencrypted Ed25519 private key").arg(keyPath));
  }
  QString error;
  const auto files = PackageMaker::CollectFolder(source, &error);
  if (!files) return Fail(error);
  error = PackageMaker::Write(package, *files, *key);
  if (!error.isEmpty()) return Fail(error);
  QTextStream out(stdout);
  for (const UpdatePackage::File& file : *files) {
    out << (file.executable ? "x " : "- ") << file.name << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Makes signing keys and signed update packages for the updater.\n"
      "  keygen PRIVATE_KEY                        new key; prints its public key\n"
      "  public-key PRIVATE_KEY                    prints the public key\n"
      "  pack --key PRIVATE_KEY SOURCE PACKAGE     package of the files below SOURCE"));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption keyOption(QStringLiteral("key"),
                                     QStringLiteral("Private key that signs the package."),
                                     QStringLiteral("PRIVATE_KEY"));
  parser.addOption(keyOption);
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("keygen, public-key or pack"));
  if (!parser.parse(app.arguments())) return Fail(parser.errorText());
  if (parser.isSet(helpOption)) {
    QTextStream(stdout) << parser.helpText();
    return 0;
  }
  const QStringList args = parser.positionalArguments();
  const QString command = args.value(0);
  if (command == u"keygen" && args.size() == 2 && !parser.isSet(keyOption)) {
    return KeyGen(args[1]);
  }
  if (command == u"public-key" && args.size() == 2 && !parser.isSet(keyOption)) {
    const auto key = ReadKey(args[1]);
    if (!key)
      return Fail(QStringLiteral("%1 is not an unencrypted Ed25519 private key").arg(args[1]));
    return PrintPublicKey(*key);
  }
  if (command == u"pack" && args.size() == 3 && parser.isSet(keyOption)) {
    return Pack(parser.value(keyOption), args[1], args[2]);
  }
  return Fail(QStringLiteral("unknown command or wrong arguments; see --help"));
}
