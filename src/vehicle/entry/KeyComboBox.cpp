#include "vehicle/entry/KeyComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "vehicle/entry/EntryKeys.h"

using vehicle::ComboKeyAction;

TKeyComboBox::TKeyComboBox(QWidget* parent) : QComboBox(parent), EntryControl(this) {
  setEditable(false);
  // view() creates the list's popup, which filters the list's keys itself; a filter installed
  // later is asked first.
  view()->installEventFilter(this);
  // However the list closes (a pick, Escape, a click outside it, F4) the control is idle again.
  view()->window()->installEventFilter(this);
  connect(this, &QComboBox::activated, this, &TKeyComboBox::UserChanged);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!IsListOpen()) rules_.ProgramChanged(index);
  });
}

bool TKeyComboBox::IsListOpen() const {
  return view()->isVisible();
}

void TKeyComboBox::showPopup() {
  rules_.ListOpened();
  QComboBox::showPopup();
}

int TKeyComboBox::HighlightedIndex() const {
  const QModelIndex highlighted = view()->currentIndex();
  return highlighted.isValid() ? highlighted.row() : currentIndex();
}

void TKeyComboBox::Highlight(int index) {
  view()->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()));
}

void TKeyComboBox::TypeCharacter(QChar typed) {
  const bool takenFromList = typed == vehicle::kEnterKey && IsListOpen();
  if (takenFromList) {
    // Enter in the open list takes the highlighted item and closes the list before the owner
    // hears of it, so the owner sees Enter with the list closed.
    setCurrentIndex(HighlightedIndex());
    hidePopup();
  }
  if (!takenFromList && rules_.BeforeKeyPress(typed)) showPopup();
  emit OnKeyPress(typed);
  rules_.AfterKeyPress(IsListOpen(), currentIndex());
}

void TKeyComboBox::UserChanged() {
  emit OnChange();
  if (rules_.Changed(IsListOpen())) TypeCharacter(vehicle::kEnterKey);
}

void TKeyComboBox::keyPressEvent(QKeyEvent* event) {
  switch (rules_.KeyDown(event->key(), false, currentIndex(), count())) {
    case ComboKeyAction::FocusPrev:
      MoveFocus(vehicle::FocusDirection::Prev);
      return;
    case ComboKeyAction::FocusNext:
      MoveFocus(vehicle::FocusDirection::Next);
      return;
    case ComboKeyAction::PassOn:
      break;
    default:
      return;
  }
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull()) {
    QComboBox::keyPressEvent(event);  // Home, End, F4: the list's own
    return;
  }
  TypeCharacter(typed);
  if (event->key() == Qt::Key_Escape) event->ignore();  // the window may still close on Escape
}

bool TKeyComboBox::ListKey(QKeyEvent* event) {
  switch (rules_.KeyDown(event->key(), true, HighlightedIndex(), count())) {
    case ComboKeyAction::Restore: {
      const int confirmed = rules_.Restore();
      if (confirmed >= 0 && confirmed < count()) setCurrentIndex(confirmed);
      hidePopup();
      return true;
    }
    case ComboKeyAction::WrapToLast:
      Highlight(count() - 1);
      return true;
    case ComboKeyAction::WrapToFirst:
      Highlight(0);
      return true;
    case ComboKeyAction::PassOn:
      break;
    default:
      return true;
  }
  const QChar typed = TypedCharacter(*event);
  if (typed.isNull()) return false;  // moving in the list
  TypeCharacter(typed);
  return true;
}

bool TKeyComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->window() && watched != this && event->type() == QEvent::Hide) {
    rules_.ListClosed();
    return false;
  }
  const bool shortcut = event->type() == QEvent::ShortcutOverride;
  if (watched != view() || (!shortcut && event->type() != QEvent::KeyPress))
    return QComboBox::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (!shortcut) return ListKey(key);
  if (TypedCharacter(*key).isNull()) return false;
  // The popup would act on Enter here already; keep such keys for the key press.
  event->accept();
  return true;
}

// The wheel changes the item only in the control that has the focus, so scrolling a window
// never picks (and applies) an item by accident.
void TKeyComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

void TKeyComboBox::focusInEvent(QFocusEvent* event) {
  const bool entering = EntersOrLeaves(event->reason());
  if (entering) rules_.FocusGained(currentIndex());
  QComboBox::focusInEvent(event);
  if (entering) emit OnEnter();
}

void TKeyComboBox::focusOutEvent(QFocusEvent* event) {
  // Opening the list moves the focus into it; that is not leaving.
  const bool leaving = EntersOrLeaves(event->reason()) && !IsListOpen();
  if (leaving) hidePopup();
  QComboBox::focusOutEvent(event);
  if (leaving) emit OnExit();
}

void TKeyComboBox::paintEvent(QPaintEvent* event) {
  QComboBox::paintEvent(event);
  PaintFocusFrame(*this);
}
