// Restore points and the journal of changes against ecusim: what the records folder holds after
// connects, resets and writes, failures included.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ConnectionFixture.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "persistence/ConfigContainer.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/UnitJournal.h"
#include "persistence/UnitRecords.h"

namespace {

using datastore::RestoreTrigger;
using records::RestorePoint;
// The serial under which ecusim's configured unit files its points and journal.
constexpr char kRecordedSerial[] = "7Hk2Qz9LmP4xT1vB8nRw";  // ecusim's configured unit

class UnitRecordsTest : public ConnectionFixture {
 protected:
  // Records are installed after ecusim starts but before any connect, so the first connect already
  // takes a point.
  void StartRecorded(const QStringList& arguments) {
    ASSERT_TRUE(install_.isValid());
    StartOnEcusim(arguments);
    records_ = std::make_unique<records::UnitRecords>(data(), dialogs_, install_.path(),
                                                      QStringLiteral("records"));
    records_->Install();
  }
  void TearDown() override {
    // Hooks are cleared while records_ still exists, so no hook outlives the object it calls.
    if (records_) data().SetUnitRecordHooks({});
    records_.reset();
    ConnectionFixture::TearDown();
  }

  std::vector<RestorePoint> Points() { return records_->Store().Points(kRecordedSerial); }
  QByteArray PlainText(const QString& path) {
    return records::ComparableText(path, data().PassPhrase());
  }
  // The unit's configuration saved to a file the ordinary way, read from the unit itself.
  QByteArray SavedFromUnit() {
    const QString path = install_.filePath(QStringLiteral("reference.g34"));
    EXPECT_TRUE(TransferConfiguration(data(), transfer::TxReadEcu | transfer::TxWriteFile, path, 0,
                                      transfer::GroupAll, false));
    return PlainText(path);
  }
  // The store's root under the install folder; a file put here blocks every unit folder.
  QString RootFolder() { return install_.filePath(QStringLiteral("RestorePoints")); }

  QTemporaryDir install_;
  std::unique_ptr<records::UnitRecords> records_;
};

TEST_F(UnitRecordsTest, ConnectAndResetEachKeepOnePointOfTheUnitAsItWasBefore) {
  StartRecorded({});
  connection().Connect();
  ASSERT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  std::vector<RestorePoint> points = Points();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].trigger, RestoreTrigger::Connect);
  EXPECT_EQ(points[0].title, QStringLiteral("Demo installation"));
  EXPECT_EQ(records_->ConnectPoint(), points[0].path);
  // Points hold the unit's configuration, so group and others get no read or write bit.
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  EXPECT_EQ(QFile::permissions(points[0].path) & others, QFile::Permissions{});
  EXPECT_EQ(PlainText(points[0].path), SavedFromUnit());

  // The same configuration met again is not stored again.
  connection().Connect();
  EXPECT_EQ(Points().size(), 1u);

  ASSERT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 7), 1);
  // Read after the write of 7, so it is what the reset's point must hold.
  const QByteArray beforeReset = SavedFromUnit();
  // The reset asks for confirmation; Yes lets it go on.
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  connection().ResetFromPc();
  ASSERT_TRUE(data().GetConfigTitle().startsWith("BASE 30 "));
  points = Points();
  ASSERT_EQ(points.size(), 3u) << "the first connect, the reset, the connect after it";
  EXPECT_EQ(points[1].trigger, RestoreTrigger::Reset);
  EXPECT_EQ(PlainText(points[1].path), beforeReset);
  EXPECT_EQ(points[2].trigger, RestoreTrigger::Connect) << "the rebuilt unit";
  EXPECT_NE(PlainText(points[2].path), beforeReset);
}

TEST_F(UnitRecordsTest, AnUnwritableFolderIsToldOnceAndEveryOperationGoesOn) {
  StartRecorded({});
  // A file where the records' folder belongs: no user, however privileged, can write below it.
  QFile blocker(RootFolder());
  // Creating the folder then fails, which is the only way the point can fail here.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  connection().Connect();
  ASSERT_TRUE(data().UnitConnected());
  EXPECT_EQ(data().GetConfigTitle(), "Demo installation") << "the connect read the unit";
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_TRUE(dialogs_.History()[0].text.startsWith(
      data().Translator.GetStringCP(kTextRestorePointNotWritten)));

  EXPECT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 9), 1) << "the write goes on";
  EXPECT_EQ(Unit(datastore::kParamChangeOverDelay), 9);
  // Taking a point still returns true; the failure was reported at the connect, and no second
  // message follows.
  EXPECT_TRUE(data().TakeRestorePoint(RestoreTrigger::Calibration));
  EXPECT_EQ(dialogs_.History().size(), 1u) << "told once";

  // A reset asks before going on without a point; No leaves the unit as it is.
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(data().TakeRestorePoint(RestoreTrigger::Reset));
  ASSERT_EQ(dialogs_.History().size(), 2u);
  EXPECT_EQ(dialogs_.History()[1].buttons, MessageButtons::YesNo);
}

