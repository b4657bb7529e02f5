// The text table of a window: a language switch reaches every control in it, each kind of
// control showing the text where it shows text.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariant>
#include <stdexcept>

#include "l10n/Translator.h"
#include "windowkit/ControlTexts.h"

namespace {

// The sample language library: three languages, "Text <language x 900 + id>" for most ids.
class ControlTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    translator_.SetDllName(QStringLiteral(ECU_TESTLIBS_DIR "/libtest_lang_sample.so"));
    ASSERT_TRUE(translator_.LoadLanguageLibrary());
  }
  TTranslator translator_;
};

TEST_F(ControlTextsTest, ALanguageSwitchRelabelsEveryControlOfTheTable) {
  QDialog window;
  auto* label = new QLabel(&window);
  auto* button = new QPushButton(&window);
  auto* group = new QGroupBox(&window);
  auto* action = new QAction(&window);
  auto* menu = new QMenu(&window);
  auto* list = new QTreeWidget(&window);
  list->setColumnCount(2);

  ControlTexts texts;
  texts.Add(&window, 500);
  texts.Add(label, 501);
  texts.Add(button, 502);
  texts.Add(group, 503);
  texts.Add(action, 504);
  texts.Add(menu, 505);
  texts.Add(list, 506, [list](const QString& text) { list->headerItem()->setText(1, text); });
  ASSERT_EQ(texts.Count(), 7);
  const auto shown = [&] {
    return QStringList{window.windowTitle(),
                       label->text(),
                       button->text(),
                       group->title(),
                       action->text(),
                       menu->title(),
                       list->headerItem()->text(1)};
  };

  for (const int language : {1, 2, 0}) {
    translator_.SetLinguaCorrente(language);
    texts.Relabel(translator_);
    QStringList expected;
    for (int id = 500; id <= 506; ++id) expected << translator_.GetStringCP(id);
    EXPECT_EQ(shown(), expected) << "language " << language;
    EXPECT_EQ(label->property(TTranslator::kCharsetProperty).toInt(), translator_.Charset())
        << "each control is the font owner of its text";
  }
  EXPECT_NE(label->text(), button->text());
}

TEST_F(ControlTextsTest, AControlThatShowsNoTextIsRefused) {
  QWidget window;
  auto* child = new QWidget(&window);  // a plain child widget has no caption
  ControlTexts texts;
  EXPECT_THROW(texts.Add(child, 500), std::invalid_argument);
  EXPECT_EQ(texts.Count(), 0);
}

}  // namespace
