/*
 * Shared part of the entry controls: focus and paint helpers, the mapping of a key to a typed
 * character, and the walk along NextControl and PrevControl. A Link holds a target that may be
 * destroyed, and Node() turns it into a FocusNode. That node is the target itself when the target
 * is an entry control, or else the link acting for it with no links of its own. Walk hands these
 * nodes to WalkFocus and maps the node found back to a widget.
 */
#include "vehicle/entry/EntryControl.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "vehicle/entry/EntryKeys.h"

using vehicle::FocusDirection;
using vehicle::FocusNode;

bool CanControlTakeFocus(const QWidget* control) {
  return control != nullptr && control->isVisible() && control->isEnabled();
}

void PaintFocusFrame(QWidget& control) {
  if (!control.hasFocus()) return;
  // Two pixels at the design's size (800 pixels wide), three from about 1280 on.
  const int width = std::max(2, control.fontMetrics().height() / 8);
  const QRect r = control.rect();
  QPainter painter(&control);
  const QColor dark(Qt::black);
  // The four bands are top, bottom, left and right. Bottom and right start at bottom()+1-width and
  // right()+1-width because QRect's bottom() and right() are one less than top+height and
  // left+width.
  painter.fillRect(QRect(r.left(), r.top(), r.width(), width), dark);
  painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), dark);
  painter.fillRect(QRect(r.left(), r.top(), width, r.height()), dark);
  painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), dark);
}

QChar TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vehicle::kEnterKey;
    case Qt::Key_Backspace:
      return vehicle::kBackspaceKey;
    case Qt::Key_Delete:  // some platforms give it a character; it edits like the arrows move
      return {};
    default:
      // Any other key gives the first character of its text, or none when it has no text.
      return event.text().isEmpty() ? QChar() : event.text().front();
  }
}

bool EntersOrLeaves(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

const FocusNode* EntryControl::Link::Node() const {
  if (target_.isNull()) return nullptr;
  // An entry control is walked as itself so that its own links are followed. Any other widget is
  // walked through this link, whose Linked returns nullptr, so the walk ends there.
  if (const auto* entry = dynamic_cast<const FocusNode*>(target_.data())) return entry;
  return this;
}

bool EntryControl::Link::CanTakeFocus() const {
  return CanControlTakeFocus(target_);
}

EntryControl::EntryControl(QWidget* self) : self_(self) {}

QWidget* EntryControl::GetNextControl() const {
  return Walk(FocusDirection::Next);
}
QWidget* EntryControl::GetPrevControl() const {
  return Walk(FocusDirection::Prev);
}

bool EntryControl::CanTakeFocus() const {
  return CanControlTakeFocus(self_);
}

const FocusNode* EntryControl::Linked(FocusDirection direction) const {
  return (direction == FocusDirection::Next ? next_ : prev_).Node();
}

QWidget* EntryControl::Walk(FocusDirection direction) const {
  const FocusNode* found = vehicle::WalkFocus(*this, direction);
  if (const auto* link = dynamic_cast<const Link*>(found)) return link->Target();
  if (const auto* entry = dynamic_cast<const EntryControl*>(found)) return entry->self_;
  return nullptr;
}

void EntryControl::MoveFocus(FocusDirection direction) const {
  // Qt::TabFocusReason passes EntersOrLeaves, so the target runs its focus-in steps.
  if (QWidget* control = Walk(direction)) control->setFocus(Qt::TabFocusReason);
}
