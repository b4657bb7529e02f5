// Tabs "Emissioni" and "Correzioni" offscreen against ecusim: what is typed reaches the unit on
// Enter, the emulation levels follow the map's mode and the probe configuration, and they grey
// while a new probe type's defaults are pending.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <memory>

#include "TestPageHost.h"
#include "bindings/ConfigBaseLibrary.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/ParameterNumbers.h"
#include "link/QorEcuLink.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/CorrectionsPage.h"
#include "vehicle/EmissionsPage.h"
#include "vehicle/NumericEdit.h"

namespace {

using namespace datastore;

constexpr std::int32_t kOffsetModeBit = 0x80;  // parameter 4

class MapPagesTest : public EcusimStoreFixture {
 protected:
  MapPagesTest() : EcusimStoreFixture(clock_) {}

  void SetUp() override {
    StartWithConfiguration({});
    if (HasFatalFailure()) return;
    data_->TimerIO.stop();
    host_ = std::make_unique<TestPageHost>(
        WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_}, configBase_,
        data_->EcuIdentity()[1]);
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    emissions_ = new EmissionsPage(*host_);
    corrections_ = new CorrectionsPage(*host_);
    auto* layout = new QHBoxLayout(window_.get());
    layout->addWidget(emissions_);
    layout->addWidget(corrections_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    emissions_->ShowStep();
    corrections_->ShowStep();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    EcusimStoreFixture::TearDown();
  }

  static void Retype(TNumericEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  bool Greyed(const TNumericEdit* edit) const {
    return edit->palette().color(QPalette::Base) != corrections_->palette().color(QPalette::Base);
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  const ConfigBaseLibrary configBase_;
  std::unique_ptr<TestPageHost> host_;
  std::unique_ptr<QWidget> window_;
  EmissionsPage* emissions_ = nullptr;
  CorrectionsPage* corrections_ = nullptr;
};

TEST_F(MapPagesTest, EmulationValuesTypedWithEnterReachTheUnit) {
  ASSERT_FALSE(HasFatalFailure());
  data_->SetProbeConfigFlag(true);
  emissions_->ShowStep();
  const struct {
    TNumericEdit* edit;
    const char* typed;
    int parameter;
    int index;
    std::int32_t raw;
  } cases[] = {
      {emissions_->EditLivEmulAlto, "4", kParamEmulationHigh, -1, 204},  // volts: raw x 5 / 255
      {emissions_->EditLivEmulBasso, "0,2", kParamEmulationLow, -1, 10},
      {emissions_->EditLivEmulStabilizzato, "3", kParamRearLevels, kRearEmulationStabilised, 153},
      {emissions_->EditLivEmulCutoff, "1", kParamRearLevels, kRearEmulationCutoff, 51},
      {emissions_->EditRitardoGiriEmulazione, "40", kParamEmulationDelay, -1, 40},
  };
  for (const auto& c : cases) {
    Retype(c.edit, c.typed);
    EXPECT_EQ(Unit(c.parameter, c.index), c.raw) << c.edit->objectName().toStdString();
  }
  EXPECT_EQ(host_->genericResults, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(MapPagesTest, EmulationLevelsFollowTheMapModeAndTheProbeConfiguration) {
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t lambdaType = data_->Image().Get(kParamLambdaType);
  const struct {
    bool offsetMode;
    bool probeConfig;
  } cases[] = {{false, false}, {true, true}, {false, true}, {true, false}};
  for (const auto& c : cases) {
    data_->Image().Set(kParamLambdaType, 0,
                       c.offsetMode ? lambdaType | kOffsetModeBit : lambdaType & ~kOffsetModeBit);
    data_->SetProbeConfigFlag(c.probeConfig);
    emissions_->ShowStep();
    EXPECT_EQ(emissions_->EditLivEmulAlto->isEnabled(), !c.offsetMode) << c.offsetMode;
    EXPECT_EQ(emissions_->EditLivEmulBasso->isEnabled(), !c.offsetMode) << c.offsetMode;
    EXPECT_EQ(emissions_->EditLivEmulStabilizzato->isEnabled(), c.probeConfig) << c.probeConfig;
    EXPECT_EQ(emissions_->EditLivEmulCutoff->isEnabled(), c.probeConfig) << c.probeConfig;
    EXPECT_TRUE(emissions_->EditRitardoGiriEmulazione->isEnabled());
  }
}

TEST_F(MapPagesTest, PendingEmulationGreysTheFrontLevelsUntilTheDefaultsAreShown) {
  ASSERT_FALSE(HasFatalFailure());
  data_->SetValue(kParamEmulationHigh, 4.0);
  data_->SetValue(kParamEmulationLow, 2.0);
  emissions_->ShowStep();
  emissions_->EmulationRefresh(true);
  EXPECT_TRUE(Greyed(emissions_->EditLivEmulAlto));
  EXPECT_TRUE(Greyed(emissions_->EditLivEmulBasso));
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulCutoff));

  data_->SetValue(kParamEmulationHigh, 3.0);  // what the tick's defaults would write
  data_->SetValue(kParamEmulationLow, 1.0);
  emissions_->EmulationRefresh(false);
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulAlto));
  EXPECT_FALSE(Greyed(emissions_->EditLivEmulBasso));
  EXPECT_EQ(emissions_->EditLivEmulAlto->text(), QStringLiteral("3"));
  EXPECT_EQ(emissions_->EditLivEmulBasso->text(), QStringLiteral("1"));
}

}  // namespace
