// The main window's commands: connection, saving and loading configurations, about box,
// Internet update and closing.

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <cmath>

#include "app/About.h"
#include "app/Main.h"
#include "app/MainStatusBar.h"
#include "app/UpdateLauncher.h"
#include "bindings/AnimationIds.h"
#include "bindings/Personalisation.h"
#include "bindings/UpdateRequest.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/ResourcesExports.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "monitor/Visualizza.h"
#include "persistence/ConfigFolders.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/EcuConnection.h"
#include "persistence/FormFile.h"
#include "platform/Dialogs.h"
#include "reprogram/ReprogrammingSequence.h"
#include "reprogram/ReprogrammingWaitView.h"
#include "reprogram/Scaricafile.h"
#include "service/Calibratar.h"
#include "service/Diagnosi.h"
#include "vehicle/comparison/ComparisonCommand.h"
#include "vehicle/pages/ConfigPages.h"
#include "vehicle/window/FormConfig.h"
#include "windowkit/BusyCursor.h"

namespace {

// The model text of the file filter, by control-unit model.
struct ModelFilterText {
  // ConfigFileRequest searches these rows in order. A model with no row keeps
  // kDefaultModelFilterText, so a new model's filter text needs only a row here.
  int model;
  int textId;
};
constexpr ModelFilterText kModelFilterTexts[] = {{31, kTextModelEightCylinders},
                                                 {37, kTextModelFourCylindersT},
                                                 {38, kTextModelEightCylindersT}};
constexpr int kDefaultModelFilterText = kTextModelFourCylinders;  // model 30 and any unknown model

}  // namespace

// Reads the link state from the data store. ActionTaraExecute and closeEvent both depend on it.
bool TFormMain::IsConnected() const {
  return services_.data.UnitConnected();
}

void TFormMain::ActionConnettiExecute() {
  connection_->Connect();
}

void TFormMain::ActionDisconnettiExecute() {
  connection_->Disconnect();
}

// Also given to the configuration window as its reset callback, so a reset started there repaints
// this window's status bar too.
void TFormMain::ActionResetDaPcExecute() {
  connection_->ResetFromPc();
  RepaintStatusBar();  // without a unit the reset loads a base configuration in place
}

void TFormMain::RunSelectedLabel() {
  menu_.Run(menu_.Selected());
}

// Copies the personalisation's pass phrase into the data store. ActionConfrontaExecute and
// ActionSalvaExecute call it before they open their dialogs.
void TFormMain::PrepareFileDialogs() {
  services_.data.SetPassPhrase(services_.personalisation.GetPass());
}

// The connected model picks both the extension, from the personalisation, and the model text of
// the filter. Example: model 37 gives kTextModelFourCylindersT, while model 30 or any unlisted
// model keeps the default text.
FileDialogRequest TFormMain::ConfigFileRequest(int titleId) const {
  const int model = services_.data.EcuModel();
  const QString extension = services_.personalisation.GetConfExt(model);
  int modelText = kDefaultModelFilterText;
  // The loop has no break, so if a model had two rows the last one would win.
  for (const ModelFilterText& row : kModelFilterTexts) {
    if (row.model == model) modelText = row.textId;
  }
  FileDialogRequest request;
  request.title = Text(titleId);
  // Where the chooser keeps the configurations of the fuel in memory.
  request.folder =
      ConfigFolderPath(startFolder_, services_.data.GetOption(datastore::kOptionNaturalGas) != 0);
  request.filter = ConfigFileFilter(services_.data.Translator, Text(modelText), extension);
  request.defaultSuffix = extension;
  return request;
}

// Only the first file is chosen here. If that dialog is cancelled, nothing is compared; otherwise
// CompareConfigurationFile gets a second request titled for the second file.
void TFormMain::ActionConfrontaExecute() {
  PrepareFileDialogs();
  const std::optional<QString> first =
      services_.dialogs.AskOpenFile(ConfigFileRequest(kTextCompareFirstFile));
  if (!first) return;
  CompareConfigurationFile(this, services_, *first, ConfigFileRequest(kTextCompareSecondFile));
}

