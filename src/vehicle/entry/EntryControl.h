#pragma once

#include <QPointer>
#include <QWidget>

#include "vehicle/entry/FocusWalk.h"

class QKeyEvent;

// What the two entry controls share: the data-store value they show, the NextControl and
// PrevControl links and the walk along them. A link does not own its target and empties itself
// when the target is destroyed.
class EntryControl : public vehicle::FocusNode {
 public:
  explicit EntryControl(QWidget* self);

  // The data-store code the control shows (-1 = none) and its element (-1 = the code holds one
  // value); set by the owning window.
  int DataCode() const { return dataCode_; }
  void SetDataCode(int code) { dataCode_ = code; }
  int DataIndex() const { return dataIndex_; }
  void SetDataIndex(int index) { dataIndex_ = index; }

  QWidget* NextControl() const { return next_.Target(); }
  void SetNextControl(QWidget* control) { next_.SetTarget(control); }
  QWidget* PrevControl() const { return prev_.Target(); }
  void SetPrevControl(QWidget* control) { prev_.SetTarget(control); }

  // The control that should get the focus next (Enter, Down) or before (Up), or nullptr.
  QWidget* GetNextControl() const;
  QWidget* GetPrevControl() const;

  bool CanTakeFocus() const override;
  const vehicle::FocusNode* Linked(vehicle::FocusDirection direction) const override;

 protected:
  // Gives the focus to the control the walk finds; nothing happens when it finds none.
  void MoveFocus(vehicle::FocusDirection direction) const;

 private:
  // A link. A target that is not an entry control takes part in the walk through this
  // stand-in, which has no links of its own.
  class Link : public vehicle::FocusNode {
   public:
    QWidget* Target() const { return target_; }
    void SetTarget(QWidget* target) { target_ = target; }
    const vehicle::FocusNode* Node() const;
    bool CanTakeFocus() const override;
    const vehicle::FocusNode* Linked(vehicle::FocusDirection) const override { return nullptr; }

   private:
    QPointer<QWidget> target_;
  };

  QWidget* Walk(vehicle::FocusDirection direction) const;

  QWidget* self_;
  int dataCode_ = -1;
  int dataIndex_ = -1;
  Link next_;
  Link prev_;
};

// Whether a control can take the focus now: it and its parents are shown and enabled.
bool CanControlTakeFocus(const QWidget* control);

// Draws a dark frame a few pixels wide just inside a focused entry control, so that a technician
// walking the fields by keyboard sees at a glance which one takes the keys. It grows with the
// control's font, which grows with the window; the control's own colours (the yellow of a list
// changed only with the ignition off) stay inside it. Nothing is drawn without the focus.
void PaintFocusFrame(QWidget& control);

// The character a key press types for the entry controls: Enter and Backspace whatever the
// platform puts in the text, nothing for keys that type no character (arrows, Home, Delete).
QChar TypedCharacter(const QKeyEvent& event);

// Focus changes that come from a popup (a list, a context menu) or from switching windows do not
// enter or leave a control.
bool EntersOrLeaves(Qt::FocusReason reason);
