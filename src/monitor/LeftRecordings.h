#pragma once

#include <QString>

class Dialogs;
class TTranslator;

// At start-up: the recordings of the live display that an earlier run left in the temporary
// folder unsaved (a crash, or the tool ended while saving) are offered one by one, each with its
// start. Yes runs the save dialog of a stopped recording (in the Acquisition folder below
// `installFolder`; a file that cannot be written is reported and the dialog asked again); No
// deletes the recording; Cancel, in the question or in the dialog, keeps it for the next start.
// Recordings that a running copy of the tool is writing or saving are not touched. Boxes carry
// `caption`. Returns how many recordings were offered.
int OfferLeftRecordings(Dialogs& dialogs, TTranslator& translator, const QString& installFolder,
                        const QString& caption);
