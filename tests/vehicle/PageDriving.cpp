/*
 * Helpers shared by the configuration page tests, driven through real windows and keys.
 * ShowSideBySide builds an Italian window and waits until it is active. Pick calls Activate first,
 * because a wait window may have taken the front. UnitValue reads a value back through the link
 * and reports a failed read.
 */
#include "PageDriving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <algorithm>

#include "contracts/QorEcuLink.h"
#include "vehicle/entry/KeyComboBox.h"

namespace pagetest {

std::unique_ptr<QWidget> ShowSideBySide(std::initializer_list<QWidget*> pages) {
  auto window = std::make_unique<QWidget>();
  window->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  auto* layout = new QHBoxLayout(window.get());
  for (QWidget* page : pages) layout->addWidget(page);
  window->show();
  window->activateWindow();
  // EXPECT rather than ASSERT is used here, because a gtest ASSERT can only appear in a function
  // returning void.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  return window;
}

std::int32_t UnitValue(QorEcuLink& link, int parameter, int index) {
  std::int32_t value = -1;
  // A negative index means the parameter is a scalar, so the plain Read is used instead of
  // ReadElement.
  const bool read = index < 0 ? link.Read(parameter, &value, sizeof value)
                              : link.ReadElement(parameter, &value, index, sizeof value);
  EXPECT_TRUE(read) << parameter;
  return value;
}

void Activate(QWidget* control) {
  control->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(control->window()));
  control->setFocus();
}

void Pick(TKeyComboBox* list, int item) {
  Activate(list);
  const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  press(Qt::Key_Return);
  ASSERT_TRUE(list->IsListOpen());
  // currentIndex is -1 when nothing is chosen, and it is clamped to 0. For example, from item 3 to
  // item 1 takes two Up presses.
  const int from = std::max(list->currentIndex(), 0);  // the list opens on the first item
  for (int i = from; i < item; ++i) press(Qt::Key_Down);
  for (int i = from; i > item; --i) press(Qt::Key_Up);
  press(Qt::Key_Return);
  ASSERT_FALSE(list->IsListOpen());
}

}  // namespace pagetest
