#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "support/DataStoreFixture.h"

using namespace transfer;

// Names of the configuration's temporary files that exist now.
QStringList TemporaryLeftovers();

// A data store on a scripted unit that behaves like a configured one: ready, k-map of 13 rows
// of 12 columns, coefficients in byte scale, back after a restart. Configuration files live in
// a temporary folder.
class TransferFixture : public DataStoreFixture {
 protected:
  void SetUp() override;

  bool Transfer(int mode, const QString& file = {}, int groups = GroupAll, bool notify = false) {
    return TransferConfiguration(data(), mode, file, 0, groups, notify);
  }
  QString FilePath(const QString& name) const { return files_.filePath(name); }
  // Scrambles `iniText` into a configuration file and returns its path.
  QString WriteConfigFile(const QString& name, const QByteArray& iniText);
  // The plain text of a configuration file (empty when it cannot be read).
  QByteArray PlainText(const QString& path);
  std::vector<std::int32_t> Values(int parameter, int count);
  // The time units of `ms` at the default time base.
  static std::int32_t Units(double ms);

 private:
  QTemporaryDir files_;
};
