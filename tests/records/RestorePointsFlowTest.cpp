// The restore points flow against ecusim: what the unit and the records folder hold after a
// point is written back, after the questions are answered, and when a step is refused.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "ConnectionFixture.h"
#include "l10n/TextIds.h"
#include "persistence/UnitRecords.h"
#include "records/RestorePointsFlow.h"
#include "support/ScriptedMailClient.h"

namespace {

using datastore::RestoreTrigger;
// Rows of the flow are found by comparing their serial with this one.
constexpr char kUnitSerial[] = "7Hk2Qz9LmP4xT1vB8nRw";  // ecusim's configured unit
// A serial no connected unit has; points copied under it stand for a point met on another car.
constexpr char kOtherSerial[] = "OTHER-UNIT_01";

// A view that records calls instead of opening windows. waitsOpen counts ShowWait calls since the
// last CloseWait, so 0 means no wait window was left open.
class RecordingPointsView final : public records::RestorePointsView {
 public:
  void ShowWait(const WaitWindowText&) override { ++waitsOpen; }
  void CloseWait() override { waitsOpen = 0; }
  void CompareWithUnit(const QString& first) override { comparedWithUnit.append(first); }
  void CompareFiles(const QString& first, const QString& second) override {
    comparedFiles.emplace_back(first, second);
  }
  int waitsOpen = 0;
  QStringList comparedWithUnit;
  std::vector<std::pair<QString, QString>> comparedFiles;
};

class RestorePointsFlowTest : public ConnectionFixture {
 protected:
  // ecusim connected, its connect point made; the two values changed since.
  void ConnectAndChange() {
    // A fresh installation folder each time, so a case may run twice in one test.
    install_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(install_->isValid());
    StartOnEcusim({});
    // Records are built and installed before connecting, so the connect itself makes the connect
    // point asserted below.
    records_ = std::make_unique<records::UnitRecords>(data(), dialogs_, install_->path(),
                                                      QStringLiteral("records"));
    records_->Install();
    connection().Connect();
    ASSERT_TRUE(data().UnitConnected());
    ASSERT_FALSE(records_->ConnectPoint().isEmpty());
    // Values read from the unit before the changes, to tell a restore from no restore.
    original_ = std::make_pair(Unit(datastore::kParamChangeOverDelay),
                               Unit(datastore::kParamReducerTemperature));
    ASSERT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 9), 1);
    ASSERT_EQ(data().SetValue(datastore::kParamReducerTemperature, 45), 1);
    changed_ = std::make_pair(Unit(datastore::kParamChangeOverDelay),
                              Unit(datastore::kParamReducerTemperature));
    // The write must really change the unit, or a restore could not be seen.
    ASSERT_NE(changed_, original_);
    // Dialogs are cleared so tests see only what the flow shows.
    dialogs_.Clear();
    // The flow is built last, after the connect point exists, so its lists include it.
    flow_ = std::make_unique<records::RestorePointsFlow>(Services(), *records_, view_,
                                                         install_->path());
  }
  // Also called from the loops below and again by the framework; the resets do nothing on empty
  // pointers and the hooks are cleared only while records exist, so running twice is harmless.
  void TearDown() override {
    flow_.reset();
    if (records_) data().SetUnitRecordHooks({});
    records_.reset();
    ConnectionFixture::TearDown();
  }

  WindowServices Services() {
    return {data(), data().PersonalisationService(), dialogs_, clock_, messenger_, mail_};
  }
  std::pair<std::int32_t, std::int32_t> UnitValues() {
    return std::make_pair(Unit(datastore::kParamChangeOverDelay),
                          Unit(datastore::kParamReducerTemperature));
  }
  // Index of the unit with `serial` in the flow's list, or -1 when none has it.
  int UnitRow(const QByteArray& serial) {
    const auto& units = flow_->Units();
    for (std::size_t i = 0; i < units.size(); ++i)
      if (units[i].serial == serial) return static_cast<int>(i);
    return -1;
  }
  // The connect point kept as a point of another unit, as if met on another car.
  void CopyConnectPointTo(const QByteArray& serial) {
    // A second store on the same root registers the serial; the copied file gets a name with a
    // fixed time stamp, and Reload makes the flow list it.
    records::RestorePointStore store(records_->Store().Root());
    QString error;
    ASSERT_TRUE(store.NoteSeen(serial, 30, QDateTime::currentDateTime(), &error));
    ASSERT_TRUE(QFile::copy(
        records_->ConnectPoint(),
        QDir(store.UnitFolder(serial)).filePath(QStringLiteral("20240102-030405-connect.g34"))));
    flow_->Reload();
  }
  int PointCount(const QByteArray& serial) {
    return static_cast<int>(records_->Store().Points(serial).size());
  }

  std::unique_ptr<QTemporaryDir> install_;
  RealClock clock_;
  ScriptedMailClient mail_;
  RecordingPointsView view_;
  std::unique_ptr<records::UnitRecords> records_;
  std::unique_ptr<records::RestorePointsFlow> flow_;
  std::pair<std::int32_t, std::int32_t> original_{};
  std::pair<std::int32_t, std::int32_t> changed_{};
};

