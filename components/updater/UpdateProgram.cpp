/*
 * Turns the updater's command line into an exit status. Run checks the argument's count and form,
 * builds the settings key path from the personalisation, and compares the installation's update
 * key with the key the unchained request carries. Only after that does ApplyPackages read the
 * package signing key from the same key path. It then loads, installs and removes each waiting
 * package folder in turn, and the first failure ends the run.
 */
#include "UpdateProgram.h"

#include <QDir>
#include <QFileInfo>

#include "PackageInstaller.h"
#include "UpdatePackage.h"
#include "UpdateSettings.h"
#include "bindings/UpdateRequest.h"

namespace UpdateProgram {

namespace {

constexpr int kExpectedArguments = 2;  // the program's name and the request

int Usage(QTextStream& err, const QString& problem) {
  err << "LiveUpdate: " << problem << '\n'
      << "usage: LiveUpdate REQUEST\n"
      << "REQUEST is the update request of the service tool: exactly "
      << UpdateRequest::kArgumentLength << " hexadecimal digits.\n";
  return kUsage;
}

// Package folders waiting in `folder`, in name order; names starting with '.' are not ready.
QStringList PackagesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

int ApplyPackages(const QString& keyPath, const QString& installFolder, QTextStream& out,
                  QTextStream& err) {
  const QString updates = UpdateSettings::UpdatesFolder();
  const QStringList packages = PackagesIn(updates);
  // The public key is read only when a package waits, so an empty updates folder ends with kDone
  // even when that setting is missing.
  if (packages.isEmpty()) {
    out << "no updates found\n";
    return kDone;
  }
  QString error;
  const auto publicKey = UpdateSettings::ReadPublicKey(keyPath, &error);
  if (!publicKey) {
    err << "LiveUpdate: " << error << '\n';
    return kCannotStart;
  }
  // Packages installed and removed before a refused one stay installed; the refused package and
  // those after it stay in the folder.
  for (const QString& package : packages) {
    const QString folder = QDir(updates).filePath(package);
    const auto files = UpdatePackage::Load(folder, *publicKey, &error);
    if (!files) {
      err << "LiveUpdate: package " << package << " refused: " << error << '\n';
      return kRefused;
    }
    // Install reports success with an empty string. Each line is flushed at once, so files already
    // installed are shown even when a later one fails.
    error = PackageInstaller::Install(*files, installFolder, [&out](const QString& name) {
      out << "installed " << name << '\n';
      out.flush();
    });
    if (!error.isEmpty()) {
      err << "LiveUpdate: package " << package << " not installed: " << error << '\n';
      return kRefused;
    }
    // A failed removal is only reported: the run still ends with kDone, and the folder is listed
    // again by the next run.
    if (!QDir(folder).removeRecursively()) {
      err << "LiveUpdate: package " << package << " is installed but could not be removed from "
          << updates << '\n';
    }
  }
  return kDone;
}

}  // namespace

int Run(const QStringList& arguments, const QString& installFolder, QTextStream& out,
        QTextStream& err) {
  // The program name counts, so a call with no argument prints "got 0".
  if (arguments.size() != kExpectedArguments) {
    return Usage(err, QStringLiteral("expected one argument, got %1").arg(arguments.size() - 1));
  }
  const auto chained = UpdateRequest::ParseArgument(arguments[1]);
  if (!chained) {
    return Usage(err, QStringLiteral("the request is not %1 hexadecimal digits")
                          .arg(UpdateRequest::kArgumentLength));
  }

  QString error;
  const QString keyPath = UpdateSettings::SettingsKeyPath(&error);
  // An empty path means SettingsKeyPath already wrote `error`, so ReadUpdateKey is skipped and
  // that reason is printed.
  const auto updateKey =
      keyPath.isEmpty() ? std::nullopt : UpdateRequest::ReadUpdateKey(keyPath, &error);
  if (!updateKey) {
    err << "LiveUpdate: " << error << '\n';
    return kCannotStart;
  }
  if (!UpdateRequest::CarriesKey(UpdateRequest::Unchain(*chained), *updateKey)) {
    err << "LiveUpdate: the request does not carry this installation's update key\n";
    return kWrongKey;
  }
  return ApplyPackages(keyPath, installFolder, out, err);
}

}  // namespace UpdateProgram
