#pragma once

#include <QChar>

// The rules of the keyboard-driven drop-down list, without the widget. The first Enter opens
// the list, the arrows move in it, the second Enter confirms the highlighted item; the owner
// applies an item when it sees Enter with the list closed. With the list closed the arrows walk
// to the neighbouring controls and never change the item.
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
  // The item selected when the control got the focus or last confirmed.
  int ConfirmedIndex() const { return confirmed_; }

  // `key` is a Qt::Key; `current` the highlighted item of `count`.
  ComboKeyAction KeyDown(int key, bool listOpen, int current, int count) const;

  // A typed character, before the owner is told: Enter confirms `current` while selecting and
  // otherwise asks for the list to be opened (true).
  bool BeforeKeyPress(QChar typed, int current);
  // After the owner was told: selecting while the list stays open.
  void AfterKeyPress(bool listOpen) { selecting_ = listOpen; }

  // The item changed (by the user). While the list is closed it is a pick to confirm at once:
  // true means run the key-press steps with Enter.
  bool Changed(bool listOpen);
  void ListOpened() { selecting_ = true; }
  // Escape in the open list: no longer selecting; returns the item to go back to.
  int Restore();
  void FocusGained(int current);

 private:
  bool selecting_ = false;
  int confirmed_ = -1;
};

}  // namespace vehicle