TEST_F(UnitRecordsTest, TheJournalHasALinePerWriteWithItsResult) {
  // ecusim refuses writes of the priming parameter, giving one refused line beside the accepted
  // ones.
  StartRecorded({"--refuse-writes", QString::number(datastore::kParamPriming)});
  connection().Connect();
  ASSERT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();

  EXPECT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 5), 1);
  EXPECT_EQ(data().SetValue(datastore::kParamPriming, 3), 0);

  // The accepted value clears the unit's certified bit, a write of its own.
  const QStringList lines =
      records::UnitJournal(records_->Store().UnitFolder(kRecordedSerial)).Lines();
  // Three lines: the change-over write, the certified-bit write it causes, and the refused priming
  // write. Field 1 names the parameter, field 2 the old and new value, and field 3 the result.
  ASSERT_EQ(lines.size(), 3) << lines.join(" / ").toStdString();
  EXPECT_EQ(lines, records_->JournalSinceConnect());
  const auto field = [&](int line, int index) {
    return lines[line].section(QLatin1Char('\t'), index, index);
  };
  const QString accepted = data().Translator.GetStringCP(kTextWriteAccepted);
  EXPECT_EQ(field(0, 1), QStringLiteral("P%1").arg(datastore::kParamChangeOverDelay));
  EXPECT_TRUE(field(0, 2).endsWith(QStringLiteral("→ 5"))) << lines[0].toStdString();
  EXPECT_EQ(field(0, 3), accepted);
  EXPECT_EQ(field(1, 3), accepted);
  EXPECT_EQ(field(2, 1), QStringLiteral("P%1").arg(datastore::kParamPriming));
  EXPECT_EQ(field(2, 3), data().Translator.GetStringCP(kTextWriteRefused));
}

TEST_F(UnitRecordsTest, TheFirstPointOutlivesTheBoundAndTheNewestAreKept) {
  StartRecorded({});
  connection().Connect();
  ASSERT_EQ(Points().size(), 1u);
  const QString first = Points()[0].path;
  records::RestorePointStore store(RootFolder());
  const int extra = records::kMaxPointsPerUnit + 3;
  for (int i = 1; i <= extra; ++i) {
    // Each point must differ from the last, or the store would skip it as at the second connect.
    data().Image().Set(datastore::kParamChangeOverDelay, 0, i);  // each point differs
    // Each point is written under a pending path and then added; the pending folder must be empty
    // afterwards.
    const QString pending =
        store.PendingPointPath(kRecordedSerial, RestoreTrigger::Calibration,
                               QDateTime::currentDateTime(), QStringLiteral("g34"));
    ASSERT_TRUE(SnapshotConfiguration(data(), pending));
    ASSERT_EQ(store.Add(kRecordedSerial, pending, QStringLiteral("t%1").arg(i), data().PassPhrase(),
                        nullptr, nullptr),
              records::RestorePointStore::AddResult::Added);
  }
  // Worked: after max + 3 additions the store keeps max points: the first one plus the newest max
  // - 1.
  std::vector<RestorePoint> points = Points();
  ASSERT_EQ(points.size(), static_cast<std::size_t>(records::kMaxPointsPerUnit));
  EXPECT_EQ(points.front().path, first);
  // A clock set back names a new point before the first: the first stays all the same.
  data().Image().Set(datastore::kParamChangeOverDelay, 0, 0);
  // A time one day before the first gives a point that sorts before it, yet the first still
  // survives the bound.
  const QString early =
      store.PendingPointPath(kRecordedSerial, RestoreTrigger::Calibration,
                             points.front().time.addDays(-1), QStringLiteral("g34"));
  ASSERT_TRUE(SnapshotConfiguration(data(), early));
  ASSERT_EQ(store.Add(kRecordedSerial, early, QStringLiteral("early"), data().PassPhrase(), nullptr,
                      nullptr),
            records::RestorePointStore::AddResult::Added);
  points = Points();
  ASSERT_EQ(points.size(), static_cast<std::size_t>(records::kMaxPointsPerUnit));
  EXPECT_EQ(points[0].title, QStringLiteral("early"));
  EXPECT_EQ(points[1].path, first);
  points.erase(points.begin(), points.begin() + 1);
  EXPECT_EQ(points.back().title, QStringLiteral("t%1").arg(extra));
  // With extra = max + 3 and the first and the early point kept, the newest max - 2 remain,
  // starting at t6.
  EXPECT_EQ(points[1].title, QStringLiteral("t%1").arg(extra - records::kMaxPointsPerUnit + 3));
  EXPECT_TRUE(QDir(store.UnitFolder(kRecordedSerial) + QStringLiteral("/.pending"))
                  .entryList(QDir::Files | QDir::Hidden)
                  .isEmpty())
      << "nothing left half-written";
}

TEST_F(UnitRecordsTest, ASerialNeverNamesAFolderOutsideTheRecords) {
  records::RestorePointStore store(QStringLiteral("/records/RestorePoints"));
  // Characters outside the allowed set, '.' and '/' here, are percent-encoded, so "../" cannot
  // climb out of the root.
  EXPECT_EQ(store.UnitFolder("../../etc"),
            QStringLiteral("/records/RestorePoints/%2E%2E%2F%2E%2E%2Fetc"));
  EXPECT_EQ(store.UnitFolder("AB-12_x"), QStringLiteral("/records/RestorePoints/AB-12_x"));
  // An empty serial gives no folder at all.
  EXPECT_TRUE(store.UnitFolder("").isEmpty());
}

}  // namespace
