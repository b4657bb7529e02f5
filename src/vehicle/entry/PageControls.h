#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;
class TKeyComboBox;
class TNumericEdit;

// Making the controls of a configuration tab page the same way on every page.
namespace vehicle {

struct EditRange {
  double minimum;
  double maximum;
  double step;
  int maxLength = 0;  // 0: no limit
};

QLabel* NewLabel(QWidget* parent, const char* name);
// A list; a structural one (it changes the installation) is yellow, so the technician changes
// it only with the ignition off, as the page's note asks.
TKeyComboBox* NewList(QWidget* parent, const char* name, bool structural);
// An edit that keeps its value in `range` and discards a typed value left without Enter.
TNumericEdit* NewEdit(QWidget* parent, const char* name, const EditRange& range, int dataCode = -1);

// Puts label, control and unit (any may be null) on `row` of a three-column grid.
void AddRow(QGridLayout& grid, int row, QWidget* label, QWidget* control, QWidget* unit = nullptr);

// Runs `handler` on Enter while the list is closed: the Enter that opened it picks nothing.
void OnEnterClosed(TKeyComboBox* list, std::function<void()> handler);

// Replaces the items, keeping the selected position where it still exists.
void SetItems(TKeyComboBox& list, const QStringList& items);

// Links the entry controls in a ring in this order (Enter and Down forwards, Up backwards) and
// gives Tab the same order.
void LinkInOrder(std::initializer_list<QWidget*> controls);

}  // namespace vehicle
