/*
 * Keeps the combo's two pieces of state, whether a pick is under way and the confirmed index, and
 * decides for each key what happens before the widget acts. The widget calls BeforeKeyPress, tells
 * its owner, then calls AfterKeyPress. The confirmed index is therefore read after the owner may
 * have changed the item.
 */
#include "vehicle/entry/KeyComboRules.h"

#include <Qt>

#include "vehicle/entry/EntryKeys.h"

namespace vehicle {

ComboKeyAction KeyComboRules::KeyDown(int key, bool listOpen, int current, int count) const {
  switch (key) {
    case Qt::Key_Escape:
      return listOpen ? ComboKeyAction::Restore : ComboKeyAction::PassOn;
    case Qt::Key_Up:
      if (!listOpen) return ComboKeyAction::FocusPrev;
      // Up on the first item wraps to the last; count > 0 stops an empty list from wrapping.
      return current == 0 && count > 0 ? ComboKeyAction::WrapToLast : ComboKeyAction::PassOn;
    case Qt::Key_Down:
      if (!listOpen) return ComboKeyAction::FocusNext;
      return current == count - 1 ? ComboKeyAction::WrapToFirst : ComboKeyAction::PassOn;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return listOpen ? ComboKeyAction::PassOn : ComboKeyAction::Consume;
    case Qt::Key_Left:
    case Qt::Key_Right:
      return ComboKeyAction::Consume;
    default:
      return ComboKeyAction::PassOn;
  }
}

bool KeyComboRules::BeforeKeyPress(QChar typed) const {
  // Enter while already selecting does not reopen the list; it goes on to the owner as the
  // confirming Enter.
  return typed == kEnterKey && !selecting_;
}

void KeyComboRules::AfterKeyPress(bool listOpen, int current) {
  selecting_ = listOpen;
  if (!listOpen) confirmed_ = current;
}

void KeyComboRules::ProgramChanged(int current) {
  if (!selecting_) confirmed_ = current;
}

bool KeyComboRules::Changed(bool listOpen) {
  if (listOpen) return false;
  selecting_ = true;
  return true;
}

int KeyComboRules::Restore() {
  selecting_ = false;
  return confirmed_;
}

void KeyComboRules::FocusGained(int current) {
  selecting_ = false;
  confirmed_ = current;
}

}  // namespace vehicle
