// ecu-install-settings --main-path DIR [--update-public-key HEX] [--force]
//
// Writes the settings a first run of the tool needs, as its installer would, under the key
// "\Software\" + the registry key of the personalisation library found next to this program:
// the string MainPath = DIR (made absolute), the integers ComPort = 0 and Language = 1, the
// string UpdateKey (the update request key shared by the tool and its updater) and, when given,
// the string UpdatePublicKey = HEX (the key that signs update packages, 64 hexadecimal digits).
// A value that is already there is kept unless --force is given, so that reinstalling keeps the
// user's port and language. Prints what it wrote (never the update key itself); exit status 0,
// or 1 with a message on stderr.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include "UpdateSettings.h"
#include "bindings/UpdateRequest.h"
#include "contracts/ResourcesExports.h"
#include "platform/ComponentLibrary.h"
#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"
#include "settings/Vevoravurudovod.h"

namespace {

constexpr int kFailure = 1;
constexpr const char* kProgramName = "ecu-install-settings";
constexpr const char* kPersonalisationLibrary = "Resources.dll";
constexpr const char* kKeyPrefix = "\\Software\\";
constexpr const char* kMainPath = "MainPath";
constexpr const char* kComPort = "ComPort";
constexpr const char* kLanguage = "Language";
constexpr int kDefaultComPort = 0;
constexpr int kDefaultLanguage = 1;
constexpr const char* kUpdateKey = UpdateRequest::kUpdateKeyName;
constexpr const char* kUpdatePublicKey = UpdateSettings::kPublicKeyName;
// The update request key of this distribution (32 hexadecimal digits), set by the build.
constexpr const char* kDefaultUpdateKey = ECU_UPDATE_KEY;

int Fail(const QString& message) {
  QTextStream(stderr) << kProgramName << ": " << message << Qt::endl;
  return kFailure;
}

// The registry key the personalisation library names, or empty with the reason in `error`.
QString PersonalisationRegistryKey(QString* error) {
  ComponentLibrary library(QString::fromLatin1(kPersonalisationLibrary));
  if (!library.Load()) {
    *error = QStringLiteral("cannot load the personalisation library %1 (%2)")
                 .arg(ComponentLibrary::FileNameFor(library.DesignName()), library.ErrorString());
    return {};
  }
  const auto initPers = library.ResolveAs<InitPersFn>("_InitPers");
  const auto getRegKey = library.ResolveAs<GetTextFn>("_GetRegKey");
  if (initPers == nullptr || getRegKey == nullptr) {
    *error = QStringLiteral("the personalisation library lacks _InitPers or _GetRegKey");
    return {};
  }
  initPers();
  const char* key = getRegKey();
  const QString regKey = key == nullptr ? QString() : QString::fromUtf8(key);
  if (regKey.isEmpty()) {
    *error = QStringLiteral(
        "the personalisation library names no registry key (its data file Resources.conf is "
        "missing or damaged)");
  }
  return regKey;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Writes the settings a first run of the service tool needs (MainPath, ComPort = 0, "
      "Language = 1, UpdateKey, and UpdatePublicKey when given). Values already present are "
      "kept unless --force is given."));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption mainPathOption(QStringLiteral("main-path"),
                                          QStringLiteral("Installation folder of the tool."),
                                          QStringLiteral("DIR"));
  const QCommandLineOption forceOption(QStringLiteral("force"),
                                       QStringLiteral("Overwrite values that are already there."));
  const QCommandLineOption publicKeyOption(
      QStringLiteral("update-public-key"),
      QStringLiteral("Public key that signs update packages (64 hexadecimal digits, as "
                     "ecu-make-update prints it)."),
      QStringLiteral("HEX"));
  parser.addOption(mainPathOption);
  parser.addOption(publicKeyOption);
  parser.addOption(forceOption);
  if (!parser.parse(app.arguments())) return Fail(parser.errorText());
  if (parser.isSet(helpOption)) {
    QTextStream(stdout) << parser.helpText();
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Fail(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  }
  if (parser.value(mainPathOption).isEmpty()) {
    return Fail(QStringLiteral("--main-path DIR is required"));
  }
  const bool withPublicKey = parser.isSet(publicKeyOption);
  if (withPublicKey && !UpdateSettings::ParsePublicKey(parser.value(publicKeyOption))) {
    return Fail(QStringLiteral("--update-public-key needs 64 hexadecimal digits"));
  }

  QString error;
  const QString regKey = PersonalisationRegistryKey(&error);
  if (regKey.isEmpty()) return Fail(error);

  VEdaZivevuriRava settings;
  settings.KeyName = QLatin1String(kKeyPrefix) + regKey;
  const QString mainPath = QFileInfo(parser.value(mainPathOption)).absoluteFilePath();
  settings.SetStringData(kMainPath, mainPath);
  settings.SetIntData(kComPort, kDefaultComPort);
  settings.SetIntData(kLanguage, kDefaultLanguage);
  settings.SetStringData(kUpdateKey, QLatin1String(kDefaultUpdateKey));
  if (withPublicKey) settings.SetStringData(kUpdatePublicKey, parser.value(publicKeyOption));

  // Names whose value this run writes; the others were there and are kept.
  QStringList written;
  if (parser.isSet(forceOption)) {
    written = {kMainPath, kComPort, kLanguage, kUpdateKey};
    if (withPublicKey) written << kUpdatePublicKey;
  } else {
    settings.OnMissingStringValue = [&written](VEdaZivevuriRava*, const QString& name, QString&) {
      written << name;
    };
    settings.OnMissingIntegerValue = [&written](VEdaZivevuriRava*, const QString& name, int&) {
      written << name;
    };
    try {
      settings.LoadData();  // false only tells that some values were missing
    } catch (const RegistryReadError& e) {
      settings.KeyName.clear();  // leave the file as it is
      return Fail(QString::fromStdString(e.what()) +
                  QStringLiteral(" Run again with --force to replace it."));
    }
    // An empty MainPath is what a first run without one saves (the user's data folder).
    if (settings.GetStringData(kMainPath).isEmpty()) {
      settings.SetStringData(kMainPath, mainPath);
      if (!written.contains(QLatin1String(kMainPath))) written << kMainPath;
    }
    // A kept update key or public key must still be usable.
    const bool keysSound = UpdateRequest::ParseUpdateKey(settings.GetStringData(kUpdateKey)) &&
                           (!withPublicKey || UpdateSettings::ParsePublicKey(
                                                  settings.GetStringData(kUpdatePublicKey)));
    if (!keysSound) {
      settings.KeyName.clear();  // leave the file as it is
      return Fail(QStringLiteral("the stored %1 or %2 is malformed. Run again with --force to "
                                 "replace it.")
                      .arg(QLatin1String(kUpdateKey), QLatin1String(kUpdatePublicKey)));
    }
  }
  const QString keyName = settings.KeyName;
  const bool saved = settings.SaveData();
  settings.KeyName.clear();  // saved already; nothing for the destructor to write
  if (!saved) {
    const QString problem = UserRegistry::FileProblem();
    return Fail(problem.isEmpty()
                    ? QStringLiteral("cannot write the key %1 to the settings file %2")
                          .arg(keyName, UserRegistry::FilePath())
                    : QStringLiteral("the settings file %1 %2; repair or remove it")
                          .arg(UserRegistry::FilePath(), problem));
  }

  QTextStream out(stdout);
  out << "Settings of key " << keyName << " in " << UserRegistry::FilePath() << ":\n";
  const auto state = [&written](const char* name) {
    return written.contains(QLatin1String(name)) ? "written" : "kept";
  };
  out << "  " << kMainPath << " = " << settings.GetStringData(kMainPath) << " (" << state(kMainPath)
      << ")\n";
  for (const char* name : {kComPort, kLanguage}) {
    out << "  " << name << " = " << settings.GetIntData(name) << " (" << state(name) << ")\n";
  }
  out << "  " << kUpdateKey << " = (" << 2 * UpdateRequest::kKeySize << " hexadecimal digits, "
      << state(kUpdateKey) << ")\n";
  QString publicKeyProblem;
  const auto publicKey =
      UpdateRequest::ReadTextSetting(keyName, QLatin1String(kUpdatePublicKey), &publicKeyProblem);
  out << "  " << kUpdatePublicKey << " = ";
  if (publicKey) {
    out << *publicKey << " (" << (withPublicKey ? state(kUpdatePublicKey) : "kept") << ")\n";
  } else {
    out << "(not set: the updater refuses every package)\n";
  }
  return 0;
}
