#pragma once

#include <QChar>

// The rules of the keyboard-driven drop-down list, without the widget. The first Enter opens
// the list, the arrows move in it, the second Enter confirms the highlighted item; the owner
// applies an item when it sees Enter with the list closed. With the list closed the arrows walk
// to the neighbouring controls and never change the item. The confirmed item is the one the
// list shows once the owner has answered (it may have put the list back after a question or a
// refused write), so Escape never brings back a pick the unit does not hold.
namespace vehicle {

// What a key does before the owner hears of it.
enum class ComboKeyAction {
  PassOn,       // the list's own handling
  Consume,      // nothing happens
  FocusPrev,    // walk to the previous control (consumed)
  FocusNext,    // walk to the next control (consumed)
  Restore,      // close the list and go back to the confirmed item (consumed)
  WrapToLast,   // from the first item to the last (consumed)
  WrapToFirst,  // from the last item to the first (consumed)
};

class KeyComboRules {
 public:
  // True while the list is open or a pick is being confirmed.
  bool Selecting() const { return selecting_; }
  // The item selected when the control got the focus, last confirmed, or last shown by the
  // program while no pick was under way.
  int ConfirmedIndex() const { return confirmed_; }

  // `key` is a Qt::Key; `current` the highlighted item of `count`.
  ComboKeyAction KeyDown(int key, bool listOpen, int current, int count) const;

  // A typed character, before the owner is told: Enter while not selecting asks for the list to
  // be opened (true).
  bool BeforeKeyPress(QChar typed) const;
  // After the owner was told: selecting while the list stays open; otherwise `current`, the item
  // the owner left the list on, is the confirmed one.
  void AfterKeyPress(bool listOpen, int current);
  // The program showed `current` (a read-back, a show step): confirmed unless a pick is under
  // way, which its owner answers.
  void ProgramChanged(int current);

  // The item changed (by the user). While the list is closed it is a pick to confirm at once:
  // true means run the key-press steps with Enter.
  bool Changed(bool listOpen);
  void ListOpened() { selecting_ = true; }
  // The list closed, whatever closed it: the next Enter opens it again. (A pick made with the
  // mouse then sets the selecting flag once more through Changed.)
  void ListClosed() { selecting_ = false; }
  // Escape in the open list: no longer selecting; returns the item to go back to.
  int Restore();
  void FocusGained(int current);

 private:
  bool selecting_ = false;
  int confirmed_ = -1;
};

}  // namespace vehicle
