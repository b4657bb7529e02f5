#pragma once

#include <QString>

#include "platform/Dialogs.h"

// Where a finished recording goes. The user picks a name with the save dialog (`request`); the
// temporary file then replaces that file in one step, or is copied beside it and renamed when the
// two lie on different file systems, so the chosen file is either the old one or the whole
// recording. Boxes carry `caption` as their title.
struct AcquisitionSaveTexts {
  QString cannotReplace;  // an existing file that cannot be replaced; the dialog runs again
  QString keptAt;         // the save failed: followed by a line break and the temporary file
};

enum class AcquisitionSaved {
  Saved,      // the recording is the chosen file now
  Discarded,  // the dialog was cancelled: the temporary file is deleted
  Kept,       // the save failed: the temporary file stays, and the user was told where
};

struct AcquisitionSaveResult {
  AcquisitionSaved outcome = AcquisitionSaved::Discarded;
  QString path;  // the chosen file when Saved, the temporary file when Kept
};

AcquisitionSaveResult SaveAcquisition(const QString& temporaryPath, Dialogs& dialogs,
                                      const FileDialogRequest& request, const QString& caption,
                                      const AcquisitionSaveTexts& texts);

// Moves `from` onto `to`, replacing `to` in one step; across file systems through a copy beside
// `to`. `from` goes only once `to` holds all of it. False when `to` is unchanged.
bool MoveReplacing(const QString& from, const QString& to);