TEST_F(RestorePointsFlowTest, ThePointWrittenBackIsWhatTheUnitHoldsAndWhatItHeldIsKept) {
  ConnectAndChange();
  const int unit = UnitRow(kUnitSerial);
  ASSERT_GE(unit, 0);
  EXPECT_EQ(flow_->Units()[unit].serialText, QString::fromLatin1(kUnitSerial));
  ASSERT_EQ(flow_->Points(unit).size(), 1u);
  const QStringList journal = flow_->Journal();
  ASSERT_GE(journal.size(), 2);
  EXPECT_TRUE(journal[0].contains(QStringLiteral("P17"))) << journal[0].toStdString();

  // Row 0 is the only point, the connect point: written back with no dialog, no wait window left
  // open, and the original values.
  EXPECT_TRUE(flow_->WriteToUnit(unit, 0));
  EXPECT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  EXPECT_EQ(view_.waitsOpen, 0);
  EXPECT_EQ(UnitValues(), original_);

  // The unit as it was before the write is a point of its own, newest first.
  const std::vector<records::PointRow> points = flow_->Points(unit);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].point.trigger, RestoreTrigger::RestoreWrite);
  EXPECT_EQ(points[0].trigger, Text(kTextTriggerRestoreWrite));
  // Writing that one back brings the changes back.
  EXPECT_TRUE(flow_->WriteToUnit(unit, 0));
  EXPECT_EQ(UnitValues(), changed_);

  // Comparing with "another point" without choosing one takes the one made before it.
  flow_->CompareWithPoint(unit, 1, -1);
  ASSERT_EQ(view_.comparedFiles.size(), 1u);
  const std::vector<records::PointRow> now = flow_->Points(unit);
  // Three points after the second write; the chosen row 1 is compared with row 2, the older one,
  // passed first.
  EXPECT_EQ(view_.comparedFiles[0], std::make_pair(now[2].point.path, now[1].point.path));
}

TEST_F(RestorePointsFlowTest, AnotherUnitsPointIsWrittenOnlyAfterYes) {
  struct Case {
    MessageAnswer answer;
    bool written;
  };
  // No first, then Yes; each pass reconnects into a fresh install folder.
  for (const Case& c : {Case{MessageAnswer::No, false}, Case{MessageAnswer::Yes, true}}) {
    SCOPED_TRACE(c.written ? "Yes" : "No");
    ConnectAndChange();
    // Leaves the loop when setup failed, since its ASSERTs only left the helper.
    if (HasFatalFailure()) return;
    CopyConnectPointTo(kOtherSerial);
    const int pointsBefore = PointCount(kUnitSerial);
    dialogs_.QueueAnswer(c.answer);
    EXPECT_EQ(flow_->WriteToUnit(UnitRow(kOtherSerial), 0), c.written);
    ASSERT_EQ(dialogs_.History().size(), 1u) << dialogs_.MessageTexts().join(" / ").toStdString();
    EXPECT_TRUE(dialogs_.History()[0].text.contains(QLatin1String(kOtherSerial)));
    EXPECT_TRUE(dialogs_.History()[0].text.contains(QLatin1String(kUnitSerial)));
    EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(UnitValues(), c.written ? original_ : changed_);
    EXPECT_EQ(data().ConnectedUnitSerial(), QByteArray(kUnitSerial)) << "the unit keeps its number";
    // Only a write made after Yes adds a point under the connected unit's serial.
    EXPECT_EQ(PointCount(kUnitSerial), pointsBefore + (c.written ? 1 : 0));
    // Torn down here so the next pass starts from a new connection.
    TearDown();
  }
}

