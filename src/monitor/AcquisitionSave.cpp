/*
 * Saves a finished recording under a name the user picks, and builds the dialog requests for
 * recordings. SaveAcquisition loops over the dialog and hands each chosen name to MoveReplacing.
 * MoveReplacing tries a plain rename and falls back to CopyBesideAndRename only when the two paths
 * lie on different file systems. Every failure is reported and the dialog asked again.
 */
#include "monitor/AcquisitionSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "monitor/RecordingFile.h"

namespace {

constexpr char kAcquisitionFolder[] = "Acquisition";
constexpr char kRecordingExtension[] = "txt";  // of the files the dialogs offer

// QSaveFile writes into a file of its own and puts it in place of `to` only on commit, so any
// failure before that leaves `to` as it was.
bool CopyBesideAndRename(const QString& from, const QString& to, QString* error) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = source.errorString();
    return false;
  }
  QSaveFile target(to);
  if (!target.open(QIODevice::WriteOnly)) {
    if (error != nullptr) *error = target.errorString();
    return false;
  }
  constexpr qint64 kChunk = 1 << 16;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kChunk);
    // An empty chunk before atEnd means the read failed, not that the file ended.
    if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
      if (error != nullptr) *error = chunk.isEmpty() ? source.errorString() : target.errorString();
      // Discards the partial copy; `to` keeps its old content.
      target.cancelWriting();
      return false;
    }
  }
  if (!target.commit()) {
    if (error != nullptr) *error = target.errorString();
    return false;
  }
  // Only after the commit, so the recording exists at one of the two paths throughout.
  QFile::remove(from);
  return true;
}

}  // namespace

AcquisitionSaveTexts AcquisitionSaveTexts::Translated(TTranslator& translator) {
  const auto text = [&translator](int id) { return translator.GetStringCP(id, nullptr); };
  // Braced in field order: cannotReplace, cannotSave, chooseAgain, fileGone, recordingFile.
  return {text(kTextCannotReplaceFile) + QLatin1Char('\n') + text(kTextChooseOtherName),
          text(kTextRecordingCannotSaveHere), text(kTextChooseOtherNameOrFolder),
          text(kTextRecordingFileGone), text(kTextRecordingTemporaryFile)};
}

bool MoveReplacing(const QString& from, const QString& to, QString* error) {
  // A folder as target is refused up front with the system's "is a directory" text.
  if (QFileInfo(to).isDir()) {
    if (error != nullptr) *error = qt_error_string(EISDIR);
    return false;
  }
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
    return true;
  // EXDEV means the paths lie on different file systems, which a rename cannot cross.
  if (errno == EXDEV) return CopyBesideAndRename(from, to, error);
  if (error != nullptr) *error = qt_error_string(errno);
  return false;
}

AcquisitionSaveResult SaveAcquisition(const QString& temporaryPath, Dialogs& dialogs,
                                      FileDialogRequest request, const QString& caption,
                                      const AcquisitionSaveTexts& texts) {
  for (;;) {
    const std::optional<QString> chosen = dialogs.AskSaveFile(request);
    if (!chosen) return {AcquisitionSaved::Cancelled, {}};
    // Checked after every dialog, as the temporary file may vanish while the dialog is open.
    if (!QFileInfo::exists(temporaryPath)) {
      dialogs.ShowMessage(texts.fileGone + QLatin1Char('\n') + temporaryPath, caption,
                          MessageIcon::Error);
      return {AcquisitionSaved::Gone, {}};
    }
    // A recording's temporary path is never moved onto; its text stands in for the system's
    // reason.
    const bool temporary = RecordingFile::IsRecordingPath(*chosen);
    // Taken before the move, as a failed move decides only which message to show.
    const bool existed = !temporary && QFileInfo::exists(*chosen);
    QString reason = temporary ? texts.recordingFile : QString();
    if (!temporary && MoveReplacing(temporaryPath, *chosen, &reason)) {
      return {AcquisitionSaved::Saved, *chosen};
    }
    // An existing target gets cannotReplace alone; any other failure shows the file, the reason
    // and chooseAgain.
    dialogs.ShowMessage(existed
                            ? texts.cannotReplace
                            : texts.cannotSave + QLatin1Char('\n') + *chosen + QLatin1Char('\n') +
                                  reason + QLatin1Char('\n') + texts.chooseAgain,
                        caption, MessageIcon::Error);
    // The next dialog opens at the name that just failed.
    request.fileName = *chosen;
  }
}

QString AcquisitionFolder(const QString& installFolder) {
  return QDir(installFolder).filePath(QLatin1String(kAcquisitionFolder));
}

FileDialogRequest AcquisitionDialogRequest(TTranslator& translator, int titleId,
                                           const QString& folder, const QString& fileName) {
  // Creates the folder and any parents, so the dialog can open in it.
  QDir().mkpath(folder);
  FileDialogRequest request;
  request.title = translator.GetStringCP(titleId, nullptr);
  request.folder = folder;
  // Filter as the translated type name, "|" and the pattern, e.g. "…|*.txt".
  request.filter = translator.GetStringCP(kTextAcquisitionFileType, nullptr) +
                   QStringLiteral("|*.") + QLatin1String(kRecordingExtension);
  request.defaultSuffix = QLatin1String(kRecordingExtension);
  request.fileName = fileName;
  return request;
}
