/*
 * Builds the modal reference dialog from a ReferenceDialogSetup: one group box of speed fields,
 * one of row fields, OK and Annulla. The constructor builds the controls, links them, labels them
 * through texts_ and fills them from the store through setup_.map. OK reads the fields back, hands
 * them to WriteReferences and either accepts or shows the fault and focuses the field it names.
 * eventFilter passes the focus on from the group boxes and redirects Tab from Annulla, and
 * showEvent scales the dialog on its first show. setup_ is a reference, bound to one of the
 * namespace-scope setups.
 */
#include "vehicle/mapgrid/FormCentriCelle.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/Dialogs.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapReferences.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowServices.h"

namespace vehicle {

// What makes one reference dialog differ from the other.
struct ReferenceDialogSetup {
  // Text id of the window caption.
  int captionText;
  // Text id of the row group's title.
  int rowGroupText;
  // Object name given to the row group box.
  const char* rowGroupName;
  // Range and length of every row field.
  EditRange rowRange;
  const StoreMap& map;  // where the fields are filled from
  // Where OK writes the references.
  const ReferenceTarget& target;
  // Tab and Shift+Tab on Annulla go to the first speed (otherwise Shift+Tab goes to OK).
  bool cancelLeavesToFirstSpeed;
};

}  // namespace vehicle

namespace {

using vehicle::EditRange;
using vehicle::ReferenceDialogSetup;

// Speeds from 200 to 8000 in steps of 1, four characters at most.
const EditRange kSpeedRange{200, 8000, 1, 4};
constexpr int kFieldsPerColumn = 6;
constexpr int kEditWidth = 60;
constexpr int kEmissionColumns = 12;
constexpr int kEmissionRows = 4;

// Pressures from 0 to 3 in steps of 0.001, six characters at most.
const ReferenceDialogSetup kEmissionSetup{
    kTextEmissionReferencesCaption, kTextPressureRowsGroup,       "GroupRifMap", {0, 3, 0.001, 6},
    vehicle::kEmissionMap,          vehicle::kEmissionReferences, true};
// Times from 0 to 30 in steps of 0.01, five characters at most; Tab on Annulla is not redirected.
const ReferenceDialogSetup kKMapSetup{kTextKMapReferencesCaption,
                                      kTextTimeRowsGroup,
                                      "GroupRifTempi",
                                      {0, 30, 0.01, 5},
                                      vehicle::kKMap,
                                      vehicle::kKMapReferences,
                                      false};

// The fields numbered from 1, kFieldsPerColumn to a column.
std::vector<TNumericEdit*> AddFields(QGroupBox& group, const char* prefix, int count,
                                     const EditRange& range) {
  auto* grid = new QGridLayout(&group);
  std::vector<TNumericEdit*> fields;
  for (int i = 0; i < count; ++i) {
    // Names count from 0 while labels count from 1: EditRifGiri0 is labelled "1".
    const QByteArray name = QByteArray(prefix) + QByteArray::number(i);
    TNumericEdit* edit = vehicle::NewEdit(&group, name.constData(), range);
    // Overrides the validation that NewEdit turns on.
    edit->SetValidation(false);  // a value left without Enter is kept
    edit->setFixedWidth(kEditWidth);
    auto* label = new QLabel(QString::number(i + 1), &group);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each column of fields takes two grid columns, label and edit: field 7 goes to row 1, columns
    // 2 and 3.
    const int column = 2 * (i / kFieldsPerColumn);
    grid->addWidget(label, i % kFieldsPerColumn, column);
    grid->addWidget(edit, i % kFieldsPerColumn, column + 1);
    fields.push_back(edit);
  }
  // A stretching row below the last field keeps a short column at the top.
  grid->setRowStretch(kFieldsPerColumn, 1);
  return fields;
}

std::vector<double> Values(const std::vector<TNumericEdit*>& fields, bool whole) {
  std::vector<double> values;
  // Whole fields are read with GetInt, so the speeds come back truncated onto their grid.
  for (TNumericEdit* field : fields) values.push_back(whole ? field->GetInt() : field->GetDouble());
  return values;
}

bool IsTabKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  // Key_Backtab is Shift+Tab.
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

TFormCentriCelle::TFormCentriCelle(const WindowServices& services, QWidget* parent)
    : TFormCentriCelle(services, kEmissionSetup, kEmissionColumns, kEmissionRows, parent) {
  setObjectName(QStringLiteral("FormCentriCelle"));
}

TFormCentriCelleK::TFormCentriCelleK(const WindowServices& services, QWidget* parent)
    : TFormCentriCelle(services, kKMapSetup, std::max(services.data.GetKMapColCount(), 0),
                       std::max(services.data.GetKMapLastRow(), 0), parent) {
  setObjectName(QStringLiteral("FormCentriCelleK"));
}

TFormCentriCelle::TFormCentriCelle(const WindowServices& services,
                                   const ReferenceDialogSetup& setup, int columns, int rows,
                                   QWidget* parent)
    : QDialog(parent), services_(services), setup_(setup) {
  setModal(true);
  setFont(font());  // set explicitly, so that the scaling on showing scales it
  // The controls exist before LinkFields, texts_ and Fill use their pointers.
  BuildControls(columns, rows);
  LinkFields();
  texts_.Add(this, setup_.captionText);
  texts_.Add(GroupRifGiri, kTextSpeedColumnsGroup);
  texts_.Add(GroupRifRighe, setup_.rowGroupText);
  texts_.Add(ButtonOk, kTextButtonOk);
  texts_.Add(ButtonAnnulla, kTextButtonCancel);
  texts_.Relabel(services_.Translator());
  Fill();
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  // Annulla closes without writing anything.
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCentriCelle::BuildControls(int columns, int rows) {
  GroupRifGiri = new QGroupBox(this);
  GroupRifGiri->setObjectName(QStringLiteral("GroupRifGiri"));
  GroupRifRighe = new QGroupBox(this);
  GroupRifRighe->setObjectName(QString::fromLatin1(setup_.rowGroupName));
  EditRifGiri = AddFields(*GroupRifGiri, "EditRifGiri", columns, kSpeedRange);
  NumEditRifMap = AddFields(*GroupRifRighe, "NumEditRifMap", rows, setup_.rowRange);
  ButtonOk = new CommandButton(this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonAnnulla = new CommandButton(this);
  ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));

  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupRifGiri);
  groups->addWidget(GroupRifRighe);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonAnnulla);
  auto* page = new QVBoxLayout(this);
  page->addLayout(groups);
  page->addLayout(buttons);
  // The dialog's size follows its layout, so it grows with the number of fields.
  page->setSizeConstraint(QLayout::SetFixedSize);
}

