#pragma once

#include <QString>

#include "reprogram/FirmwareFileTypes.h"

// The texts of the reprogramming's boxes: language texts joined by line breaks, ending with an
// error line such as "(ERR.CODE: P05)".
namespace reprogram {

// "\n(ERR.CODE: " + code + ")".
QString ErrorLine(const QString& code);
// The error line of a failed programming result (not 0): P05 ... P12, or "P" and the result's
// absolute value for a result of -1000 or below.
QString ResultLine(int result);
// Text 65 with the error line `code` (P01 ... P04).
QString RefusalText(const QString& code, const TextOf& text);
// Text 65 with the result's line: the box after the last attempt.
QString FailureText(int result, const TextOf& text);
// The box between attempts: text 76 for a low supply (result 1), else texts 68 and 69; then the
// result's line.
QString RetryText(int result, const TextOf& text);
// Text 67, " - ", text 71, " " and the attempt's number: the wait window's caption from the
// second attempt on.
QString AttemptCaption(int attempt, const TextOf& text);

}  // namespace reprogram
