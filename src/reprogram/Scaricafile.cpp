/*
 * Runs the programming dialog, which holds a file row, a date row and three buttons whose texts
 * follow the translator. Between runs it remembers the chosen file and the open-dialog request.
 * Run first refreshes the open dialog's title and filters from the data store's link state and
 * model. It then opens the file chooser when no file has been chosen yet, and otherwise goes
 * straight to the modal dialog. A chosen file updates the remembered folder, the name and the
 * labels. Programma accepts, Annulla rejects, and the change button chooses again without closing.
 */
#include "reprogram/Scaricafile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "reprogram/FileDetails.h"
#include "reprogram/FirmwareFileTypes.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowPlacement.h"

TFormScarica::TFormScarica(QWidget* owner, const WindowServices& services)
    : QDialog(owner), services_(services) {
  setObjectName(QStringLiteral("FormScarica"));
  BuildControls();
  // Texts are applied only after BuildControls has registered every control, so all of them get
  // their translated text in one pass.
  texts_.Relabel(services_.Translator());
  GiveControlsTheWindowFont(this);
  PlaceCentred(this, kDesignSize);
}

void TFormScarica::BuildControls() {
  texts_.Add(this, kTextLabelReprogram);
  LabelN = new QLabel(this);
  LabelN->setObjectName(QStringLiteral("LabelN"));
  LabelD = new QLabel(this);
  LabelD->setObjectName(QStringLiteral("LabelD"));
  ButtonRiprogr = new CommandButton(this);
  ButtonRiprogr->setObjectName(QStringLiteral("ButtonRiprogr"));
  ButtonCambia = new CommandButton(this);
  ButtonCambia->setObjectName(QStringLiteral("ButtonCambia"));
  ButtonAnnulla = new CommandButton(this);
  ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
  texts_.Add(ButtonRiprogr, kTextProgramButton);
  texts_.Add(ButtonCambia, kTextChangeFile);
  texts_.Add(ButtonAnnulla, kTextButtonCancel);
  ButtonRiprogr->setDefault(true);
  // Programma ends exec with Accepted; the file to program is whatever FileName holds at that
  // moment.
  connect(ButtonRiprogr, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCambia, &QPushButton::clicked, this, &TFormScarica::ButtonCambiaClick);
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);

  auto* details = new QGridLayout;
  auto* fileCaption = new QLabel(this);
  texts_.Add(fileCaption, kTextFileRow);
  details->addWidget(fileCaption, 0, 0);
  details->addWidget(LabelN, 0, 1);
  auto* dateCaption = new QLabel(this);
  // The date caption is given through its own setter, which adds a colon after the translated
  // text.
  texts_.Add(dateCaption, kTextColumnDate,
             [dateCaption](const QString& text) { dateCaption->setText(text + QLatin1Char(':')); });
  details->addWidget(dateCaption, 1, 0);
  details->addWidget(LabelD, 1, 1);
  details->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonRiprogr);
  buttons->addWidget(ButtonCambia);
  buttons->addStretch(1);
  buttons->addWidget(ButtonAnnulla);
  auto* column = new QVBoxLayout(this);
  column->addLayout(details);
  column->addStretch(1);
  column->addLayout(buttons);
}

void TFormScarica::PrepareFilters() {
  // Relabelled on every run, so a change of the translator between runs shows in the dialog.
  texts_.Relabel(services_.Translator());
  TStreamDati& data = services_.data;
  const auto text = [&data](int id) { return data.Translator.GetStringCP(id, nullptr); };
  const Personalisation& personalisation = services_.personalisation;
  const auto extension = [&personalisation](int model) {
    return personalisation.GetProgExt(model);
  };
  const bool linkOpen = data.UnitConnected();
  // The filter's text and its preselected index both come from FirmwareFilter, built from the link
  // state, the model and the personalisation's extension for a model.
  const reprogram::FileFilter filter =
      reprogram::FirmwareFilter(linkOpen, data.EcuModel(), text, extension);
  openDialog_.title = text(kTextFirmwareDialogTitle);
  openDialog_.filter = filter.filter;
  openDialog_.filterIndex = filter.index;
  openDialog_.defaultSuffix.clear();
}

int TFormScarica::Run() {
  PrepareFilters();
  // Only a run with no file yet opens the chooser first. Cancelling it returns Rejected without
  // showing the dialog; later runs reuse the remembered file.
  if (fileName_.isEmpty() && !ChooseFile()) {
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return exec();
}

void TFormScarica::ButtonCambiaClick() {
  // A cancelled choice returns before anything is assigned, so the earlier file and its labels
  // stay as they were.
  ChooseFile();
}

bool TFormScarica::ChooseFile() {
  const std::optional<QString> path = services_.dialogs.AskOpenFile(openDialog_);
  if (!path) return false;
  fileName_ = *path;
  // The next open dialog starts where this file is.
  const QFileInfo file(fileName_);
  openDialog_.folder = file.absolutePath();
  openDialog_.fileName = file.fileName();
  ShowFileDetails();
  return true;
}

void TFormScarica::ShowFileDetails() {
  const QFileInfo file(fileName_);
  LabelN->setText(file.fileName());
  // The modification time is formatted with the system's own date and time separators.
  LabelD->setText(reprogram::FileDateText(file.lastModified(), reprogram::SystemDateSeparator(),
                                          reprogram::SystemTimeSeparator()));
}
