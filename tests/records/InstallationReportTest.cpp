// The installation report: what it says about a unit served by ecusim, and its pages as PDF.

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/InjectorNames.h"
#include "persistence/UnitRecords.h"
#include "records/InstallationReport.h"
#include "records/InstallationReportPrint.h"
#include "service/Calibratar.h"
#include "service/CalibrationRun.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"

namespace {

// The serial ecusim's unit reports; the unit section must show it exactly as it is.
constexpr char kEcusimSerial[] = "7Hk2Qz9LmP4xT1vB8nRw";
// Index passed to SetLinguaCorrente; the other index used in these tests, 0, is the one the PDF
// file names mark "it".
constexpr int kEnglish = 1;
// A fixed print time, so the content built does not depend on when the test runs.
const QDateTime kPrintTime(QDate(2024, 5, 17), QTime(10, 30));

// Each test starts ecusim through the base fixture, builds UnitRecords in a temporary install
// folder, and reads the report from the datastore and those records.
class InstallationReportTest : public EcusimStoreFixture {
 protected:
  // The base gets the virtual clock and an install with both the resources and the languages
  // folders.
  InstallationReportTest()
      : EcusimStoreFixture(clock_, InstallFolder::kResources | InstallFolder::kLanguages) {}

  // The order matters: the configuration is started first so data_ exists before UnitRecords is
  // built over it, then Install, then the whole-write step with the Connect trigger, as a connect
  // would call it.
  void StartRecorded(const QStringList& arguments) {
    // An ASSERT in a void helper only leaves the helper, so every caller checks HasFatalFailure
    // right after.
    ASSERT_TRUE(install_.isValid());
    StartWithConfiguration(arguments);
    records_ = std::make_unique<records::UnitRecords>(*data_, dialogs_, install_.path(),
                                                      QStringLiteral("records"));
    records_->Install();
    ASSERT_TRUE(records_->BeforeWholeWrite(datastore::RestoreTrigger::Connect));
  }
  // Hooks on data_ are cleared before records_ is destroyed, so no hook set on the datastore
  // outlives the records it was installed for.
  void TearDown() override {
    if (data_) data_->SetUnitRecordHooks({});
    records_.reset();
    EcusimStoreFixture::TearDown();
  }
  // The records are chosen by RecordsForReport; the print time is the fixed one, so two calls give
  // the same content for the same state.
  records::InstallationReportContent Report() {
    return records::BuildInstallationReport(*data_, records::RecordsForReport(*records_, *data_),
                                            kPrintTime);
  }
  // Translated text for `id` in the translator's current language.
  QString Text(int id) { return data_->Translator.GetStringCP(id); }
  // Only the PDF test loads the language library, because it switches language per case.
  void UseLanguages() {
    data_->Translator.SetDllName(QStringLiteral(ECU_BIN_DIR "/libLanguages.so"));
    ASSERT_TRUE(data_->Translator.LoadLanguageLibrary());
  }

  // The section titled by text `titleId`; fails the test when there is none.
  const records::ReportSection& Section(const records::InstallationReportContent& content,
                                        int titleId) {
    // A section matches when its title equals the translated text, so it depends on the current
    // language.
    const auto found =
        std::find_if(content.sections.begin(), content.sections.end(),
                     [&](const records::ReportSection& s) { return s.title == Text(titleId); });
    // A static empty section is returned so the caller can still read rows and lines; the failure
    // is non-fatal and the test goes on.
    if (found == content.sections.end()) {
      ADD_FAILURE() << "no section " << titleId;
      static const records::ReportSection none;
      return none;
    }
    return *found;
  }
  // The value of the row whose label begins as text `labelId` does.
  QString Value(const records::ReportSection& section, int labelId) {
    // Mnemonic '&' markers and outer blanks are dropped, and a row matches when the cleaned text
    // begins with the row label: for instance "&Model:" becomes "Model:", which begins with a row
    // label "Model".
    const QString label = Text(labelId).remove(QLatin1Char('&')).trimmed();
    for (const records::ReportRow& row : section.rows)
      if (label.startsWith(row.label)) return row.value;
    // An empty value after a non-fatal failure, so the comparison that follows fails too.
    ADD_FAILURE() << "no row " << labelId << " in " << section.title.toStdString();
    return {};
  }