void TFormMain::ActionSalvaExecute() {
  PrepareFileDialogs();
  FileDialogRequest request = ConfigFileRequest(kTextSaveDialogTitle);
  request.overwritePrompt = true;
  const std::optional<QString> path = services_.dialogs.AskSaveFile(request);
  if (!path) return;
  {
    // The block limits the busy cursor and the wait window to the write. RefreshInformation runs
    // after both are gone.
    const BusyCursorGuard busy;
    ShowWait(kAnimationTransfer, Text(kTextSaveCaption), Text(kTextSaveMessage),
             Text(kTextCompleted));
    // The title is the file's name without folder and extension (a name without one stays whole).
    const QFileInfo file(*path);
    QString title = file.fileName();
    // QFileInfo::suffix is the text after the last dot. Example: "dir/van.2.cfg" has the name
    // "van.2.cfg" and the suffix "cfg", so chopping 4 characters leaves "van.2".
    if (!file.suffix().isEmpty()) title.chop(file.suffix().size() + 1);
    // The title, in the translator's code page, is set as the configuration title and as info text
    // 1 before TransferConfiguration. The file written next therefore carries the new title.
    const QByteArray titleBytes = services_.data.Translator.ToCodePage(title);
    services_.data.SetConfigTitle(titleBytes);
    services_.data.SetInfoText(1, titleBytes);
    TransferConfiguration(services_.data, transfer::TxWriteFile, *path, 0, transfer::GroupAll,
                          true);
    CloseWait();
    RepaintStatusBar();
  }
  RefreshInformation();
}

void TFormMain::OfferComparison(TFormFile& chooser) {
  // The hook captures `chooser` by reference, so it may fire only while that chooser exists. Both
  // callers keep it on the stack across exec(). It is passed where ActionConfrontaExecute passes
  // this window.
  chooser.SetCompareHook([this, &chooser](const QString& path) {
    CompareConfigurationFile(&chooser, services_, path, ConfigFileRequest(kTextCompareSecondFile));
  });
}

void TFormMain::ActionSalvaConfExecute() {
  TFormFile chooser(this, nullptr, TFormFile::kModeSave, startFolder_, services_);
  OfferComparison(chooser);
  chooser.exec();
  RefreshInformation();
  RepaintStatusBar();
}

void TFormMain::ActionApriConfExecute() {
  bool filesExist = true;
  // The constructor reports through `filesExist` whether there are files to open. With none, a
  // warning replaces the chooser.
  TFormFile chooser(this, &filesExist, TFormFile::kModeOpen, startFolder_, services_);
  if (!filesExist) {
    services_.dialogs.ShowMessage(Text(kTextNoFiles), appName_, MessageIcon::Warning);
    return;
  }
  OfferComparison(chooser);
  chooser.exec();
  RefreshInformation();
  RepaintStatusBar();
}

QString TFormMain::WindowCaption(int captionId) const {
  return Text(captionId) + QStringLiteral(" - ") + Text(kTextConfig) + QStringLiteral(": ") +
         ConfigTitle();
}

void TFormMain::ActionConfExecute() {
  // Only the first opening builds the window, under the busy cursor. Later openings reuse it and
  // only renew the caption, because the configuration title may have changed since.
  if (formConfig_ == nullptr) {
    const BusyCursorGuard busy;
    formConfig_ = new TFormConfig(
        this, services_, configBase_, [this] { ActionResetDaPcExecute(); }, CreateConfigPages);
  }
  formConfig_->SetCaption(WindowCaption(kTextConfigCaption));
  formConfig_->exec();
  RefreshInformation();
}

void TFormMain::ActionVisualizzaExecute() {
  TFormVisualizza live(this, WindowCaption(kTextLiveCaption), startFolder_, services_);
  live.exec();
}

void TFormMain::ActionDiagnosiExecute() {
  TFormDiagnosi diagnosis(this, WindowCaption(kTextDiagnosisCaption), services_);
  diagnosis.exec();
}

void TFormMain::ActionTaraExecute() {
  if (!IsConnected()) {
    services_.dialogs.ShowMessage(Text(kTextCalibrationNotConnected), appName_, MessageIcon::Error);
    return;
  }
  TFormCalibraTar calibration(this, WindowCaption(kTextCalibrationCaption), services_);
  calibration.exec();
}

void TFormMain::ActionProgrammaExecute() {
  // formScarica_ remembers the chosen file between runs. Any result other than Accepted leaves the
  // unit untouched.
  if (formScarica_->Run() != QDialog::Accepted) return;
  // The reprogramming reports through wait_, the same wait window that ShowWait drives.
  ReprogrammingWaitView view(this, appName_, wait_);
  ReprogrammingSequence(services_.data, services_.personalisation, services_.dialogs,
                        services_.clock, view)
      .Run(formScarica_->FileName());
  RepaintStatusBar();
  RefreshInformation();
}

