/*
 * A push button that is never a dialog's automatic default. While it has the focus, it clicks
 * itself on Return or Enter; every other key goes to QPushButton.
 */
#include "windowkit/CommandButton.h"

#include <QKeyEvent>

CommandButton::CommandButton(QWidget* parent) : CommandButton(QString(), parent) {}

CommandButton::CommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  // Without this, a dialog could make the button its default, and a Return that a radio button or
  // group box ignores would press it.
  setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Keypad Enter arrives with the keypad modifier, so that modifier is ignored. Any other
  // modifier, such as Ctrl+Return, falls through to QPushButton's own handling.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
