#include "monitor/AcquisitionSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

namespace {

bool CopyBesideAndRename(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return false;
  QSaveFile target(to);
  if (!target.open(QIODevice::WriteOnly)) return false;
  constexpr qint64 kChunk = 1 << 16;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kChunk);
    if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
      target.cancelWriting();
      return false;
    }
  }
  return target.commit() && QFile::remove(from);
}

}  // namespace

bool MoveReplacing(const QString& from, const QString& to) {
  if (QFileInfo(to).isDir()) return false;
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
    return true;
  return errno == EXDEV && CopyBesideAndRename(from, to);
}

AcquisitionSaveResult SaveAcquisition(const QString& temporaryPath, Dialogs& dialogs,
                                      const FileDialogRequest& request, const QString& caption,
                                      const AcquisitionSaveTexts& texts) {
  for (;;) {
    const std::optional<QString> chosen = dialogs.AskSaveFile(request);
    if (!chosen) {
      QFile::remove(temporaryPath);
      return {AcquisitionSaved::Discarded, {}};
    }
    const bool existed = QFileInfo(*chosen).exists();
    if (MoveReplacing(temporaryPath, *chosen)) return {AcquisitionSaved::Saved, *chosen};
    if (existed) {
      dialogs.ShowMessage(texts.cannotReplace, caption, MessageIcon::Error);
      continue;
    }
    dialogs.ShowMessage(texts.keptAt + QLatin1Char('\n') + temporaryPath, caption,
                        MessageIcon::Error);
    return {AcquisitionSaved::Kept, temporaryPath};
  }
}
