// The two map reference dialogs offscreen against ecusim, typed into with real keys: OK writes
// only references that rise, a set that does not is reported with its text and focused, and the
// speeds written before a row fault stay in the unit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "support/EcusimStoreFixture.h"
#include "support/ScriptedMailClient.h"
#include "support/VirtualClock.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/mapgrid/FormCentriCelle.h"

namespace {

using namespace datastore;

// Runs the map reference dialogs against the simulated unit. Each test shows one dialog, types
// into it, and then compares the unit's vectors and the recorded message boxes.
class ReferenceDialogsTest : public EcusimStoreFixture {
 protected:
  ReferenceDialogsTest() : EcusimStoreFixture(clock_) {}

  void SetUp() override {
    StartWithConfiguration({});
    // If starting failed, data_ is not touched. Each test asserts first that no fatal failure
    // happened.
    if (HasFatalFailure()) return;
    // The timer is stopped so that only the keys typed here drive the dialog and the link.
    data_->TimerIO.stop();
  }
  void TearDown() override {
    // The dialog is destroyed before the fixture tears down, because it was built from Services(),
    // which refers to the fixture's members.
    dialog_.reset();
    EcusimStoreFixture::TearDown();
  }

  WindowServices Services() {
    return WindowServices{*data_, personalisation_, dialogs_, clock_, messenger_, mail_};
  }
  template <typename Dialog>
  Dialog* Show() {
    auto* dialog = new Dialog(Services());
    // reset deletes any dialog shown earlier, so only one is open at a time.
    dialog_.reset(dialog);
    // The Italian locale makes the comma the decimal separator in the typed pressures and times.
    dialog->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    return dialog;
  }

  std::vector<std::int32_t> UnitVector(int parameter, int count) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(count), -1);
    // The vector is read as count elements of 4 bytes each. It is prefilled with -1 so that a
    // failed read stands out.
    EXPECT_TRUE(link_->Read(VectorCode(parameter, count), values.data(), count * 4)) << parameter;
    return values;
  }
  QString Text(int id) { return data_->Translator.GetStringCP(id); }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
  }
  // Types each value into the focused field and confirms it with Enter, which moves on.
  static void TypeInOrder(const QStringList& values) {
    for (const QString& value : values) {
      auto* edit = qobject_cast<TNumericEdit*>(Focused());
      ASSERT_NE(edit, nullptr) << value.toStdString();
      // Selecting everything first makes the typed value replace the field's text. Enter then
      // moves the focus on. If the next focus is not a numeric edit, the ASSERT ends the loop.
      edit->selectAll();
      QTest::keyClicks(edit, value);
      Press(Qt::Key_Return);
    }
  }

  VirtualClock clock_;
  ScriptedMailClient mail_;
  std::unique_ptr<QDialog> dialog_;
};

// 800 followed by 800 does not rise. The dialog stays open with an error box titled like the
// dialog, the focus goes back to the first speed, and neither vector changes.
TEST_F(ReferenceDialogsTest, EqualSpeedsAreReportedAndNothingIsWritten) {
  ASSERT_FALSE(HasFatalFailure());
  const auto speeds = UnitVector(kParamEmisRpm, 12);
  const auto pressures = UnitVector(kParamEmisLoad, 4);
  auto* dialog = Show<TFormCentriCelle>();
  ASSERT_EQ(Focused(), dialog->EditRifGiri[0]);
  TypeInOrder({"800", "800"});
  QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);

  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text, Text(kTextSpeedReferencesOutOfOrder));
  EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs_.History()[0].caption, dialog->windowTitle());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Focused(), dialog->EditRifGiri[0]);
  EXPECT_EQ(UnitVector(kParamEmisRpm, 12), speeds);
  EXPECT_EQ(UnitVector(kParamEmisLoad, 4), pressures);
}

TEST_F(ReferenceDialogsTest, FallingPressuresAreReportedAfterTheSpeedsReachedTheUnit) {
  ASSERT_FALSE(HasFatalFailure());
  const auto pressures = UnitVector(kParamEmisLoad, 4);
  auto* dialog = Show<TFormCentriCelle>();
  const QStringList speeds{"900",  "1300", "1700", "2100", "2500", "2900",
                           "3300", "3700", "4100", "4500", "4900", "5300"};
  TypeInOrder(speeds);
  // Twelve Enters move the focus from the last speed field to the first pressure field.
  ASSERT_EQ(Focused(), dialog->NumEditRifMap[0]);
  // 0,5 followed by 0,4 falls. The rising speeds have already reached the unit, but the pressures
  // stay as they were.
  TypeInOrder({"0,5", "0,4"});
  QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);

  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextPressureReferencesOutOfOrder)});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Focused(), dialog->NumEditRifMap[0]);
  std::vector<std::int32_t> expected;
  for (const QString& speed : speeds) expected.push_back(speed.toInt());
  EXPECT_EQ(UnitVector(kParamEmisRpm, 12), expected);
  EXPECT_EQ(UnitVector(kParamEmisLoad, 4), pressures);
}

