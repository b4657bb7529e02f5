/*
 * Routes a line edit's keys and focus changes through a NumericEntry, which filters characters and
 * converts between text and limited, on-grid values. The edit shows whatever text entry_ returns.
 * Up and Down walk the links and Escape restores the confirmed text. Each typed character goes
 * through Filter, whose action decides whether it is inserted, left to QLineEdit, taken as Enter
 * or dropped.
 */
#include "vehicle/entry/NumericEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

using vehicle::TypedAction;

TNumericEdit::TNumericEdit(QWidget* parent)
    : QLineEdit(parent), EntryControl(this), entry_(locale()) {
  setText(QStringLiteral("0"));
}

void TNumericEdit::SetDouble(double value) {
  setText(entry_.SetDouble(value));
}

void TNumericEdit::SetInt(int value) {
  setText(entry_.SetInt(value));
}

int TNumericEdit::GetInt() {
  QString shown;
  // entry_ fills `shown` with the text of the value it returns, so the edit then shows exactly
  // that value.
  const int value = entry_.GetInt(text(), &shown);
  setText(shown);
  return value;
}

void TNumericEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      MoveFocus(vehicle::FocusDirection::Prev);
      return;
    case Qt::Key_Down:
      MoveFocus(vehicle::FocusDirection::Next);
      return;
    case Qt::Key_Escape:
      // Restore gives back the confirmed text; selecting it all lets the next digit replace it.
      setText(entry_.Restore());
      selectAll();
      emit OnKeyDown(event->key());
      event->ignore();  // the window may still close on Escape
      return;
    default:
      break;
  }
  emit OnKeyDown(event->key());
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull()) {
    QLineEdit::keyPressEvent(event);  // caret movement, Delete
    return;
  }
  Type(typed, event);
}

void TNumericEdit::Type(QChar typed, QKeyEvent* event) {
  // With a selection the filter is given its start, since typing replaces it; otherwise it gets
  // the caret.
  const vehicle::EditState state{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                 selectedText()};
  const vehicle::Typed filtered = entry_.Filter(typed, state);
  switch (filtered.action) {
    case TypedAction::Insert:
      emit OnKeyPress(filtered.character);
      // A read-only edit still tells the owner but keeps its text.
      if (!isReadOnly()) insert(QString(filtered.character));
      break;
    case TypedAction::PassOn:
      emit OnKeyPress(filtered.character);
      QLineEdit::keyPressEvent(event);
      break;
    case TypedAction::Enter:
      ConfirmAndMoveOn();
      break;
    case TypedAction::Discard:
      break;
  }
  // Accepted in every case, so a dropped character does not reach the parent.
  event->accept();
}

void TNumericEdit::ConfirmAndMoveOn() {
  setText(entry_.Confirm(text()));
  emit OnKeyPress(vehicle::kEnterKey);
  // With no next control the focus stays and the text is selected, so typing replaces the
  // confirmed value.
  if (QWidget* next = GetNextControl())
    next->setFocus(Qt::TabFocusReason);
  else
    selectAll();
}

void TNumericEdit::focusInEvent(QFocusEvent* event) {
  const bool entering = EntersOrLeaves(event->reason());
  // A popup or a window switch leaves the text as typed; only real entries and exits go through
  // entry_.
  if (entering) setText(entry_.FocusGained(text()));
  QLineEdit::focusInEvent(event);
  if (entering) emit OnEnter();
}

void TNumericEdit::focusOutEvent(QFocusEvent* event) {
  const bool leaving = EntersOrLeaves(event->reason());
  if (leaving) setText(entry_.FocusLost(text()));
  QLineEdit::focusOutEvent(event);
  if (leaving) emit OnExit();
}

void TNumericEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) entry_.SetLocale(locale());
  QLineEdit::changeEvent(event);
}

void TNumericEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  PaintFocusFrame(*this);
}
