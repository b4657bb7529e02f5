// End to end: whole configurations to and from ecusim over a pseudo-terminal, with the real
// communication library, including a link that drops in the middle of a transfer.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "TransferFixture.h"
#include "link/Iodata.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/RealClock.h"
#include "support/ConfigurationValues.h"
#include "support/EcusimStoreFixture.h"
#include "support/VirtualClock.h"

namespace {

class TransferOnEcusim : public EcusimStoreFixture {
 protected:
  TransferOnEcusim() : EcusimStoreFixture(clock_) {}
  explicit TransferOnEcusim(Clock& clock) : EcusimStoreFixture(clock) {}

  void Start(const QStringList& arguments) {
    EcusimStoreFixture::Start(arguments);
    if (!HasFatalFailure()) {
      ASSERT_TRUE(data_->ReadEcuIdentity());
      data_->LoadStdTexts();  // as after start-up: the failure boxes speak
    }
  }

  std::map<std::string, std::int32_t> PlainValues() { return PlainConfigurationValues(*data_); }

  // Loads the defaults and changes a few values; returns what a write must leave in the unit.
  std::map<std::string, std::int32_t> PrepareConfiguration() {
    TStreamDati& data = *data_;
    EXPECT_TRUE(TransferConfiguration(data, TxReadFile, {}, 0, GroupAll, false));
    data.SetConfigNotes("WORKSHOP NOTE 42");
    data.Image().Set(528, 0, 2345);
    data.Image().SetCell(84, 5, 5, 150);
    data.Image().Set(1591, 3, 1500);
    for (int i = 0; i < 28; ++i) data.Image().Set(53, 2 + i, i < 7 ? "E2E CAR"[i] : 0);
    auto written = PlainValues();
    EXPECT_EQ(written.at("85/0/0"), 0);
    written["85/0/0"] = 150;  // a unit of family 2 gets the emulation rpm delay default
    return written;
  }

  // Reads the whole configuration back from the unit and compares it with `written`.
  void ExpectUnitHolds(const std::map<std::string, std::int32_t>& written) {
    TStreamDati& data = *data_;
    data.Image().Clear();
    data.Image().Set(633, 0, 2560);
    data.SetConfigNotes({});
    ASSERT_TRUE(TransferConfiguration(data, TxReadEcu, {}, 0, GroupAll, true));
    int differing = 0;
    for (const auto& [name, value] : PlainValues()) {
      if (value != written.at(name) && ++differing <= 5)
        ADD_FAILURE() << name << ": read " << value << ", written " << written.at(name);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(data.GetConfigNotes(), QByteArray("WORKSHOP NOTE 42").leftJustified(64, ' '))
        << "a shorter note comes back padded with blanks";
    EXPECT_EQ(data.GetConfigTitle(), "E2E CAR");
    EXPECT_EQ(data.GetLastProgDate(), QDate(1899, 12, 30).daysTo(QDate::currentDate()));
  }

  QString Text(int id) { return data_->Translator.GetStringCP(id); }

  RealClock clock_;
  QTemporaryDir files_;
};

TEST_F(TransferOnEcusim, AFullWriteReadsBackFromTheUnit) {
  Start({});
  const auto written = PrepareConfiguration();
  ASSERT_TRUE(TransferConfiguration(*data_, TxWriteEcu, {}, 0, GroupAll, true));
  EXPECT_TRUE(data_->VirEzivevezur.Link()->IsConnected()) << "back after the restart";
  ExpectUnitHolds(written);
  EXPECT_TRUE(dialogs_.History().empty());
}

TEST_F(TransferOnEcusim, ADroppedLinkCompletesWhenTheRetryIsAccepted) {
  Start({"--drop-after", "60", "--drop-ms", "8000"});
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(TransferConfiguration(*data_, TxReadEcu, {}, 0, GroupAll, false));
  EXPECT_EQ(dialogs_.MessageTexts(),
            QStringList{data_->StdTextOf(514) + " " + data_->StdTextOf(70)});
  EXPECT_TRUE(data_->VirEzivevezur.Link()->IsConnected());
}

TEST_F(TransferOnEcusim, ADroppedLinkAnsweredNoWritesNoFile) {
  Start({"--drop-after", "60", "--drop-ms", "8000"});
  const QStringList before = TemporaryLeftovers();
  const QString path = files_.filePath("from-unit.g34");
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(TransferConfiguration(*data_, TxReadEcu | TxWriteFile, path, 0, GroupAll, false));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(TemporaryLeftovers(), before);
}

// On the virtual clock with a quick link and a unit that restarts at once: the program's waits
// (20 s for a unit to come back) cost no real time, while a dropped line stays silent in real
// time.
class QuickTransferOnEcusim : public TransferOnEcusim {
 protected:
  QuickTransferOnEcusim() : TransferOnEcusim(virtualClock_) {}

  void Start(const QStringList& arguments) {
    TransferOnEcusim::Start(QStringList{"--restart-ms", "0", "--restart-silence", "0"} + arguments);
    if (HasFatalFailure()) return;
    link_->SetLinkParamA(2);      // attempts
    link_->SetLinkParamB(100);    // reply time-out, ms
    link_->SetLinkParamC(0, 50);  // settle time and probe time-out, ms
  }

  VirtualClock virtualClock_;
};

TEST_F(QuickTransferOnEcusim, AWriteWhoseLineComesBackEndsAsAnUndisturbedOne) {
  Start({"--drop-after", "60", "--drop-ms", "300"});
  const auto written = PrepareConfiguration();
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(TransferConfiguration(*data_, TxWriteEcu, {}, 0, GroupAll, true));
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(514) + " " + Text(70)}) << "the drop was met";
  ExpectUnitHolds(written);
}

// The retry once found the link closed, passed the unit over and reported success.
TEST_F(QuickTransferOnEcusim, AWriteWhoseLineStaysDownPastTheRetryFailsAndSaysSo) {
  Start({"--drop-after", "60", "--drop-ms", "8000"});
  PrepareConfiguration();
  QElapsedTimer elapsed;
  elapsed.start();
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(TransferConfiguration(*data_, TxWriteEcu, {}, 0, GroupAll, true));
  EXPECT_LT(elapsed.elapsed(), 8000) << "the retry gave up while the line was still down";
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{Text(514) + " " + Text(70), Text(38) + " " + Text(70), Text(516)}));
  EXPECT_FALSE(data_->ConfigurationComplete()) << "a mixture: no title is shown for it";
  EXPECT_TRUE(data_->ConfigurationUnit().isEmpty());
}

// A write that checks the injectors (a file loaded into the unit) used to ask its retry question
// with OK alone, which did not retry.
TEST_F(QuickTransferOnEcusim, ALoadIntoTheUnitAsksYesOrNoAndYesRetries) {
  Start({"--drop-after", "60", "--drop-ms", "300"});
  const auto written = PrepareConfiguration();
  EXPECT_TRUE(data_->ConfigurationUnit().isEmpty()) << "defaults, not the unit's";
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(TransferConfiguration(*data_, TxCheckInjector | TxWriteEcu, {}, 0, GroupAll, true));
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(data_->ConfigurationComplete());
  EXPECT_EQ(data_->ConfigurationUnit(), data_->GetEcuSerial()) << "written to it whole";
  ExpectUnitHolds(written);
}

}  // namespace
