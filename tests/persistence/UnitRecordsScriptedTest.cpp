// The workshop records on a scripted unit: what a point costs the unit and the store, a unit
// without a serial of its own, a write whose reply was lost, texts and a new serial number.

#include <QDir>
#include <QTemporaryDir>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "persistence/UnitJournal.h"
#include "persistence/UnitRecords.h"
#include "support/DataStoreFixture.h"

namespace {

using datastore::RestoreTrigger;

class UnitRecordsScriptedTest : public DataStoreFixture {
 protected:
  void SetUp() override {
    DataStoreFixture::SetUp();
    ASSERT_TRUE(install_.isValid());
    data().LoadStdTexts();
    data().PrepareEcuIdentity(30);
    link_.SetConnected(true);
    records_ = std::make_unique<records::UnitRecords>(data(), dialogs_, install_.path(),
                                                      QStringLiteral("records"));
    records_->Install();
  }
  void TearDown() override {
    data().SetUnitRecordHooks({});
    records_.reset();
    DataStoreFixture::TearDown();
  }
  // Memory holds the configuration of the unit on the lead, numbered `serial`.
  void ConnectedUnit(const QByteArray& serial) {
    for (int i = 0; i < TStreamDati::kSerialNumberLength; ++i)
      Preset(datastore::kParamSerial, i, i < serial.size() ? serial[i] : 0);
    data().SetConfigurationOrigin(true, serial);
  }
  QStringList Journal(const QByteArray& serial) {
    return records::UnitJournal(records_->Store().UnitFolder(serial)).Lines();
  }
  QString Field(const QString& line, int index) {
    return line.section(QLatin1Char('\t'), index, index);
  }
  QString Text(int id) { return data().Translator.GetStringCP(id); }

  QTemporaryDir install_;
  std::unique_ptr<records::UnitRecords> records_;
};

TEST_F(UnitRecordsScriptedTest, APointCostsNoExchangeAndChangesNothingTheStoreKeeps) {
  ConnectedUnit("UNIT0001");
  data().SetConfigFilePath(QStringLiteral("/somewhere/Panda.g34"));
  data().ConfigModified = true;
  link_.ClearCalls();

  EXPECT_TRUE(data().TakeRestorePoint(RestoreTrigger::FileLoad));

  EXPECT_EQ(records_->Store().Points("UNIT0001").size(), 1u);
  EXPECT_TRUE(link_.Exchanges().empty());
  EXPECT_EQ(data().ConfigFilePath(), QStringLiteral("/somewhere/Panda.g34"));
  EXPECT_TRUE(data().ConfigModified);
  EXPECT_EQ(data().ConfigurationUnit(), "UNIT0001");
  EXPECT_TRUE(data().ConfigurationComplete());
  EXPECT_TRUE(dialogs_.History().empty());
}

// A unit never given a serial answers a stand-in that every such unit shares: their points and
// journals would mix in one folder.
TEST_F(UnitRecordsScriptedTest, AUnitWithoutItsOwnSerialGetsNoFolder) {
  ConnectedUnit(TStreamDati::kSerialNotInEcu);
  EXPECT_TRUE(data().TakeRestorePoint(RestoreTrigger::Calibration)) << "the operation goes on";
  EXPECT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 5), 1);
  EXPECT_FALSE(QDir(records_->Store().Root()).exists());
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text, Text(kTextUnitWithoutSerial));
}

TEST_F(UnitRecordsScriptedTest, AWriteWhoseReplyIsLostIsMarkedAndMemoryStopsVouching) {
  ConnectedUnit("UNIT0002");
  link_.Refuse("Write", datastore::kParamChangeOverDelay);
  link_.SetLastStatus(ScriptedLink::kStatusNoLink);
  EXPECT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 5), 0);
  const QStringList lines = Journal("UNIT0002");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(Field(lines[0], 3), Text(kTextWriteNotConfirmed));
  EXPECT_FALSE(data().MemoryHoldsConnectedUnit());
}

TEST_F(UnitRecordsScriptedTest, ATextIsOneLineAndANewSerialKeepsMemoryVouching) {
  ConnectedUnit("UNIT0003");
  data().SetConfigTitle("PANDA 1.2");
  data().SetEcuSerial("UNIT0004");
  EXPECT_TRUE(data().MemoryHoldsConnectedUnit()) << "the same unit under its new number";
  const QStringList before = Journal("UNIT0003");
  const QStringList after = Journal("UNIT0004");
  // The title, the certified bit its change clears, the serial number: one line each.
  ASSERT_EQ(before.size(), 3) << before.join(" / ").toStdString();
  EXPECT_TRUE(Field(before[0], 2).endsWith(QStringLiteral("→ PANDA 1.2")))
      << before[0].toStdString();
  EXPECT_EQ(Field(before[1], 1), QStringLiteral("P%1").arg(datastore::kParamTitle));
  EXPECT_EQ(Field(before[2], 2), QStringLiteral("UNIT0003 → UNIT0004"));
  EXPECT_TRUE(after.isEmpty()) << "the lines stay with the unit they were written to";
  EXPECT_TRUE(data().TakeRestorePoint(RestoreTrigger::Calibration));
  EXPECT_EQ(records_->Store().Points("UNIT0004").size(), 1u);
}

}  // namespace