  VirtualClock clock_;
  QTemporaryDir install_;
  std::unique_ptr<records::UnitRecords> records_;
};

TEST_F(InstallationReportTest, IdentitySettingsKMapFaultsAndJournalComeFromTheUnit) {
  // The firmware is the one the unit reports, whatever a file loaded before named.
  StartRecorded({"--fault", "0:5", "--fault", "2", "--firmware", "4.9"});
  // Stops here if StartRecorded failed, since its own ASSERTs only left the helper.
  ASSERT_FALSE(HasFatalFailure());
  // SetValue returns 1 here; the change also adds the journal line whose third cell is checked
  // below to end in "1800".
  ASSERT_EQ(data_->SetValue(datastore::kParamChangeOver, 1800), 1);
  // Versions set here that differ from the "4.9" the unit reports through --firmware.
  data_->SetVersionTexts("3.1", "1.2", "3.0");
  // Journal length and modified flag are taken before Report, so any write made while building it
  // would show as a difference.
  const qsizetype journalled = records_->JournalSinceConnect().size();
  const bool modified = data_->ConfigModified;
  const records::InstallationReportContent content = Report();
  // Reading the report writes nothing: no journal line, nothing marked changed.
  EXPECT_EQ(records_->JournalSinceConnect().size(), journalled);
  EXPECT_EQ(data_->ConfigModified, modified);

  const records::ReportSection& unit = Section(content, kTextReportUnit);
  EXPECT_EQ(Value(unit, kTextReportModel), QStringLiteral("30"));
  EXPECT_EQ(Value(unit, kTextReportSerial), QString::fromLatin1(kEcusimSerial));
  EXPECT_EQ(Value(unit, kTextFirmwareVersion), QStringLiteral("4.9"));
  // The connection state is one of the section's free lines, not a labelled row.
  EXPECT_TRUE(unit.lines.contains(Text(kTextConnected)));

  const records::ReportSection& settings = Section(content, kTextReportSettings);
  EXPECT_EQ(Value(settings, kTextFuelType), Text(kTextLpg));
  EXPECT_EQ(Value(settings, kTextInjectors),
            datastore::InjectorName(data_->GetInjectorType(1), personalisation_.HasFeature({4})));
  // The value is the number, one space, then the rpm unit text.
  EXPECT_EQ(Value(settings, kTextChangeOverRpm), QStringLiteral("1800 ") + Text(kTextUnitRpm));

  const records::ReportSection& kmap = Section(content, kTextReportKMap);
  ASSERT_TRUE(kmap.table);
  // One table row per K-map row up to GetKMapLastRow and one column head per K-map column, each
  // cell matching the map.
  ASSERT_EQ(static_cast<int>(kmap.table->cells.size()), data_->GetKMapLastRow());
  ASSERT_EQ(kmap.table->columnHeads.size(), data_->GetKMapColCount());
  for (int r = 0; r < data_->GetKMapLastRow(); ++r)
    for (int c = 0; c < data_->GetKMapColCount(); ++c)
      EXPECT_EQ(kmap.table->cells[static_cast<std::size_t>(r)].at(c).toInt(),
                data_->GetKMapCell(r, c))
          << r << ", " << c;
  // The first head is the axis value rounded down to tens: an axis value of 1234 gives 1234 / 10 *
  // 10 = 1230.
  EXPECT_EQ(kmap.table->columnHeads.constFirst().toInt(), data_->GetKMapColAxis(0) / 10 * 10);

  // Each --fault option gives one line, in the order the options were given.
  EXPECT_EQ(Section(content, kTextReportFaults).lines,
            QStringList({"Iniettori gas (A, C)", "Elettrovalvola serbatoio"}));

  const records::ReportSection& journal = Section(content, kTextReportJournal);
  ASSERT_TRUE(journal.table);
  const QStringList& lines = records_->JournalSinceConnect();
  // Every journal line since connect becomes one row, split at its tabs: a line with three tabs
  // gives four cells.
  ASSERT_EQ(journal.table->cells.size(), static_cast<std::size_t>(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i)
    EXPECT_EQ(journal.table->cells[static_cast<std::size_t>(i)], lines[i].split('\t'));
  EXPECT_TRUE(std::any_of(journal.table->cells.begin(), journal.table->cells.end(),
                          [](const QStringList& row) { return row.at(2).endsWith("1800"); }));

  // Nothing was recorded as calibrated, so the result says it was not run.
  EXPECT_EQ(Value(Section(content, kTextReportCalibration), kTextReportResult),
            Text(kTextReportNotRun));
}

// The changes since connect belong to the unit that was on the lead: once it is gone they are
// not printed beside what memory holds.
TEST_F(InstallationReportTest, WithoutTheUnitFaultsAreNotReadAndSaySo) {
  StartRecorded({"--fault", "2"});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(data_->SetValue(datastore::kParamChangeOver, 1800), 1);
  ASSERT_FALSE(records_->JournalSinceConnect().isEmpty());
  // Disconnected after the journal has lines, so the empty journal section below comes from the
  // missing unit, not from an empty journal.
  link_->Disconnect();
  const records::InstallationReportContent content = Report();
  EXPECT_EQ(Section(content, kTextReportFaults).lines, QStringList{Text(kTextNotConnected)});
  EXPECT_TRUE(Section(content, kTextReportUnit).lines.contains(Text(kTextNotConnected)));
  EXPECT_EQ(Section(content, kTextReportJournal).lines, QStringList{Text(kTextReportNone)});
}

TEST_F(InstallationReportTest, TheLastCalibrationIsKeptUntilAnotherUnitConnects) {
  StartRecorded({});
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    datastore::CalibrationOutcome outcome;
    int resultText;
    QString defaultK;
  };
  // Recorded in turn, each replacing the one before; when nothing was read back the default K is
  // an en dash instead of a number.
  const Case cases[] = {
      {{.readBack = true, .defaultK = 87}, kTextReportCompleted, QStringLiteral("87")},
      {{.readBack = false}, kTextReportNotReadBack, QString(QChar(0x2013))},
  };
  for (const Case& c : cases) {
    data_->RecordCalibration(c.outcome);
    const records::InstallationReportContent content = Report();
    const records::ReportSection& s = Section(content, kTextReportCalibration);
    // startsWith, since the result text may carry more after the outcome.
    EXPECT_TRUE(Value(s, kTextReportResult).startsWith(Text(c.resultText)));
    EXPECT_EQ(Value(s, kTextReportDefaultK), c.defaultK);
  }

  // A calibration held again, so the reconnect below starts with one.
  data_->RecordCalibration({.readBack = true, .defaultK = 87});
  ASSERT_TRUE(records_->BeforeWholeWrite(datastore::RestoreTrigger::Connect));
  EXPECT_TRUE(records_->LastCalibration()) << "the same unit connected again";
  // Another unit in memory, as a connect would have read it.
  const QByteArray other = "OtherUnit00000000001";
  for (int j = 0; j < other.size(); ++j)
    data_->Image().Set(datastore::kParamSerial, j, other.at(j));
  // A connect with a different serial in memory drops the last calibration.
  ASSERT_TRUE(records_->BeforeWholeWrite(datastore::RestoreTrigger::Connect));
  EXPECT_FALSE(records_->LastCalibration());
}

TEST_F(InstallationReportTest, ACalibrationEndedInItsWindowReachesTheReport) {
  // A warm engine at idle, short steps, a unit that restarts at once.
  clock_.SetAfterSleep([](std::uint64_t) { QTest::qWait(20); });
  StartRecorded({"--warm", "--driver", "idle", "--calibration-step-ms", "100", "--restart-ms", "0",
                 "--restart-silence", "0"});
  ASSERT_FALSE(HasFatalFailure());
  ScriptedMailClient mail;
  TFormCalibraTar window(
      nullptr, QStringLiteral("Taratura automatica"),
      WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail});
  // Ticks are paused so the loop below drives the window's refresh itself.
  window.Refresh().Pause();  // the test ticks
  QTest::keyClick(&window, Qt::Key_Return);
  using State = service::CalibrationRun::State;
  // At most 150 ticks 200 ms apart, about 30 s of waiting, ending as soon as the run leaves
  // Running.
  for (int i = 0; i < 150 && window.Run().CurrentState() == State::Running; ++i) {
    QTest::qWait(200);
    window.Refresh().Tick();
  }
  ASSERT_EQ(window.Run().CurrentState(), State::Ended);