void TFormMain::ActionEsciExecute() {
  close();
}

void TFormMain::ActionAboutExecute() {
  // If the resource bytes do not decode, QImage::fromData gives a null image, and the about box
  // receives a null pixmap.
  TAboutBox about(appName_,
                  QPixmap::fromImage(QImage::fromData(
                      services_.personalisation.ResourceBytes(kResourceKindBitmap, kBitmapAbout))),
                  Text(kTextVersionWord), this);
  about.exec();
}

void TFormMain::ActionInternetExecute() {
  // Cancelling the save question ends the command before the update question is asked.
  if (connection_->SaveQuestion() == MessageAnswer::Cancel) return;
  // Alt+I reaches this at once (the item opens no menu): Enter must not start an update.
  if (services_.dialogs.ShowMessage(Text(kTextUpdateQuestion), appName_, MessageIcon::Question,
                                    MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
    return;
  const UpdateRequest::Result request = UpdateRequest::Build(
      services_.personalisation.GetLoginData(), services_.data.VevOravurudOvod.KeyName,
      UpdateRequest::MaskByte(UpdateRequest::TimeSeed()));
  QString error = request.error;
  // An error from building the request skips the launcher. Otherwise the launcher's own error, if
  // it returns one, is shown instead.
  if (error.isEmpty()) error = UpdateLauncher::Start(request.argument);
  if (!error.isEmpty()) {
    services_.dialogs.ShowMessage(error, appName_, MessageIcon::Error);
    return;
  }
  // The save question was already asked above, so closeEvent must not ask it again.
  closeQuestion_ = false;
  close();
}

void TFormMain::closeEvent(QCloseEvent* e) {
  // Cancelling the save question keeps the window open. Otherwise a connected unit is disconnected
  // before the close is accepted.
  if (closeQuestion_ && connection_->SaveQuestion() == MessageAnswer::Cancel) {
    e->ignore();
    return;
  }
  if (IsConnected()) ActionDisconnettiExecute();
  e->accept();
}

void TFormMain::RefreshInformation() {
  TStreamDati& data = services_.data;
  // Items 0, 1, 3 and 4 are rewritten here, so informationItems_ must hold at least five entries.
  informationItems_[0]->setText(QString::fromLatin1(data.GetFirmwareVersion()));
  informationItems_[1]->setText(QString::fromLatin1(data.GetSoftwareVersion()));
  informationItems_[3]->setText(QString::fromUtf8(data.GetPcVersion()));
  // The last programming date is a day count added to the base date in this line. A count of 2
  // shows the day two days after it.
  informationItems_[4]->setText(
      QDate(1899, 12, 30).addDays(data.GetLastProgDate()).toString(Qt::TextDate));
  // Each value is shown in hundredths, rounded. Example: 1.5, 1.237 and 0.8 give "150-124-80".
  const auto hundredths = [](double value) { return QString::number(std::lround(value * 100)); };
  injectorSummary_->setText(hundredths(data.GetInjectorTime(1)) + '-' +
                            hundredths(data.GetVectorValue(datastore::kParamMaxCurrentTime, 0)) +
                            '-' + hundredths(data.GetValue(datastore::kParamHoldingCurrent)));
}

// Connection cursor kinds: AppStarting maps to Qt::BusyCursor, and every other kind maps to
// Qt::WaitCursor.
void TFormMain::SetBusyCursor(BusyCursor kind) {
  connectionCursor_.reset();  // one cursor of the connection at a time
  connectionCursor_.emplace(kind == BusyCursor::AppStarting ? Qt::BusyCursor : Qt::WaitCursor);
}

void TFormMain::RestoreCursor() {
  // Resetting an empty optional does nothing, so an extra RestoreCursor is harmless.
  connectionCursor_.reset();
}

void TFormMain::ShowWait(int animation, const QString& caption, const QString& label,
                         const QString& completion) {
  wait_.ShowWait(animation, caption, label, completion);
}

void TFormMain::UpdateWait(const QString& caption, const QString& label) {
  wait_.UpdateWait(caption, label);
}

void TFormMain::CloseWait() {
  wait_.CloseWait();
}
