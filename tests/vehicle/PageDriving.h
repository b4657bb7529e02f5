#pragma once

#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QorEcuLink;
class TKeyComboBox;

// What the tests of the configuration pages share: a window that holds the pages side by side,
// a value read back from the unit, and a list item picked with the keys as the technician does.
namespace pagetest {

// A shown, active window in Italian holding `pages` side by side.
std::unique_ptr<QWidget> ShowSideBySide(std::initializer_list<QWidget*> pages);

// A scalar of the unit, or element `index` of a vector; -1 (and a failure) when it is unread.
std::int32_t UnitValue(QorEcuLink& link, int parameter, int index = -1);

// Brings the control's window back to the front (a wait window may have taken it) and focuses
// the control.
void Activate(QWidget* control);

// Enter opens the list, the arrows walk to `item`, Enter takes it (and applies it).
void Pick(TKeyComboBox* list, int item);

}  // namespace pagetest
