// The diagnosis window offscreen against ecusim with the real communication library: faults the
// unit raises show, clearing reaches the unit, the self-diagnosis switch reaches the unit, and
// without a link the window shows what the data store holds.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <memory>

#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "platform/MailClient.h"
#include "service/Diagnosi.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"

namespace {

class DiagnosisWindowTest : public EcusimStoreFixture {
 protected:
  DiagnosisWindowTest() : EcusimStoreFixture(clock_) {}

  void OpenWindow() {
    window_ = std::make_unique<TFormDiagnosi>(
        nullptr, QStringLiteral("Diagnosi - Config: TEST"),
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_});
    window_->Refresh().Pause();  // the test ticks
  }
  void TearDown() override {
    window_.reset();
    EcusimStoreFixture::TearDown();
  }

  QStringList Captions() const {
    QStringList out;
    for (int i = 0; i < window_->ListDiagnosi->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = window_->ListDiagnosi->topLevelItem(i);
      EXPECT_EQ(item->text(1), QStringLiteral("ERRORE"));
      out << item->text(0);
    }
    return out;
  }
  // Ticks as the window's timer does until `caption` shows, for at most `seconds`.
  bool TickUntilShown(const QString& caption, int seconds) {
    for (int i = 0; i < seconds * 2; ++i) {
      QTest::qWait(500);
      window_->Refresh().Tick();
      if (Captions().contains(caption)) return true;
    }
    return false;
  }
  std::array<std::int32_t, 5> UnitVector(int parameter) {
    std::array<std::int32_t, 5> values{};
    EXPECT_TRUE(link_->Read(datastore::VectorCode(parameter, 5), values.data(), sizeof values));
    return values;
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  std::unique_ptr<TFormDiagnosi> window_;
};

TEST_F(DiagnosisWindowTest, FaultsOfTheUnitShowAndALaterOneAppearsAtTheNextRefresh) {
  StartWithConfiguration({"--fault", "0:5", "--fault", "2", "--fault", "6:0:12000"});
  ASSERT_FALSE(HasFatalFailure());
  OpenWindow();
  const QStringList atStart = Captions();
  ASSERT_GE(atStart.size(), 2);
  EXPECT_EQ(atStart.mid(atStart.size() - 2),
            QStringList({"Elettrovalvola serbatoio", "Iniettori gas (A, C)"}));
  // The names take 60 % of the list and the state the rest (sized once the window is scaled,
  // not from the list's unlaid-out viewport, which left both columns a few pixels wide).
  const int listWidth = window_->ListDiagnosi->contentsRect().width();
  EXPECT_EQ(window_->ListDiagnosi->columnWidth(0), listWidth * 6 / 10);
  EXPECT_EQ(window_->ListDiagnosi->columnWidth(0) + window_->ListDiagnosi->columnWidth(1),
            listWidth);
  EXPECT_TRUE(window_->ListDiagnosi->isColumnHidden(2));
  EXPECT_TRUE(TickUntilShown(QStringLiteral("Sensore temperatura gas"), 30));
  EXPECT_EQ(Captions().constFirst(), QStringLiteral("Sensore temperatura gas"));
  EXPECT_EQ(window_->ListDiagnosi->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 6);
}

TEST_F(DiagnosisWindowTest, ClearingClearsTheUnitAndFaultsStillPresentComeBack) {
  // Fault 3 was present for a moment and stays latched; fault 4 is present for good.
  StartWithConfiguration({"--fault", "3:0:0:100", "--fault", "4"});
  ASSERT_FALSE(HasFatalFailure());
  OpenWindow();
  ASSERT_EQ(Captions(), QStringList({"Sensore pressione gas", "Elettrovalvola riduttore"}));
  window_->ButtonAzzeraErrori->click();
  EXPECT_EQ(UnitVector(datastore::kParamDiagTable1)[0] & 0x08, 0);
  EXPECT_FALSE(Captions().contains(QStringLiteral("Elettrovalvola riduttore")));
  // The unit sets the fault it still detects again; the latched one stays cleared.
  EXPECT_TRUE(TickUntilShown(QStringLiteral("Sensore pressione gas"), 10));
  EXPECT_EQ(Captions(), QStringList({"Sensore pressione gas"}));
  EXPECT_EQ(UnitVector(datastore::kParamDiagTable1),
            (std::array<std::int32_t, 5>{0x10, 0, 0, 0, 0}));
}

TEST_F(DiagnosisWindowTest, SelfDiagnosisSwitchReachesTheUnit) {
  StartWithConfiguration({});
  ASSERT_FALSE(HasFatalFailure());
  OpenWindow();
  window_->CheckDiagnosi->setChecked(false);
  window_->CheckDiagnosi->click();
  ASSERT_TRUE(window_->CheckDiagnosi->isChecked());
  EXPECT_EQ(UnitVector(datastore::kParamDiagTable2),
            (std::array<std::int32_t, 5>{251, 1, 0, 0, 0}));
  QTest::keyClick(window_->CheckDiagnosi, Qt::Key_Return);
  EXPECT_FALSE(window_->CheckDiagnosi->isChecked());
  EXPECT_EQ(UnitVector(datastore::kParamDiagTable2), (std::array<std::int32_t, 5>{}));
}

TEST_F(DiagnosisWindowTest, WithoutALinkShowsWhatTheStoreHolds) {
  StartWithConfiguration({"--fault", "7"});
  ASSERT_FALSE(HasFatalFailure());
  data_->GetDiagCounter(0, 1);  // the store now holds the fault word
  const int gasMinutes = static_cast<int>(data_->GetValue(datastore::kParamGasTime));
  link_->Disconnect();
  OpenWindow();
  EXPECT_EQ(Captions(), QStringList({"Sensore temperatura acqua"}));
  EXPECT_EQ(window_->LabelTGas->text(), service::OperatingTimeText(gasMinutes));
  window_->Refresh().Tick();
  EXPECT_EQ(Captions(), QStringList({"Sensore temperatura acqua"}));
}

}  // namespace
