#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"

namespace {

// What the owner sees on a key press.
struct Heard {
  QChar key;
  bool listOpen;
  int item;
  bool operator==(const Heard&) const = default;
};

// An edit before and after a combo of three items showing the second, on a shown window.
class KeyComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control : std::initializer_list<QWidget*>{before, combo, after})
      layout->addWidget(control);
    combo->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    combo->setCurrentIndex(1);
    combo->SetPrevControl(before);
    combo->SetNextControl(after);
    QObject::connect(combo, &TKeyComboBox::OnKeyPress, [this](QChar key) {
      heard.push_back({key, combo->IsListOpen(), combo->currentIndex()});
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
  }

  // Keys go where a user's would: to the open list while it is open.
  static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  // Enters applied by the owner: Enter heard with the list closed.
  std::vector<int> Applied() const {
    std::vector<int> items;
    for (const Heard& h : heard)
      if (h.key == u'\r' && !h.listOpen) items.push_back(h.item);
    return items;
  }

  QWidget window;
  TNumericEdit* before = new TNumericEdit;
  TKeyComboBox* combo = new TKeyComboBox;
  TNumericEdit* after = new TNumericEdit;
  std::vector<Heard> heard;
};

TEST_F(KeyComboBoxTest, EnterOpensArrowsMoveEnterConfirmsWithTheListClosed) {
  Press(Qt::Key_Return);
  ASSERT_TRUE(combo->IsListOpen());
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // from the last item to the first
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_FALSE(combo->IsListOpen());
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(heard, (std::vector<Heard>{{u'\r', true, 1}, {u'\r', false, 1}}));

  Press(Qt::Key_Return);
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);  // from the first item to the last
  Press(Qt::Key_Return);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(Applied(), (std::vector<int>{1, 2}));
  EXPECT_EQ(QApplication::focusWidget(), combo);
}

TEST_F(KeyComboBoxTest, WithTheListClosedKeysNeverChangeTheItem) {
  for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right, Qt::Key_G,
                      Qt::Key_A, Qt::Key_Space}) {
    Press(key);
    EXPECT_EQ(combo->currentIndex(), 1) << key;
    EXPECT_FALSE(combo->IsListOpen()) << key;
    EXPECT_EQ(QApplication::focusWidget(), combo) << key;
  }
  Press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), after);
  combo->setFocus();
  Press(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(Applied().empty());
}

TEST_F(KeyComboBoxTest, EscapeInTheOpenListGoesBackToTheConfirmedItem) {
  Press(Qt::Key_Return);
  Press(Qt::Key_Down);
  Press(Qt::Key_G);  // typing in the list does not move it either
  Press(Qt::Key_Escape);
  EXPECT_FALSE(combo->IsListOpen());
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(Applied().empty());
  EXPECT_EQ(QApplication::focusWidget(), combo);

  // After Escape the next Enter opens the list again.
  Press(Qt::Key_Return);
  EXPECT_TRUE(combo->IsListOpen());
  Press(Qt::Key_Escape);
}

// A list closed without a pick (a click outside it) used to stay "selecting": the next Enter
// applied the item shown instead of opening the list.
TEST_F(KeyComboBoxTest, AListClosedWithoutAPickOpensAgainOnEnter) {
  Press(Qt::Key_Return);
  ASSERT_TRUE(combo->IsListOpen());
  combo->view()->window()->hide();  // what a click outside the list does
  ASSERT_FALSE(combo->IsListOpen());
  combo->setFocus();
  Press(Qt::Key_Return);
  EXPECT_TRUE(combo->IsListOpen());
  EXPECT_TRUE(Applied().empty());
  Press(Qt::Key_Escape);
}

TEST_F(KeyComboBoxTest, AMousePickIsAppliedAtOnceAProgramWriteIsNot) {
  combo->setCurrentIndex(0);
  EXPECT_TRUE(heard.empty());

  QTest::mouseClick(combo, Qt::LeftButton);
  ASSERT_TRUE(combo->IsListOpen());
  QAbstractItemView* list = combo->view();
  const QPoint gamma = list->visualRect(combo->model()->index(2, 0)).center();
  QTest::mouseMove(list->viewport(), gamma);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gamma,
                    QApplication::doubleClickInterval() + 50);
  EXPECT_FALSE(combo->IsListOpen());
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(Applied(), (std::vector<int>{2}));
}

}  // namespace
