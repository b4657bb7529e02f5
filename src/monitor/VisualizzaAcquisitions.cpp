#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "l10n/TextIds.h"
#include "monitor/AcquisitionFormat.h"
#include "monitor/AcquisitionSave.h"
#include "monitor/Visualizza.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MailClient.h"

// The Acquisitions menu: recording, the chart of a recording, sending one by e-mail.

namespace {

constexpr char kAcquisitionSuffix[] = "txt";
constexpr char kRecordingMark[] = "\u25CF ";  // before the menu's title while recording

}  // namespace

FileDialogRequest TFormVisualizza::DialogRequest(int titleId, const QString& fileName) const {
  QDir().mkpath(acquisitionFolder_);
  FileDialogRequest request;
  request.title = Text(titleId);
  request.folder = acquisitionFolder_;
  request.filter =
      Text(kTextAcquisitionFileType) + QStringLiteral("|*.") + QLatin1String(kAcquisitionSuffix);
  request.defaultSuffix = QLatin1String(kAcquisitionSuffix);
  request.fileName = fileName;
  return request;
}

void TFormVisualizza::SetRecordingMark(bool on) {
  const QString title = Text(kTextMenuAcquisitions);
  MenuAcquisizioni->setTitle(on ? QString::fromUtf8(kRecordingMark) + title : title);
  menuBar_->update();
}

void TFormVisualizza::MenuCominciaDrtClick() {
  if (recording_.Recording()) return;
  recording_.Start(state_->Probes(),
                   AcquisitionFormat::StartStamp(QDateTime::currentDateTime(), locale()),
                   services_.clock.TickCount());
  MenuTerminaDrt->setEnabled(true);
  MenuCominciaDrt->setEnabled(false);
  SetRecordingMark(true);
}

void TFormVisualizza::MenuTerminaDrtClick() {
  if (!recording_.Recording()) return;
  const QString temporary = recording_.Stop();
  MenuTerminaDrt->setEnabled(false);
  MenuCominciaDrt->setEnabled(true);
  SetRecordingMark(false);
  if (temporary.isEmpty()) return;  // nothing could be written
  FileDialogRequest request = DialogRequest(kTextSaveAcquisitionTitle, savedName_);
  request.overwritePrompt = true;
  const AcquisitionSaveResult saved = SaveAcquisition(
      temporary, services_.dialogs, request, caption_,
      {Text(kTextCannotReplaceFile) + QLatin1Char('\n') + Text(kTextChooseOtherName),
       Text(kTextRecordingKeptAt)});
  if (saved.outcome == AcquisitionSaved::Saved) savedName_ = saved.path;
}

QString TFormVisualizza::ChooseRecording() {
  if (openName_.isEmpty() && !savedName_.isEmpty() && QFileInfo::exists(savedName_))
    openName_ = savedName_;
  const std::optional<QString> chosen =
      services_.dialogs.AskOpenFile(DialogRequest(kTextOpenAcquisitionTitle, openName_));
  if (!chosen) return {};
  openName_ = *chosen;
  return *chosen;
}

void TFormVisualizza::MenuGraficoClick() {
  const QString path = ChooseRecording();
  if (!path.isEmpty()) showChart_(this, path);
}

void TFormVisualizza::MenuSendClick() {
  const QString path = ChooseRecording();
  if (path.isEmpty()) return;
  const int result = services_.mail.SendMail(QFileInfo(path).fileName(), path);
  if (result == mail::kSuccess || result == mail::kUserAbort) return;
  services_.dialogs.ShowMessage(MailResultText(result), caption_, MessageIcon::Error);
}
