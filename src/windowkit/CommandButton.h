#pragma once

#include <QPushButton>

// The push button of every window of the tool. Return and Enter press it only while it has the
// focus: it never becomes a dialog's automatic default button, so a Return that the focused
// control leaves alone (a radio button, a group box) presses nothing. A dialog whose Return
// means OK says so with setDefault(true) on that one button.
class CommandButton final : public QPushButton {
 public:
  explicit CommandButton(QWidget* parent = nullptr);
  CommandButton(const QString& text, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