TEST_F(RestorePointsFlowTest, UndoSinceConnectAsksAndWritesTheConnectPointBack) {
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    const bool yes = answer == MessageAnswer::Yes;
    SCOPED_TRACE(yes ? "Yes" : "No");
    ConnectAndChange();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(flow_->CanUndoSinceConnect());
    dialogs_.QueueAnswer(answer);
    EXPECT_EQ(flow_->UndoSinceConnect(), yes);
    ASSERT_EQ(dialogs_.History().size(), 1u);
    EXPECT_EQ(dialogs_.History()[0].text, Text(kTextRestoreUndoQuestion));
    EXPECT_EQ(UnitValues(), yes ? original_ : changed_);
    TearDown();
  }
}

TEST_F(RestorePointsFlowTest, NothingIsWrittenWhenThePointBeforeTheWriteIsRefused) {
  ConnectAndChange();
  datastore::UnitRecordHooks refusing;
  // Every restore point is refused, so the write must stop before touching the unit.
  refusing.restorePoint = [](RestoreTrigger) { return false; };
  data().SetUnitRecordHooks(refusing);
  EXPECT_FALSE(flow_->WriteToUnit(UnitRow(kUnitSerial), 0));
  EXPECT_EQ(UnitValues(), changed_);
  EXPECT_EQ(view_.waitsOpen, 0);
}

TEST_F(RestorePointsFlowTest, WithoutAUnitEveryUnitCommandSaysSoAndWritesNothing) {
  ConnectAndChange();
  connection().Disconnect();
  ASSERT_FALSE(data().UnitConnected());
  const int unit = UnitRow(kUnitSerial);
  // Each of the three commands shows one warning that begins with the not-connected text.
  EXPECT_FALSE(flow_->WriteToUnit(unit, 0));
  EXPECT_FALSE(flow_->UndoSinceConnect());
  flow_->CompareWithUnit(unit, 0);
  EXPECT_TRUE(view_.comparedWithUnit.isEmpty());
  ASSERT_EQ(dialogs_.History().size(), 3u);
  for (const auto& shown : dialogs_.History())
    EXPECT_TRUE(shown.text.startsWith(Text(kTextNotConnectedWarning)));
  // Only the connect point: nothing was written.
  EXPECT_EQ(PointCount(kUnitSerial), 1);
}

TEST_F(RestorePointsFlowTest, SaveAsCopiesThePointWholeAndOwnerOnly) {
  ConnectAndChange();
  const int unit = UnitRow(kUnitSerial);
  const QString target = install_->filePath(QStringLiteral("ConfigLPG/copy.g34"));
  // An earlier file of the same name, readable by all, is replaced by an owner-only one.
  QDir().mkpath(install_->filePath(QStringLiteral("ConfigLPG")));
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  // The old file is made readable by group and others, so the copy's permissions below show they
  // were replaced.
  ASSERT_TRUE(old.setPermissions(old.permissions() | QFile::ReadOther | QFile::ReadGroup));

  // The queued file answers the save dialog the flow opens.
  dialogs_.QueueFile(target);
  ASSERT_TRUE(flow_->SaveAs(unit, 0));
  const FileDialogRequest& asked = dialogs_.History().back().request;
  EXPECT_EQ(QDir(asked.folder).canonicalPath(),
            QDir(install_->filePath(QStringLiteral("ConfigLPG"))).canonicalPath());
  EXPECT_TRUE(asked.overwritePrompt);
  QFile point(records_->ConnectPoint());
  QFile copy(target);
  ASSERT_TRUE(point.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), point.readAll());
  // The user bits Qt reports for the current user are masked out; what is left must be owner read
  // and write only.
  EXPECT_EQ(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);

  // A folder that is not there: told, nothing left behind.
  const QString nowhere = install_->filePath(QStringLiteral("missing/copy.g34"));
  // A path whose folder does not exist: an error message and no file.
  dialogs_.QueueFile(nowhere);
  EXPECT_FALSE(flow_->SaveAs(unit, 0));
  EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
  EXPECT_FALSE(QFile::exists(nowhere));
}

}  // namespace
