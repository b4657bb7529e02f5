/*
 * Drives the Acquisitions menu. Starting a recording swaps which of the start and stop items is
 * enabled and marks the menu title. While a recording runs, each tick's RecordSample appends to
 * it, and stopping saves it through a save dialog preset to the last saved name. Viewing a chart
 * and sending by e-mail both go through ChooseRecording, which remembers the last file opened and,
 * until one has been opened, starts from the last saved recording if it still exists.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "monitor/AcquisitionFormat.h"
#include "monitor/AcquisitionSave.h"
#include "monitor/Visualizza.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MailClient.h"

// The Acquisitions menu: recording, the chart of a recording, sending one by e-mail.

namespace {

constexpr char kRecordingMark[] = "\u25CF ";  // before the menu's title while recording

}  // namespace

FileDialogRequest TFormVisualizza::DialogRequest(int titleId, const QString& fileName) const {
  return AcquisitionDialogRequest(services_.data.Translator, titleId, acquisitionFolder_, fileName);
}

// The title is rebuilt from the translated text each time, so switching the mark off gives the
// plain title back.
void TFormVisualizza::SetRecordingMark(bool on) {
  const QString title = Text(kTextMenuAcquisitions);
  MenuAcquisizioni->setTitle(on ? QString::fromUtf8(kRecordingMark) + title : title);
  menuBar_->update();
}

// Nothing happens when a recording is already running or Start refuses; the menu items and the
// mark change only after a successful start.
void TFormVisualizza::MenuCominciaDrtClick() {
  if (recording_.Recording() ||
      !recording_.Start(state_->Probes(),
                        AcquisitionFormat::StartStamp(QDateTime::currentDateTime(), locale()),
                        services_.clock.TickCount()))
    return;
  MenuTerminaDrt->setEnabled(true);
  MenuCominciaDrt->setEnabled(false);
  SetRecordingMark(true);
}

void TFormVisualizza::RecordSample() {
  if (!recording_.Recording()) return;
  const std::optional<AcquisitionSample> sample = state_->SampleToRecord(0);
  // Nothing is appended when the state offers no sample. A failed append ends the recording
  // through the stop handler, so the save dialog shows.
  if (sample && !recording_.Append(*sample, services_.clock.TickCount())) MenuTerminaDrtClick();
}

void TFormVisualizza::MenuTerminaDrtClick() {
  if (!recording_.Recording()) return;
  MenuTerminaDrt->setEnabled(false);
  MenuCominciaDrt->setEnabled(true);
  SetRecordingMark(false);
  FileDialogRequest request = DialogRequest(kTextSaveAcquisitionTitle, savedName_);
  request.overwritePrompt = true;
  // A cancelled or failed save returns an empty path, which keeps the previous savedName_.
  const QString saved = recording_.StopAndSave(request);
  if (!saved.isEmpty()) savedName_ = saved;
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
  // Success and a cancel by the user stay silent; any other result is shown as an error message.
  if (result == mail::kSuccess || result == mail::kUserAbort) return;
  services_.dialogs.ShowMessage(MailResultText(result), caption_, MessageIcon::Error);
}
