/*
 * Builds labels, lists and numeric edits with settings shared by every page, places them on a
 * three-column grid and wires their keys. Each control is created with its parent, which owns it
 * under Qt's parent-child rule. LinkInOrder joins entry controls into a Next/Prev ring and a Tab
 * chain. OnEnterClosed and SetItems adjust a TKeyComboBox after it is built.
 */
#include "vehicle/entry/PageControls.h"

#include <QGridLayout>
#include <QLabel>
#include <vector>

#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/KeyComboBox.h"
#include "vehicle/entry/NumericEdit.h"

namespace vehicle {
namespace {

void Link(QWidget* control, QWidget* next, QWidget* prev) {
  // Controls that are not an EntryControl get no links, but they keep their place in the ring, so
  // their neighbours still link to them.
  if (auto* entry = dynamic_cast<EntryControl*>(control)) {
    entry->SetNextControl(next);
    entry->SetPrevControl(prev);
  }
}

}  // namespace

QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

TKeyComboBox* NewList(QWidget* parent, const char* name, bool structural) {
  auto* list = new TKeyComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  if (structural) {
    QPalette palette = list->palette();
    // Both roles are set, so the list is yellow in its field part and its button part.
    palette.setColor(QPalette::Base, Qt::yellow);
    palette.setColor(QPalette::Button, Qt::yellow);
    list->setPalette(palette);
  }
  return list;
}

TNumericEdit* NewEdit(QWidget* parent, const char* name, const EditRange& range, int dataCode) {
  auto* edit = new TNumericEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  // The minimum first: a maximum below the current minimum would be ignored.
  edit->SetMinValue(range.minimum);
  edit->SetMaxValue(range.maximum);
  // Repeated after the maximum: from 0 and 0, a range of 200 to 8000 has SetMinValue(200) refused
  // at first, SetMaxValue(8000) taken, and this call finally sets 200.
  edit->SetMinValue(range.minimum);
  edit->SetPrecision(range.step);
  // A maxLength of 0 leaves the edit's own length limit untouched.
  if (range.maxLength > 0) edit->setMaxLength(range.maxLength);
  edit->SetValidation(true);
  edit->SetDataCode(dataCode);
  return edit;
}

void AddRow(QGridLayout& grid, int row, QWidget* label, QWidget* control, QWidget* unit) {
  if (label != nullptr) grid.addWidget(label, row, 0);
  if (control != nullptr) grid.addWidget(control, row, 1);
  if (unit != nullptr) grid.addWidget(unit, row, 2);
}

void OnEnterClosed(TKeyComboBox* list, std::function<void()> handler) {
  QObject::connect(list, &TKeyComboBox::OnKeyPress, list,
                   [list, handler = std::move(handler)](QChar key) {
                     // The list is the connection's context object, so the lambda is disconnected
                     // when the list is destroyed and never uses a dangling `list`.
                     if (key == kEnterKey && !list->IsListOpen()) handler();
                   });
}

void SetItems(TKeyComboBox& list, const QStringList& items) {
  const int selected = list.currentIndex();
  list.clear();
  list.addItems(items);
  // A position past the new end clears the selection: index 5 with three new items gives -1.
  list.setCurrentIndex(selected < list.count() ? selected : -1);
}

void LinkInOrder(std::initializer_list<QWidget*> controls) {
  const std::vector<QWidget*> ring(controls);
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo wraps the ends: the last control's next is the first, the first's previous is the
    // last; a single control links to itself, and an empty list does nothing.
    Link(ring[i], ring[(i + 1) % n], ring[(i + n - 1) % n]);
    // Tab gets a chain, not a ring: no pair is made from the last control back to the first.
    if (i + 1 < n) QWidget::setTabOrder(ring[i], ring[i + 1]);
  }
}

}  // namespace vehicle
