#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "vehicle/entry/NumericEdit.h"

namespace {

// Three edits and a button on a shown window with Italian number formats; a -> b -> c.
class NumericEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control : std::initializer_list<QWidget*>{a, b, c, button})
      layout->addWidget(control);
    a->SetNextControl(b);
    b->SetNextControl(c);
    b->SetPrevControl(a);
    c->SetPrevControl(b);
    for (TNumericEdit* edit : {a, b, c}) {
      edit->SetPrecision(50);
      edit->SetMaxValue(3000);
      edit->SetMinValue(800);
      edit->SetDouble(1600);
    }
    QObject::connect(a, &TNumericEdit::OnKeyPress, [this](QChar key) {
      keys += key;
      if (key == u'\r') valueAtEnter = a->GetDouble();
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus();
  }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Type(const QString& keys) { QTest::keyClicks(Focused(), keys); }
  static void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }
  // Replaces the whole text of the focused edit by typing.
  static void Retype(const QString& keys) {
    static_cast<QLineEdit*>(Focused())->selectAll();
    Type(keys);
  }

  QWidget window;
  TNumericEdit* a = new TNumericEdit;
  TNumericEdit* b = new TNumericEdit;
  TNumericEdit* c = new TNumericEdit;
  QPushButton* button = new QPushButton(QStringLiteral("OK"));
  QString keys;  // what the owner of `a` heard
  double valueAtEnter = -1;
};

TEST_F(NumericEditTest, EnterConfirmsTellsTheOwnerAndMovesToTheNextEdit) {
  Retype("1x6.30");  // a letter and a separator the grid of 50 does not take
  EXPECT_EQ(a->text(), "1630");
  Press(Qt::Key_Return);
  EXPECT_EQ(a->text(), "1650");
  EXPECT_EQ(keys, "1630\r");
  EXPECT_EQ(valueAtEnter, 1650);
  EXPECT_EQ(Focused(), b);

  // The last edit has no next control: Enter keeps the focus and selects the text.
  c->setFocus();
  Retype("5000");
  Press(Qt::Key_Enter);
  EXPECT_EQ(Focused(), c);
  EXPECT_EQ(c->selectedText(), "3000");
}

TEST_F(NumericEditTest, EnterWithNoNumberShowsTheConfirmedValueToTheOwner) {
  for (const char* typed : {"", "-"}) {
    a->SetDisableLimit(true);  // lets the minus be typed
    a->setFocus();
    a->selectAll();
    Press(Qt::Key_Backspace);
    Type(typed);
    ASSERT_EQ(a->text(), typed);
    Press(Qt::Key_Return);
    EXPECT_EQ(a->text(), "1600") << typed;
    EXPECT_EQ(valueAtEnter, 1600) << typed;
  }
}

TEST_F(NumericEditTest, MinusOnlyAtTheStartOnceSeparatorByLocaleAndDeleteEdits) {
  a->SetMinValue(-40);
  a->SetPrecision(0.02);
  Retype("12");
  Press(Qt::Key_Home);
  Type("--");
  Press(Qt::Key_End);
  Type("-.5,7");  // the Italian thousands separator becomes the decimal one, once
  EXPECT_EQ(a->text(), "-12,57");
  EXPECT_EQ(keys, "12-,57");
  Press(Qt::Key_Home);
  QKeyEvent deleteAsX11GivesIt(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, "\x7f");
  QApplication::sendEvent(Focused(), &deleteAsX11GivesIt);
  EXPECT_EQ(a->text(), "12,57");
}

TEST_F(NumericEditTest, LeavingWithTabKeepsOrDiscardsByValidation) {
  struct Case {
    bool validation;
    const char* shown;
  } const cases[] = {{true, "1600"}, {false, "2050"}};
  for (const Case& c : cases) {
    a->SetDouble(1600);
    a->SetValidation(c.validation);
    a->setFocus();
    Retype("2030");
    Press(Qt::Key_Tab);
    EXPECT_NE(Focused(), a);
    EXPECT_EQ(a->text(), c.shown) << c.validation;
  }
}

TEST_F(NumericEditTest, EscapeRestoresAndSelectsTheConfirmedValue) {
  Type("99");
  Press(Qt::Key_Escape);
  EXPECT_EQ(a->text(), "1600");
  EXPECT_EQ(a->selectedText(), "1600");
  EXPECT_EQ(keys, "99");  // Escape is no character the owner hears of
}

TEST_F(NumericEditTest, ArrowsWalkOverHiddenControlsAndStopAtOnesThatCannotTakeTheFocus) {
  b->hide();
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), c);
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), a);

  b->SetNextControl(button);
  button->setEnabled(false);
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), a);

  c->SetNextControl(a);  // a ring where nobody else can take the focus
  b->SetNextControl(c);
  c->hide();
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), a);
}

TEST_F(NumericEditTest, ALinkToADestroyedControlIsCleared) {
  auto* gone = new TNumericEdit(&window);
  a->SetNextControl(gone);
  delete gone;
  EXPECT_EQ(a->NextControl(), nullptr);
  Press(Qt::Key_Return);
  EXPECT_EQ(Focused(), a);
}

}  // namespace
