/*
 * At start-up, offers each recording left behind to the user in a three-way box that shows its
 * start stamp. No removes the file, Yes runs the acquisition save dialog with the overwrite
 * prompt, and Cancel leaves it as it is. `Started` reads only the file's first line to find the
 * stamp.
 */
#include "monitor/LeftRecordings.h"

#include <QFile>
#include <QFileInfo>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "monitor/AcquisitionSave.h"
#include "monitor/RecordingFile.h"
#include "platform/Dialogs.h"

namespace {

// Caps the first-line read, so a file with no newline is not read whole.
constexpr qint64 kVersionLineLimit = 200;
constexpr char kStampAfter[] = ", ";

// The start stamp of the recording's version line ("Ver. 1 P real time data ..., <stamp>"), or
// the file's name when the file holds none.
QString Started(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray line = file.readLine(kVersionLineLimit).trimmed();
    const qsizetype at = line.indexOf(kStampAfter);
    if (line.startsWith("Ver.") && at >= 0)
      return QString::fromLocal8Bit(line.mid(at + qsizetype(sizeof kStampAfter) - 1));
  }
  return QFileInfo(path).fileName();
}

}  // namespace

int OfferLeftRecordings(Dialogs& dialogs, TTranslator& translator, const QString& installFolder,
                        const QString& caption) {
  const auto text = [&translator](int id) { return translator.GetStringCP(id, nullptr); };
  const auto left = RecordingFile::ClaimLeftBehind();
  for (const auto& recording : left) {
    const MessageAnswer answer = dialogs.ShowMessage(
        text(kTextRecordingLeftBehind) + QLatin1Char('\n') + Started(recording->Path()) +
            QStringLiteral("\n\n") + text(kTextRecordingLeftBehindChoice),
        caption, MessageIcon::Question, MessageButtons::YesNoCancel);
    // Cancel takes neither branch, so the file stays.
    if (answer == MessageAnswer::No) {
      recording->Remove();
    } else if (answer == MessageAnswer::Yes) {
      FileDialogRequest request = AcquisitionDialogRequest(translator, kTextSaveAcquisitionTitle,
                                                           AcquisitionFolder(installFolder));
      request.overwritePrompt = true;
      SaveAcquisition(recording->Path(), dialogs, request, caption,
                      AcquisitionSaveTexts::Translated(translator));
    }
  }
  // Counts every recording offered, whatever the answer.
  return static_cast<int>(left.size());
}
