#pragma once

#include <QComboBox>

#include "vehicle/entry/EntryControl.h"
#include "vehicle/entry/KeyComboRules.h"

// A drop-down list driven from the keyboard: Enter opens the list, the arrows move in it, Enter
// again confirms the item; with the list closed the arrows walk to the neighbouring controls.
// The owner applies an item when OnKeyPress carries Enter and IsListOpen() is false; a pick
// with the mouse reaches it the same way.
class TKeyComboBox : public QComboBox, public EntryControl {
  Q_OBJECT
  Q_PROPERTY(int DataCode READ DataCode WRITE SetDataCode)
  Q_PROPERTY(int DataIndex READ DataIndex WRITE SetDataIndex)
  Q_PROPERTY(QWidget* NextControl READ NextControl WRITE SetNextControl)
  Q_PROPERTY(QWidget* PrevControl READ PrevControl WRITE SetPrevControl)

 public:
  explicit TKeyComboBox(QWidget* parent = nullptr);

  bool IsListOpen() const;

  void showPopup() override;

 signals:
  // Every typed character, Enter included; typing never changes the item.
  void OnKeyPress(QChar key);
  // The user changed the item (a pick, Home, End, the wheel); never for a program write.
  void OnChange();
  void OnEnter();
  void OnExit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Keys reach the open list, not the control: they are taken there.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The steps of a typed character: Enter opens the list or confirms the item, the owner is
  // told, and the character itself is dropped.
  void TypeCharacter(QChar typed);
  // A key in the open list; false lets the list handle it.
  bool ListKey(QKeyEvent* event);
  int HighlightedIndex() const;
  void Highlight(int index);
  void UserChanged();

  vehicle::KeyComboRules rules_;
};