  const records::InstallationReportContent content = Report();
  const records::ReportSection& s = Section(content, kTextReportCalibration);
  EXPECT_TRUE(Value(s, kTextReportResult).startsWith(Text(kTextReportCompleted)));
  // The expected default K is computed from the K-map as the run left it.
  const int meanK = service::DefaultKValue([&](int r, int c) { return data_->GetKMapCell(r, c); });
  EXPECT_EQ(Value(s, kTextReportDefaultK), QString::number(meanK));
}

// PDF pages of the page sizes the tool is used with, with a journal that fits and one that
// does not: one page, or two and never more.
TEST_F(InstallationReportTest, PdfHasOneOrTwoPagesOfEachSize) {
  StartRecorded({"--fault", "0:5"});
  ASSERT_FALSE(HasFatalFailure());
  // `few` holds the records as they are now; `many` adds 300 journal lines to a copy, so one
  // journal fits on a page and the other does not.
  records::ReportRecords few = records::RecordsForReport(*records_, *data_);
  records::ReportRecords many = few;
  // Minute is i % 60, zero-padded, and the new value 1500 + i: i = 75 gives "10:15:00" and "1500 →
  // 1575".
  for (int i = 0; i < 300; ++i)
    many.journal << QStringLiteral("2024-05-17 10:%1:00\tChange-over rpm\t1500 → %2\taccepted")
                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                        .arg(1500 + i);
  struct Case {
    QPageSize::PageSizeId size;
    const char* name;
    int language;
    const records::ReportRecords* records;
    int pages;
  };
  std::vector<Case> cases;
  // Two languages times two page sizes times two journals: eight cases.
  for (const int language : {0, kEnglish}) {
    cases.push_back({QPageSize::A4, "a4", language, &few, 1});
    cases.push_back({QPageSize::Letter, "letter", language, &few, 1});
    cases.push_back({QPageSize::A4, "a4", language, &many, 2});
    cases.push_back({QPageSize::Letter, "letter", language, &many, 2});
  }
  // The library is loaded once, before the loop, so each case can switch language.
  UseLanguages();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language) + " " +
                 std::to_string(c.pages));
    data_->Translator.SetLinguaCorrente(c.language);
    // For instance "report-letter-en-2.pdf" for Letter, English, two pages.
    const QString path =
        install_.path() + QStringLiteral("/report-%1-%2-%3.pdf")
                              .arg(QLatin1String(c.name), c.language == kEnglish ? "en" : "it")
                              .arg(c.pages);
    {
      // The writer lives in this block so the file is finished when it is destroyed, before it is
      // read back.
      QPdfWriter writer(path);
      writer.setPageSize(QPageSize(c.size));
      const records::InstallationReportContent content =
          records::BuildInstallationReport(*data_, *c.records, kPrintTime);
      // DrawInstallationReport returns the number of pages it drew.
      EXPECT_EQ(records::DrawInstallationReport(content, writer), c.pages);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Counts page objects; the lookahead skips "/Pages", the page tree, so the count equals the
    // pages drawn. fromLatin1 keeps each byte as one character.
    EXPECT_EQ(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))),
        c.pages);
  }
}

}  // namespace
