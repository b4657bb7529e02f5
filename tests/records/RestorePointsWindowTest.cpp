// The restore points window offscreen against ecusim, driven with keys only: the connect point
// written back to the unit, then Esc.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "ConnectionFixture.h"
#include "contracts/ParameterNumbers.h"
#include "persistence/UnitRecords.h"
#include "records/RestorePointsWindow.h"
#include "support/ScriptedMailClient.h"

namespace {

class RestorePointsWindowTest : public ConnectionFixture {
 protected:
  void TearDown() override {
    if (records_) data().SetUnitRecordHooks({});
    records_.reset();
    ConnectionFixture::TearDown();
  }
  static void Press(int key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key));
  }

  QTemporaryDir install_;
  RealClock clock_;
  ScriptedMailClient mail_;
  std::unique_ptr<records::UnitRecords> records_;
};

TEST_F(RestorePointsWindowTest, TheConnectPointWrittenBackWithKeysRestoresTheUnit) {
  ASSERT_TRUE(install_.isValid());
  StartOnEcusim({});
  records_ = std::make_unique<records::UnitRecords>(data(), dialogs_, install_.path(),
                                                    QStringLiteral("records"));
  records_->Install();
  connection().Connect();
  ASSERT_TRUE(data().UnitConnected());
  const std::int32_t original = Unit(datastore::kParamChangeOverDelay);
  ASSERT_EQ(data().SetValue(datastore::kParamChangeOverDelay, 9), 1);
  ASSERT_NE(Unit(datastore::kParamChangeOverDelay), original);
  dialogs_.Clear();

  const WindowServices services{
      data(), data().PersonalisationService(), dialogs_, clock_, messenger_, mail_};
  records::TFormRestorePoints form(nullptr, services, *records_, install_.path());
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_EQ(form.ListPoints->topLevelItemCount(), 1);
  EXPECT_EQ(QApplication::focusWidget(), form.ListPoints);
  EXPECT_GE(form.ListJournal->count(), 1);

  // Tab through the point's commands to "write to unit" ("compare with another point" is greyed
  // with a single point, so Tab passes it by).
  EXPECT_FALSE(form.ButtonComparePoint->isEnabled());
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form.ButtonWriteUnit);
  Press(Qt::Key_Return);
  EXPECT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  EXPECT_EQ(Unit(datastore::kParamChangeOverDelay), original);
  // The unit as it was before the write is listed now, newest first.
  EXPECT_EQ(form.ListPoints->topLevelItemCount(), 2);

  // The keyboard goes on from the points once the wait window has gone.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), form.ListPoints);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