TEST_F(ReferenceDialogsTest, KMapReferencesWalkedToOkAreWrittenAndEscapeWritesNothing) {
  ASSERT_FALSE(HasFatalFailure());
  const int columns = data_->GetKMapColCount();
  const int rows = data_->GetKMapLastRow();
  ASSERT_GE(columns, 2);
  ASSERT_GE(rows, 2);
  auto* dialog = Show<TFormCentriCelleK>();
  ASSERT_EQ(static_cast<int>(dialog->EditRifGiri.size()), columns);
  ASSERT_EQ(static_cast<int>(dialog->NumEditRifMap.size()), rows);
  ASSERT_EQ(Focused(), dialog->EditRifGiri[0]);

  // A speed below the field's minimum becomes the minimum when confirmed.
  const int second = data_->GetKMapColAxis(1);
  // 150 is confirmed as the minimum of 200, so the second speed must be above 200 for the axis to
  // still rise.
  ASSERT_GT(second, 200);
  TypeInOrder({"150"});
  // Enter on an untouched field confirms its value as it is and moves on.
  for (int i = 1; i < static_cast<int>(dialog->EditRifGiri.size()); ++i) Press(Qt::Key_Return);
  const double firstTime = data_->GetKMapRowAxis(0);
  const double secondTime = data_->GetKMapRowAxis(1);
  // The midpoint of the first two times keeps the rows rising. It is typed with two Italian
  // decimals.
  const double newTime = (firstTime + secondTime) / 2;
  TypeInOrder({QLocale(QLocale::Italian).toString(newTime, 'f', 2)});
  for (int i = 1; i < static_cast<int>(dialog->NumEditRifMap.size()); ++i) Press(Qt::Key_Return);
  // Enter on the last row field reaches OK, and Enter on OK accepts the dialog.
  ASSERT_EQ(Focused(), dialog->ButtonOk);
  Press(Qt::Key_Return);

  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(UnitVector(kParamKMapColAxis, columns)[0], 200);
  EXPECT_NEAR(data_->GetKMapRowAxis(0), newTime, 0.01);

  auto* again = Show<TFormCentriCelleK>();
  TypeInOrder({"300"});
  // Escape rejects the new dialog, so the typed 300 never reaches the unit.
  Press(Qt::Key_Escape);
  EXPECT_EQ(again->result(), QDialog::Rejected);
  EXPECT_EQ(UnitVector(kParamKMapColAxis, columns)[0], 200);
}

// On a map of 12 columns a sixth speed above the seventh column's is refused: the unit never
// holds a speed axis that does not rise. Every speed has its field, and a whole rising axis is
// written.
TEST_F(ReferenceDialogsTest, KMapSpeedsAreCheckedAlongTheWholeAxis) {
  ASSERT_FALSE(HasFatalFailure());
  const int columns = data_->GetKMapColCount();
  ASSERT_EQ(columns, 12);
  const auto speeds = [&] { return UnitVector(kParamKMapColAxis, columns); };
  const std::vector<std::int32_t> before = speeds();
  // The highest moved speed is before[6] + 700; for example, 3300 gives 4000. It must stay at or
  // below 8000.
  ASSERT_LE(before[6] + 200 + 100 * (columns - 7), 8000) << "room for the moved speeds";
  auto* dialog = Show<TFormCentriCelleK>();
  // Five Enters pass over speeds 0 to 4 unchanged. The sixth field then gets before[6] + 100,
  // which is above the seventh speed.
  for (int i = 0; i < 5; ++i) Press(Qt::Key_Return);
  TypeInOrder({QString::number(before[6] + 100)});
  QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);

  const std::vector<std::int32_t> kept = speeds();
  for (int i = 1; i < columns; ++i) {
    EXPECT_LT(kept[i - 1], kept[i]) << "the unit's speeds " << i - 1 << " and " << i;
  }
  EXPECT_EQ(kept, before);
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSpeedReferencesOutOfOrder)});
  ASSERT_EQ(static_cast<int>(dialog->EditRifGiri.size()), columns);
  // The focus returns to the field whose value broke the order.
  EXPECT_EQ(Focused(), dialog->EditRifGiri[5]);

  // The seventh and those after moved up beyond it: all twelve are written.
  QStringList rest;
  // Starting at the seventh field, each speed is 100 above the one before: before[6] + 200, + 300,
  // and so on. All of them are above the new sixth speed.
  for (int i = 6; i < columns; ++i) rest << QString::number(before[6] + 200 + 100 * (i - 6));
  dialog->EditRifGiri[6]->setFocus();
  TypeInOrder(rest);
  QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  std::vector<std::int32_t> expected(before.begin(), before.begin() + 5);
  expected.push_back(before[6] + 100);
  for (const QString& speed : rest) expected.push_back(speed.toInt());
  EXPECT_EQ(speeds(), expected);
}

TEST_F(ReferenceDialogsTest, TabLeavingTheButtonsLandsOnTheRightField) {
  ASSERT_FALSE(HasFatalFailure());
  auto* emission = Show<TFormCentriCelle>();
  // Up from the first speed goes to its linked predecessor, the Cancel button.
  Press(Qt::Key_Up);  // the first speed's predecessor
  ASSERT_EQ(Focused(), emission->ButtonAnnulla);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), emission->EditRifGiri[0]);
  emission->ButtonAnnulla->setFocus();
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), emission->EditRifGiri[0]);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);  // past the speed group, not stuck on it
  EXPECT_EQ(Focused(), emission->ButtonAnnulla);

  auto* kmap = Show<TFormCentriCelleK>();
  kmap->ButtonOk->setFocus();
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  // Backtab from OK lands on the last time field, not on the first field of the group.
  EXPECT_EQ(Focused(), kmap->NumEditRifMap.back());
  kmap->ButtonAnnulla->setFocus();
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), kmap->EditRifGiri[0]);
  kmap->ButtonAnnulla->setFocus();
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), kmap->ButtonOk);
}

}  // namespace
