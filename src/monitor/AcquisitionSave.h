#pragma once

#include <QString>

#include "platform/Dialogs.h"

class TTranslator;

// Where a finished recording goes. The user picks a name with the save dialog (`request`); the
// temporary file then replaces that file in one step, or is copied beside it and renamed when the
// two lie on different file systems, so the chosen file is either the old one or the whole
// recording. Boxes carry `caption` as their title.
struct AcquisitionSaveTexts {
  QString cannotReplace;  // an existing file that cannot be replaced
  QString cannotSave;     // any other failure: followed by the file and the reason
  QString chooseAgain;    // after cannotSave: the dialog runs again
  QString fileGone;       // the temporary file is no longer there: followed by its path
  QString recordingFile;  // the reason a recording's own temporary file is refused

  // The texts in the user's language.
  static AcquisitionSaveTexts Translated(TTranslator& translator);
};

enum class AcquisitionSaved {
  Saved,      // the recording is the chosen file now
  Cancelled,  // the dialog was cancelled: the temporary file is as it was
  Gone,       // the temporary file had gone (the user was told): there is nothing to save
};

struct AcquisitionSaveResult {
  AcquisitionSaved outcome = AcquisitionSaved::Cancelled;
  QString path;  // the chosen file when Saved
};

// Runs the save dialog until the recording is saved or the dialog is cancelled: a file that
// cannot be written is reported and the dialog asked again, starting at the name that failed.
// The temporary file of a recording (this one or another copy's) is refused the same way: saving
// onto itself would end in its deletion, onto another's would destroy that recording.
// The temporary file is never deleted here; what a cancel means is the caller's to decide.
AcquisitionSaveResult SaveAcquisition(const QString& temporaryPath, Dialogs& dialogs,
                                      FileDialogRequest request, const QString& caption,
                                      const AcquisitionSaveTexts& texts);

// Moves `from` onto `to`, replacing `to` in one step; across file systems through a copy beside
// `to`. `from` goes only once `to` holds all of it. False when `to` is unchanged; `error` then
// holds the system's reason.
bool MoveReplacing(const QString& from, const QString& to, QString* error = nullptr);

// The folder recordings are offered in: "Acquisition" below the installation folder.
QString AcquisitionFolder(const QString& installFolder);

// The save or open dialog of recordings titled `titleId`, starting in `folder` (created when
// missing) at `fileName`.
FileDialogRequest AcquisitionDialogRequest(TTranslator& translator, int titleId,
                                           const QString& folder, const QString& fileName = {});
