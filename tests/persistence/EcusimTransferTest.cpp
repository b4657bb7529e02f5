// End to end: whole configurations to and from ecusim over a pseudo-terminal, with the real
// communication library, including a link that drops in the middle of a transfer.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <string>

#include "EcusimProcess.h"
#include "TransferFixture.h"
#include "app/Personalisation.h"
#include "link/Iodata.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/KeyCatalogue.h"
#include "platform/ComponentLibrary.h"
#include "platform/RealClock.h"
#include "support/InstallFolder.h"
#include "support/RecordingMessenger.h"
#include "support/ScriptedDialogs.h"

namespace {

using persistence::CatalogueEntry;
using persistence::KeyShape;

constexpr int kReadyState = 172;
constexpr int kReadyTimeoutMs = 5000;

class TransferOnEcusim : public ::testing::Test {
 protected:
  void TearDown() override {
    data_.reset();
    personalisation_.Unbind();
    server_.reset();
    qunsetenv("ECU_LINK_DEVICE");
    ComponentLibrary::SetSearchFolder({});
    ClearSettings();
  }

  void Start(const QStringList& arguments) {
    server_ = std::make_unique<EcusimProcess>(arguments);
    ASSERT_FALSE(server_->Device().isEmpty()) << "ecusim did not start";
    qputenv("ECU_LINK_DEVICE", server_->Device().toLocal8Bit());
    ClearSettings();
    ASSERT_TRUE(folder_.Ok());
    QFile::remove(folder_.FilePath("libRAD2005.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ECU_BIN_DIR "/libRAD2005.so"),
                            folder_.FilePath("libRAD2005.so")));
    InstallSettings(folder_.Path());
    ComponentLibrary::SetSearchFolder(folder_.Path());
    ASSERT_TRUE(personalisation_.Bind());
    data_ = std::make_unique<TStreamDati>(personalisation_, dialogs_, clock_, messenger_);
    data_->TimerIO.stop();
    QorEcuLink* link = data_->VirEzivevezur.Link();
    ASSERT_NE(link, nullptr);
    EcuConnectRecord record{};
    ASSERT_TRUE(link->Connect(&record));
    ASSERT_TRUE(data_->WaitEcuReady(kReadyTimeoutMs));
    ASSERT_TRUE(data_->ReadEcuIdentity());
  }

  // The values of every entry with plain keys, named "entry/row/column".
  std::map<std::string, std::int32_t> PlainValues() {
    std::map<std::string, std::int32_t> values;
    for (const CatalogueEntry& entry : persistence::KeyCatalogue()) {
      if (!persistence::HasPlainKeys(entry)) continue;
      const int parameter = persistence::ImageParameter(entry);
      const int rows = entry.shape == KeyShape::Matrix ? entry.rows : 1;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < entry.count; ++c) {
          const std::string name =
              std::to_string(entry.number) + "/" + std::to_string(r) + "/" + std::to_string(c);
          values[name] = entry.shape == KeyShape::Matrix ? data_->Image().GetCell(parameter, r, c)
                                                         : data_->Image().Get(parameter, c);
        }
      }
    }
    return values;
  }

  InstallFolder folder_{InstallFolder::kResources};
  Personalisation personalisation_;
  ScriptedDialogs dialogs_;
  RealClock clock_;
  RecordingMessenger messenger_;
  std::unique_ptr<EcusimProcess> server_;
  std::unique_ptr<TStreamDati> data_;
  QTemporaryDir files_;
};

TEST_F(TransferOnEcusim, AFullWriteReadsBackFromTheUnit) {
  Start({});
  TStreamDati& data = *data_;
  ASSERT_TRUE(data.TransferConfiguration(TxReadFile, {}, 0, GroupAll, false));  // the defaults
  data.SetConfigNotes("WORKSHOP NOTE 42");
  data.Image().Set(528, 0, 2345);
  data.Image().SetCell(84, 5, 5, 150);
  data.Image().Set(1591, 3, 1500);
  for (int i = 0; i < 28; ++i) data.Image().Set(53, 2 + i, i < 7 ? "E2E CAR"[i] : 0);
  auto written = PlainValues();
  ASSERT_EQ(written.at("85/0/0"), 0);
  written["85/0/0"] = 150;  // a unit of family 2 gets the emulation rpm delay default

  ASSERT_TRUE(data.TransferConfiguration(TxWriteEcu, {}, 0, GroupAll, true));
  EXPECT_TRUE(data.VirEzivevezur.Link()->IsConnected()) << "back after the restart";

  data.Image().Clear();
  data.Image().Set(633, 0, 2560);
  data.SetConfigNotes({});
  ASSERT_TRUE(data.TransferConfiguration(TxReadEcu, {}, 0, GroupAll, true));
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
  EXPECT_TRUE(dialogs_.History().empty());
}

TEST_F(TransferOnEcusim, ADroppedLinkCompletesWhenTheRetryIsAccepted) {
  Start({"--drop-after", "60", "--drop-ms", "8000"});
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(data_->TransferConfiguration(TxReadEcu, {}, 0, GroupAll, false));
  EXPECT_EQ(dialogs_.MessageTexts(),
            QStringList{data_->StdTextOf(514) + " " + data_->StdTextOf(70)});
  EXPECT_TRUE(data_->VirEzivevezur.Link()->IsConnected());
}

TEST_F(TransferOnEcusim, ADroppedLinkAnsweredNoWritesNoFile) {
  Start({"--drop-after", "60", "--drop-ms", "8000"});
  const QStringList before = TemporaryLeftovers();
  const QString path = files_.filePath("from-unit.g34");
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(data_->TransferConfiguration(TxReadEcu | TxWriteFile, path, 0, GroupAll, false));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(TemporaryLeftovers(), before);
}

}  // namespace
