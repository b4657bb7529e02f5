/*
 * Builds the shared transfer fixture. SetUp scripts a ready unit with a 12-by-13 k-map and
 * one-byte coefficients, and the helpers then read or write configuration files scrambled with the
 * store's pass phrase. Values reads parameter elements back from the image, and Units converts
 * milliseconds at the same time base the unit reports.
 */
#include "TransferFixture.h"

#include <QDir>
#include <QFile>

#include "link/ValueConversion.h"
#include "persistence/MltpContainer.h"

namespace {
constexpr int kStateReady = 172;
}  // namespace

void TransferFixture::SetUp() {
  DataStoreFixture::SetUp();
  ASSERT_TRUE(files_.isValid());
  link_.SetUnitScalar(2, kStateReady);
  // 2560 is also the base Units converts with, so Units(ms) equals what this unit holds for ms.
  link_.SetUnitScalar(633, 2560);      // time base
  link_.SetUnitValue(124, 0, 1, 1);    // coefficients one byte wide
  link_.SetCommandReply(4, {12, 13});  // 12 columns, 13 rows
  link_.ComeBackOnAutoReconnect(true);
}

QString TransferFixture::WriteConfigFile(const QString& name, const QByteArray& iniText) {
  const QString path = FilePath(name);
  QFile file(path);
  const auto container = MltpContainer::Scramble(iniText, data().PassPhrase());
  // ADD_FAILURE is used instead of an ASSERT because the function returns a value. The path is
  // returned even when writing failed.
  if (!container || !file.open(QIODevice::WriteOnly) || file.write(*container) != container->size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
  return path;
}

QByteArray TransferFixture::PlainText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return MltpContainer::Descramble(file.readAll(), data().PassPhrase()).value_or(QByteArray());
}

std::vector<std::int32_t> TransferFixture::Values(int parameter, int count) {
  std::vector<std::int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(data().Image().Get(parameter, i));
  return values;
}

std::int32_t TransferFixture::Units(double ms) {
  return datastore::MillisecondsToTimeUnits(ms, 2560);
}

// Matches only files named _mt*.tmp, the prefix Create uses for containers, so folders and
// recordings are not counted.
QStringList TemporaryLeftovers() {
  return QDir(QDir::tempPath()).entryList({QStringLiteral("_mt*.tmp")}, QDir::Files);
}