// One chain: the speeds, the rows, OK; the first speed's predecessor is Annulla. Tab follows it,
// each group box a stop before its fields.
void TFormCentriCelle::LinkFields() {
  std::vector<TNumericEdit*> chain = EditRifGiri;
  chain.insert(chain.end(), NumEditRifMap.begin(), NumEditRifMap.end());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // The last row field moves on to OK and the first speed back to Annulla.
    chain[i]->SetNextControl(i + 1 < chain.size() ? static_cast<QWidget*>(chain[i + 1]) : ButtonOk);
    chain[i]->SetPrevControl(i > 0 ? static_cast<QWidget*>(chain[i - 1]) : ButtonAnnulla);
  }
  std::vector<QWidget*> order{GroupRifGiri};
  order.insert(order.end(), EditRifGiri.begin(), EditRifGiri.end());
  order.push_back(GroupRifRighe);
  order.insert(order.end(), NumEditRifMap.begin(), NumEditRifMap.end());
  order.push_back(ButtonOk);
  order.push_back(ButtonAnnulla);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  for (QGroupBox* group : {GroupRifGiri, GroupRifRighe}) {
    // Group boxes become Tab stops only to receive FocusIn and pass it on.
    group->setFocusPolicy(Qt::TabFocus);
    group->installEventFilter(this);
  }
  // Annulla is watched for Tab and Shift+Tab.
  ButtonAnnulla->installEventFilter(this);
}

void TFormCentriCelle::Fill() {
  TStreamDati& data = services_.data;
  for (std::size_t i = 0; i < EditRifGiri.size(); ++i)
    EditRifGiri[i]->SetInt(static_cast<int>(setup_.map.columnAxis(data, static_cast<int>(i))));
  for (std::size_t i = 0; i < NumEditRifMap.size(); ++i)
    NumEditRifMap[i]->SetDouble(setup_.map.rowAxis(data, static_cast<int>(i)));
}

// A group box passes the focus on: into its fields going forwards (the first one), to the field
// before it going backwards, so that Shift+Tab does not stop on it.
bool TFormCentriCelle::eventFilter(QObject* watched, QEvent* event) {
  auto* group = qobject_cast<QGroupBox*>(watched);
  if (group != nullptr && event->type() == QEvent::FocusIn) {
    const auto& fields = group == GroupRifGiri ? EditRifGiri : NumEditRifMap;
    const bool backwards = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason;
    if (backwards) {
      // Moves to the widget before the group box in the Tab chain.
      focusPreviousChild();
    } else if (!fields.empty()) {
      fields.front()->setFocus(Qt::TabFocusReason);
    } else {
      // A group with no fields hands the focus to the next stop.
      focusNextChild();
    }
    // The FocusIn still reaches the group box.
    return false;
  }
  if (watched == ButtonAnnulla && setup_.cancelLeavesToFirstSpeed && IsTabKey(*event) &&
      !EditRifGiri.empty()) {
    EditRifGiri.front()->setFocus(Qt::TabFocusReason);
    // Consumes the key, so Qt does not move the focus a second time.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormCentriCelle::showEvent(QShowEvent* event) {
  // The flag stops a second show from scaling an already scaled dialog.
  if (!scaled_) {
    scaled_ = true;
    // Without a screen nothing is scaled, and the flag stops a later show from trying again.
    if (const QScreen* shown = screen()) {
      GiveControlsTheWindowFont(this);
      ScaleWidgetTree(this,
                      ScaleFactorForScreen(shown->geometry().width(), shown->logicalDotsPerInch()));
    }
  }
  QDialog::showEvent(event);
}

void TFormCentriCelle::ButtonOkClick() {
  const std::vector<double> speeds = Values(EditRifGiri, true);
  const std::vector<double> rows = Values(NumEditRifMap, false);
  // Nothing is written to the store unless the checks pass.
  const auto fault = vehicle::WriteReferences(services_.data, setup_.target, speeds, rows);
  if (!fault) {
    accept();
    return;
  }
  services_.dialogs.ShowMessage(services_.Translator().GetStringCP(fault->text), windowTitle(),
                                MessageIcon::Error);
  const auto& fields = fault->inRows ? NumEditRifMap : EditRifGiri;
  // The dialog stays open with the focus on the field named by the fault: inRows picks the group,
  // field its index.
  fields[static_cast<std::size_t>(fault->field)]->setFocus(Qt::OtherFocusReason);
}
