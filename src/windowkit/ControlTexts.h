#pragma once

#include <QString>
#include <functional>
#include <vector>

class QObject;
class TTranslator;

// A window's table of controls and the numbers of their texts. The window fills it once when it
// builds its controls and calls Relabel at creation and after every language switch, so that no
// control is left in the old language. Each text is fetched through the translator's code page,
// with the control as its font owner.
class ControlTexts {
 public:
  using Setter = std::function<void(const QString&)>;

  // A label, button, group box, action, menu (its title) or a window (its caption): the text
  // goes where that kind of control shows it. Any other object is a programming error: throws
  // std::invalid_argument, so that the window's tests fail at once.
  void Add(QObject* control, int textId);
  // Anything else that shows a text (a tab caption, a list header): `set` puts it there.
  void Add(QObject* fontOwner, int textId, Setter set);

  void Relabel(TTranslator& translator) const;
  int Count() const { return static_cast<int>(rows_.size()); }

 private:
  struct Row {
    QObject* control;
    int textId;
    Setter set;
  };
  std::vector<Row> rows_;
};
