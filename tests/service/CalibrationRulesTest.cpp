// The calibration window's rules without a window: prompts and progress by step, the unit's error
// flags, the run's states, the readings of one tick and the default k value.

#include <gtest/gtest.h>

#include <QLocale>

#include "l10n/BuiltinStrings.h"
#include "service/CalibrationReadings.h"
#include "service/CalibrationRun.h"

namespace {

using service::CalibrationRun;
using service::CalibrationStatus;
using State = CalibrationRun::State;
using Next = CalibrationRun::Next;

// Text source handed to every run below: it looks the id up in the built-in strings, and an id
// with no entry yields an empty string rather than an error, so the expected prompts are the
// built-in texts.
QString Text(int id) {
  return BuiltinStrings::Find(id).value_or(QString());
}

// Calls Started straight after construction, so a run made here is already in Running and accepts
// statuses; 2000 is the calibration speed the run compares the reported rpm against.
CalibrationRun Running(double calibrationRpm = 2000) {
  CalibrationRun run(Text, calibrationRpm);
  run.Started();
  return run;
}

TEST(CalibrationRun, EachStepShowsItsPromptAndProgress) {
  // One reported step with the rpm at the time of the reply, and the prompt and progress the view
  // must then show. The progress values fit step × 100 / 13 truncated: step 5 gives 38.46, shown
  // as 38.
  struct Case {
    int step;
    double rpm;  // data code 662 at the time of the reply
    const char* prompt;
    int progress;
  };
  const Case cases[] = {
      {0, 2000, "Attesa per verifica parametri...", 0},
      {1, 2000, "Attesa per verifica parametri...", 7},
      {2, 2000, "Portarsi a 1700-2300 giri in folle...", 15},
      {2, 1001, "Portarsi a 1700-2300 giri in folle...", 15},  // the range of the opening speed
      {2, 1000, "Portarsi al minimo a folle ed attendere...", 15},
      {3, 2000, "Taratura in corso... \nNon accelerare o decelerare...", 23},
      {5, 2000, "Taratura in corso... \nNon accelerare o decelerare...", 38},
      {9, 2000, "Taratura in corso... \nNon accelerare o decelerare...", 69},
      {10, 2000, "Verifica... \nNon accelerare o decelerare...", 76},
      {11, 2000, "Taratura completata. \nTrasferimento dati in corso...", 84},
  };
  // A fresh run for each case, so no earlier step's prompt or progress can carry into the next.
  for (const Case& c : cases) {
    CalibrationRun run = Running();
    // A status without error flags never asks the caller for anything, and the run stays in
    // Running.
    EXPECT_EQ(run.TakeStatus(CalibrationStatus{c.step, 0}, c.rpm), Next::Nothing) << c.step;
    EXPECT_EQ(run.View().operation, QString::fromUtf8(c.prompt)) << c.step << " at " << c.rpm;
    EXPECT_EQ(run.View().progress, c.progress) << c.step;
    EXPECT_EQ(run.CurrentState(), State::Running);
  }
}

// Step 4 is taken first so there is a visible prompt to keep. Steps -1, 14 and 127 lie outside the
// table and leave both text and progress exactly as they were, rather than clearing them.
TEST(CalibrationRun, AStepOffTheScaleChangesNothing) {
  CalibrationRun run = Running();
  run.TakeStatus(CalibrationStatus{4, 0}, 2000);
  const auto before = run.View();
  for (int step : {-1, 14, 127}) {
    EXPECT_EQ(run.TakeStatus(CalibrationStatus{step, 0}, 2000), Next::Nothing);
    EXPECT_EQ(run.View().operation, before.operation) << step;
    EXPECT_EQ(run.View().progress, before.progress) << step;
  }
}

TEST(CalibrationRun, ErrorFlagsShowTheirTextsInTableOrderAndReturnToIdle) {
  // Combined flags join their texts after the common prefix. 0x0C shows two texts, one for each of
  // its bits 0x04 and 0x08. 0x41 shows 0x01's text before 0x40's.
  const std::pair<int, const char*> cases[] = {
      {0x0C, "Impossibile procedere. Sotto chiave mancante. Segnale giri mancante."},
      {0x01, "Impossibile procedere. Temperatura gas troppo bassa."},
      {0x02, "Impossibile procedere. Temperatura riduttore troppo bassa."},
      {0x10, "Impossibile procedere. Azzerare la centralina e riprovare."},
      {0x20, "Impossibile procedere. Centralina settata come monofuel."},
      {0x40, "Impossibile procedere. Controllare il sensore map e riprovare."},
      {0x41,
       "Impossibile procedere. Temperatura gas troppo bassa. Controllare il sensore map e "
       "riprovare."},
      {0x80, "Impossibile procedere."},  // no text of its own, but an error all the same
  };
  for (const auto& [flags, text] : cases) {
    CalibrationRun run = Running();
    // A clean step 6 first, so the error arrives on a run already mid-calibration. The flagged
    // reply then drops the run back to Idle with progress reset to 0 and Enter offered again.
    run.TakeStatus(CalibrationStatus{6, 0}, 2000);
    EXPECT_EQ(run.TakeStatus(CalibrationStatus{6, static_cast<std::uint8_t>(flags)}, 2000),
              Next::Nothing);
    EXPECT_EQ(run.View().operation, QString::fromUtf8(text)) << flags;
    EXPECT_EQ(run.CurrentState(), State::Idle) << flags;
    EXPECT_TRUE(run.MayStart());
    EXPECT_TRUE(run.View().pressEnterVisible);
    EXPECT_FALSE(run.View().progressVisible);
    EXPECT_EQ(run.View().progress, 0);
  }
}

TEST(CalibrationRun, EnterStartsOnlyFromIdleAndAFailedExchangeEndsTheRun) {
  CalibrationRun run(Text, 2000);
  EXPECT_TRUE(run.MayStart());
  EXPECT_TRUE(run.View().pressEnterVisible);
  EXPECT_FALSE(run.View().operationVisible);
  // An idle run ignores statuses: it returns Nothing and the operation text stays empty.
  EXPECT_EQ(run.TakeStatus(CalibrationStatus{3, 0}, 2000), Next::Nothing) << "idle sends nothing";
  EXPECT_TRUE(run.View().operation.isEmpty());

  run.Started();
  EXPECT_FALSE(run.MayStart());
  EXPECT_TRUE(run.View().progressVisible && run.View().operationVisible);
  EXPECT_FALSE(run.View().pressEnterVisible);

  // A missing status stands for a failed exchange. It returns LinkFailed once and moves to Ended,
  // after which statuses return Nothing, Enter no longer starts, and LinkLost reports false.
  EXPECT_EQ(run.TakeStatus(std::nullopt, 2000), Next::LinkFailed);
  EXPECT_EQ(run.CurrentState(), State::Ended);
  EXPECT_EQ(run.View().operation, "Impossibile procedere. Errore di comunicazione.");
  EXPECT_FALSE(run.View().progressVisible);
  EXPECT_FALSE(run.MayStart());
  EXPECT_EQ(run.TakeStatus(CalibrationStatus{3, 0}, 2000), Next::Nothing);
  EXPECT_FALSE(run.LinkLost()) << "an ended run has nothing left to end";

  // LinkLost ends a running run with the same communication-error text as a failed exchange. On an
  // idle run it returns false and the state stays Idle.
  CalibrationRun lost = Running();
  EXPECT_TRUE(lost.LinkLost());
  EXPECT_EQ(lost.CurrentState(), State::Ended);
  EXPECT_EQ(lost.View().operation, run.View().operation);
  CalibrationRun idle(Text, 2000);
  EXPECT_FALSE(idle.LinkLost());
  EXPECT_EQ(idle.CurrentState(), State::Idle);
}

// The caller's order after Complete is BeginCompletion, then EndCompletion with the default k.
// Between the two the run stays Running at 95 %, ignores statuses and does not treat a lost link
// as a failure.
TEST(CalibrationRun, TheLastStepCompletesWithTheDefaultKNote) {
  CalibrationRun run = Running();
  ASSERT_EQ(run.TakeStatus(CalibrationStatus{12, 0}, 2000), Next::Complete);
  run.BeginCompletion();
  EXPECT_EQ(run.View().operation, "Taratura completata. \nTrasferimento dati in corso...");
  EXPECT_EQ(run.View().progress, 95);
  EXPECT_EQ(run.CurrentState(), State::Running);
  EXPECT_FALSE(run.LinkLost()) << "the restart of the unit takes the link down on purpose";
  EXPECT_EQ(run.TakeStatus(CalibrationStatus{12, 0}, 2000), Next::Nothing);
  // The value passed here is printed unchanged in the note, as "(Default = 138)".
  run.EndCompletion(138);
  EXPECT_EQ(run.CurrentState(), State::Ended);
  EXPECT_EQ(run.View().operation, "Taratura terminata correttamente.");
  EXPECT_FALSE(run.View().progressVisible);
  EXPECT_TRUE(run.View().noteVisible);
  EXPECT_EQ(run.View().note,
            "NB: La centralina si comporta come se avessimo connesso ora la "
            "batteria.\n(Default = 138)");
  EXPECT_FALSE(run.MayStart());
}

// DefaultKValue reads cells through a callback taking row and column, so any source can supply
// them. It visits only rows 0–11 and columns 0–5, 72 cells, and truncates the integer mean.
TEST(CalibrationRun, DefaultKIsTheIntegerMeanOfTheFirstTwelveRowsAndSixColumns) {
  // Cells outside the 12 x 6 corner must not count.
  EXPECT_EQ(service::DefaultKValue([](int r, int c) { return r < 12 && c < 6 ? 100 : 255; }), 100);
  // 71 cells of 100 and one of 171: 7271 / 72 = 100.98, truncated.
  EXPECT_EQ(service::DefaultKValue([](int r, int c) { return r == 11 && c == 5 ? 171 : 100; }),
            100);
  EXPECT_EQ(service::DefaultKValue([](int r, int c) { return r + c; }), 8);  // (792 + 360) / 72
}

// An Italian locale makes decimals print with a comma. The lambda threshold of 0.45 is the border
// between Red and Green in the lambda cases.
class CalibrationReadingsTest : public ::testing::Test {
 protected:
  CalibrationReadingsTest() {
    settings_.lambda.threshold = 0.45f;
    settings_.volt = QStringLiteral("V");
    settings_.gas = QStringLiteral("Gas");
    settings_.petrol = QStringLiteral("Benzina");
    settings_.notAvailable = QStringLiteral("n/a");
    settings_.locale = QLocale(QLocale::Italian, QLocale::Italy);
  }
  // One live record. Reducer 64.9 °C prints as "64", so temperatures are truncated, and the absent
  // gas temperature prints as "0".
  static liverecord::LiveValues Values() {
    liverecord::LiveValues v;
    v.rpm = 2750;
    v.lambda1Volts = 23 * 5.0 / 255;  // raw 23: 0.451 V
    v.gasMs = 3.14159;
    v.petrolMs = 12.5;
    v.reducerCelsius = 64.9;
    v.gasCelsius = std::nullopt;  // raw 0
    v.gasPressureMilliBar = 1209;
    return v;
  }
  service::CalibrationReadingSettings settings_;
};

TEST_F(CalibrationReadingsTest, OneTickShowsEveryReadingInTheUsersFormat) {
  service::CalibrationReadings readings(settings_);
  liverecord::LiveValues v = Values();
  v.status = liverecord::kOnGasBit;
  // Injection times print with two decimals: 3.14159 gives "3,14" and 12.5 gives "12,50".
  const auto& t = readings.Tick(v);
  EXPECT_EQ(t.rpm, "2750");
  EXPECT_EQ(t.gasTime, "3,14");
  EXPECT_EQ(t.petrolTime, "12,50");
  EXPECT_EQ(t.reducerTemp, "64");
  EXPECT_EQ(t.gasTemp, "0");
  // Pressure is averaged over a ring of ten ticks that starts full of zeros. The first tick gives
  // 1209 / 10 = 120.9 mbar, shown as 0,12 bar.
  EXPECT_EQ(t.pressure, "0,12") << "the ring starts at zero: a tenth of the pressure";
  EXPECT_TRUE(t.onGas);
  EXPECT_EQ(t.fuel, "Gas");
  // A tick without a record repeats the last one. After ten ticks in all the ring holds 1209 mbar
  // ten times, 1.209 bar, shown as "1,20", cut rather than rounded.
  for (int i = 0; i < 9; ++i) readings.Tick(std::nullopt);  // no new record: the same again
  EXPECT_EQ(readings.Texts().pressure, "1,20");
  EXPECT_EQ(readings.Texts().rpm, "2750");
  v.status = 0;
  // Without the gas bit the fuel shows the petrol label cut to four letters: "Benzina" becomes
  // "Benz".
  EXPECT_EQ(readings.Tick(v).fuel, "Benz");
  EXPECT_FALSE(readings.Texts().onGas);
}

TEST_F(CalibrationReadingsTest, LambdaReadingAndColourFollowTheProbeConfiguration) {
  using liverecord::LambdaColour;
  struct Case {
    bool configured;
    bool enabled;
    int type;
    bool inverted;
    double volts;
    int status;
    const char* text;
    LambdaColour colour;
  };
  // The raw value 23 is 0.4510 V. It prints as "0,45V" yet lies just above the 0.45 threshold, so
  // the first case turns Red.
  const double raw23 = 23 * 5.0 / 255;
  // A configured, enabled probe prints two decimals with "V" attached, and a disabled one prints
  // the not-available text. An unconfigured probe prints one decimal and " V ". Without status bit
  // 0x20 the colour is ButtonFace. Inverted turns 0.60 Green. Type 2 is Green below 0.55 only when
  // configured.
  const Case cases[] = {
      {true, true, 0, false, raw23, 0x20, "0,45V", LambdaColour::Red},  // 0.451 above 0.45
      {true, true, 0, false, 0.30, 0x20, "0,30V", LambdaColour::Green},
      {true, true, 0, true, 0.60, 0x20, "0,60V", LambdaColour::Green},
      {true, true, 2, false, 0.50, 0x20, "0,50V", LambdaColour::Green},  // wide band: < 0.55
      {true, true, 0, false, 0.30, 0x00, "0,30V", LambdaColour::ButtonFace},
      {true, false, 0, false, 0.30, 0x20, "n/a", LambdaColour::ButtonFace},
      {false, false, 0, false, raw23, 0x00, "0,5 V ", LambdaColour::ButtonFace},
      {false, false, 0, false, 0.30, 0x20, "0,3 V ", LambdaColour::Green},
      {false, false, 2, false, 0.50, 0x20, "0,5 V ", LambdaColour::Red},  // no wide-band rule
  };
  for (const Case& c : cases) {
    settings_.lambda.probeConfigFlag = c.configured;
    settings_.lambda.probeEnabled = c.enabled;
    settings_.lambda.probeType = c.type;
    settings_.lambda.inverted = c.inverted;
    // The readings are built after this case's settings are written, so each case sees its own
    // probe configuration.
    service::CalibrationReadings readings(settings_);
    liverecord::LiveValues v = Values();
    v.lambda1Volts = c.volts;
    v.status = c.status;
    const auto& t = readings.Tick(v);
    EXPECT_EQ(t.lambda, QString::fromUtf8(c.text)) << c.volts << " configured " << c.configured;
    EXPECT_EQ(t.lambdaColour, c.colour) << c.volts << " configured " << c.configured;
  }
}

}  // namespace
