#include "monitor/RecordingSession.h"

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "monitor/AcquisitionSave.h"

RecordingSession::RecordingSession(Dialogs& dialogs, TTranslator& translator,
                                   const QString& caption)
    : dialogs_(dialogs), translator_(translator), caption_(caption) {}

void RecordingSession::Report(int textId) {
  dialogs_.ShowMessage(
      translator_.GetStringCP(textId, nullptr) + QLatin1Char('\n') + recording_.Failure(), caption_,
      MessageIcon::Error);
}

bool RecordingSession::Start(int probes, const QByteArray& startStamp, std::uint64_t startTick) {
  if (recording_.Start(probes, startStamp, startTick)) return true;
  Report(kTextRecordingCannotStart);
  return false;
}

bool RecordingSession::Append(const AcquisitionSample& sample, std::uint64_t tick) {
  if (recording_.Append(sample, tick)) return true;
  Report(kTextRecordingWriteFailed);
  return false;
}

QString RecordingSession::StopAndSave(const FileDialogRequest& request) {
  const std::unique_ptr<RecordingFile> recorded = recording_.Stop();
  if (!recorded) return {};
  const AcquisitionSaveResult saved = SaveAcquisition(
      recorded->Path(), dialogs_, request, caption_, AcquisitionSaveTexts::Translated(translator_));
  // Cancel throws the recording away. After a save the file is normally gone already; a copy
  // across file systems whose source could not be removed leaves it, and it goes here.
  recorded->Remove();
  return saved.outcome == AcquisitionSaved::Saved ? saved.path : QString();
}
