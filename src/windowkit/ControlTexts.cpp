/*
 * Keeps an ordered table of text-showing objects, each paired with a text number and a setter that
 * puts a string where that kind of object shows it. Add picks the setter from the object's kind or
 * takes one from the caller. Relabel walks the rows in the order they were added, fetches each
 * text from the translator and hands it to the row's setter.
 */
#include "windowkit/ControlTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <stdexcept>
#include <utility>

#include "l10n/Translator.h"

namespace {

// Where a control of each kind shows its text; empty for a kind the table does not know.
ControlTexts::Setter SetterFor(QObject* control) {
  // The order of the checks matters: a QMenu is also a popup window, so it is matched before the
  // window case and gets its title set rather than its window caption.
  if (auto* label = qobject_cast<QLabel*>(control))
    return [label](const QString& text) { label->setText(text); };
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return [button](const QString& text) { button->setText(text); };
  if (auto* group = qobject_cast<QGroupBox*>(control))
    return [group](const QString& text) { group->setTitle(text); };
  if (auto* action = qobject_cast<QAction*>(control))
    return [action](const QString& text) { action->setText(text); };
  if (auto* menu = qobject_cast<QMenu*>(control))
    return [menu](const QString& text) { menu->setTitle(text); };
  if (auto* widget = qobject_cast<QWidget*>(control); widget != nullptr && widget->isWindow())
    return [widget](const QString& text) { widget->setWindowTitle(text); };
  // An empty function is the signal Add checks for an unknown kind.
  return {};
}

}  // namespace

void ControlTexts::Add(QObject* control, int textId) {
  Setter set = SetterFor(control);
  // Throwing here keeps a wrongly typed control out of the table, so Relabel never meets a row
  // without a setter.
  if (!set) throw std::invalid_argument("ControlTexts: a control of a kind without a text");
  rows_.push_back({control, textId, std::move(set)});
}

void ControlTexts::Add(QObject* fontOwner, int textId, Setter set) {
  rows_.push_back({fontOwner, textId, std::move(set)});
}

void ControlTexts::Relabel(TTranslator& translator) const {
  // The row's object goes to the translator as the font owner of its text.
  for (const Row& row : rows_) row.set(translator.GetStringCP(row.textId, row.control));
}
