/*
 * A modal dialog that asks for one number and a mode of change for map cells: absolute, linear or
 * percentage. The modes are radio buttons in a button group, and each button's id is its
 * CellChange value. EditWhole and EditReal set realMode_ and then call Show, which stores the cell
 * value, checks the asked mode, proposes the neutral entry and runs exec. Afterwards the field is
 * parsed and the checked mode returned, whatever closed the dialog. While the field is unmodified,
 * switching mode proposes again. The event filter sends each printable key through FilterCellKey,
 * which may refuse or replace it.
 */
#include "vehicle/mapgrid/FormModMappa.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "l10n/TextIds.h"
#include "vehicle/mapgrid/CellEntryRules.h"
#include "vehicle/mapgrid/MapModification.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"

namespace {

constexpr int kEntryLength = 10;
constexpr QSize kDesignSize{220, 190};

// Adds a radio to the group's layout and to `modes` with the mode's number as its id, so
// checkedId() and button(mode) convert between the int mode and its radio without a table.
QRadioButton* NewMode(QWidget* group, const char* name, QButtonGroup& modes,
                      vehicle::CellChange change) {
  auto* radio = new QRadioButton(group);
  radio->setObjectName(QString::fromLatin1(name));
  modes.addButton(radio, static_cast<int>(change));
  group->layout()->addWidget(radio);
  return radio;
}

}  // namespace

TFormModMappa::TFormModMappa(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormModMappa"));
  setWindowTitle(QStringLiteral("Variazione cella"));
  EditData = new QLineEdit(QStringLiteral("0"), this);
  EditData->setObjectName(QStringLiteral("EditData"));
  EditData->setMaxLength(kEntryLength);
  // The filter sees every key press before the field does, which lets eventFilter refuse or
  // replace characters.
  EditData->installEventFilter(this);

  GroupModalita = new QGroupBox(this);
  GroupModalita->setObjectName(QStringLiteral("GroupModalita"));
  // NewMode adds each radio to group->layout(), so this layout has to exist before the radios are
  // made.
  new QVBoxLayout(GroupModalita);
  modes_ = new QButtonGroup(this);
  // In the order of the modes' numbers: absolute, linear, percentage.
  RadioAssoluto = NewMode(GroupModalita, "RadioAssoluto", *modes_, vehicle::CellChange::Absolute);
  RadioLineare = NewMode(GroupModalita, "RadioLineare", *modes_, vehicle::CellChange::Linear);
  RadioPercentuale =
      NewMode(GroupModalita, "RadioPercentuale", *modes_, vehicle::CellChange::Percentage);
  // Typing (or any edit of the field) ends the following; setText starts it again.
  connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // QLineEdit::setText clears isModified, so a proposal never stops the following. For example,
    // with cell value 50, Absolute proposes 50; switching to Linear proposes 0, unless the
    // technician has typed in the field.
    if (checked && !EditData->isModified()) Propose(id);
  });

  ButtonOK = new CommandButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  // As the default button, Enter in the field accepts the dialog.
  ButtonOK->setDefault(true);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  ButtonAnnulla = new CommandButton(this);
  ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonAnnulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EditData);
  layout->addWidget(GroupModalita);
  layout->addLayout(buttons);
  setMinimumSize(kDesignSize);

  texts_.Add(this, kTextCellDialogCaption);
  texts_.Add(GroupModalita, kTextCellDialogModes);
  texts_.Add(RadioAssoluto, kTextCellModeAbsolute);
  texts_.Add(RadioLineare, kTextCellModeLinear);
  texts_.Add(RadioPercentuale, kTextCellModePercentage);
  texts_.Add(ButtonOK, kTextButtonOk);
  texts_.Add(ButtonAnnulla, kTextButtonCancel);
  GiveControlsTheWindowFont(this);
  ScaleToScreen(this);
  ScaleIndicators(this, PrimaryScreenScaleFactor());
}

void TFormModMappa::TranslateTexts(TTranslator& translator) {
  texts_.Relabel(translator);
}

// The int cell value widens to double for Show. Both `value` and `mode` are overwritten even when
// the dialog is cancelled, and the dialog's result is returned.
int TFormModMappa::EditWhole(int& value, int& mode) {
  realMode_ = false;
  const int result = Show(value, mode);
  value = vehicle::WholeOfEntry(EditData->text());
  mode = Mode();
  return result;
}

// The number is parsed with the dialog's locale, the same one Propose and the key filter use for
// the decimal separator.
int TFormModMappa::EditReal(double& value, int& mode) {
  realMode_ = true;
  const int result = Show(value, mode);
  value = vehicle::RealOfEntry(EditData->text(), locale());
  mode = Mode();
  return result;
}

int TFormModMappa::Show(double cellValue, int mode) {
  cellValue_ = cellValue;
  if (QAbstractButton* item = modes_->button(mode)) item->setChecked(true);
  Propose(Mode());
  EditData->setFocus();
  const int result = exec();
  // Ready for the next use.
  EditData->setFocus();
  return result;
}

void TFormModMappa::Propose(int mode) {
  // In whole mode the proposal is truncated toward zero: 12.7 gives 12.
  const double proposed = vehicle::NeutralEntry(static_cast<vehicle::CellChange>(mode), cellValue_);
  EditData->setText(realMode_ ? vehicle::RealEntryText(proposed, locale())
                              : vehicle::WholeEntryText(static_cast<int>(proposed)));
  // With the whole text selected, the first printable key replaces the proposal.
  EditData->selectAll();
}

int TFormModMappa::Mode() const {
  // checkedId() is -1 when no radio is checked; that case reads as 0, the first mode.
  return modes_->checkedId() < 0 ? 0 : modes_->checkedId();
}

bool TFormModMappa::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the field are filtered; every other object and event keeps the base
  // behaviour.
  if (watched != EditData || event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const QString typed = key.text();
  // Editing keys, Enter, Escape and shortcuts reach the field and the dialog as usual.
  if (typed.size() != 1 || !typed.front().isPrint() ||
      (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
    return false;
  // FilterCellKey sees the text, the position where the key would land (the selection start, or
  // the cursor) and how many characters it would replace.
  const bool selected = EditData->hasSelectedText();
  const vehicle::CellEntryState state{
      EditData->text(), selected ? EditData->selectionStart() : EditData->cursorPosition(),
      selected ? static_cast<int>(EditData->selectedText().size()) : 0};
  const std::optional<QChar> accepted =
      vehicle::FilterCellKey(state, typed.front(), realMode_, locale());
  // When FilterCellKey maps the key to another character, that character is inserted here instead.
  if (accepted && *accepted != typed.front()) EditData->insert(QString(*accepted));
  // The key is consumed when it was refused or replaced; false lets the field insert the original
  // key itself.
  return !accepted || *accepted != typed.front();
}
