/*
 * Turns programming results and refusal codes into box texts, each a language text with an error
 * line appended; ResultLine chooses the code by range first, then by table, then the catch-all.
 */
#include "reprogram/ProgrammingMessages.h"

#include "l10n/TextIds.h"

namespace reprogram {
namespace {

// The communication library's programming results and the codes the user sees for them.
struct ResultCode {
  int result;
  const char* code;
};
constexpr ResultCode kResultCodes[] = {{1, "P05"},  {2, "P06"},  {-1, "P07"}, {-2, "P08"},
                                       {-3, "P09"}, {-4, "P10"}, {-5, "P11"}};
constexpr const char* kOtherResultCode = "P12";
constexpr int kUnitResultLimit = -1000;  // this and below: the code carries the number itself
constexpr int kLowSupplyResult = 1;

}  // namespace

QString ErrorLine(const QString& code) {
  return QStringLiteral("\n(ERR.CODE: %1)").arg(code);
}

QString ResultLine(int result) {
  if (result <= kUnitResultLimit) {
    // Negated in 64 bits, so even INT_MIN cannot overflow; e.g. -1234 gives "P1234".
    return ErrorLine(QLatin1Char('P') + QString::number(-static_cast<qint64>(result)));
  }
  for (const ResultCode& row : kResultCodes) {
    if (row.result == result) return ErrorLine(QLatin1String(row.code));
  }
  // Any result that is not in the table and above -1000, 0 included, ends in P12.
  return ErrorLine(QLatin1String(kOtherResultCode));
}

QString RefusalText(const QString& code, const TextOf& text) {
  return text(kTextProgrammingImpossible) + ErrorLine(code);
}

QString FailureText(int result, const TextOf& text) {
  return text(kTextProgrammingImpossible) + ResultLine(result);
}

QString RetryText(int result, const TextOf& text) {
  // Result 1 gets the low-supply text alone; e.g. -2 gets the failed-attempt and power-cycle texts
  // on two lines, then "(ERR.CODE: P08)".
  const QString reason = result == kLowSupplyResult
                             ? text(kTextLowSupply)
                             : text(kTextAttemptFailed) + QLatin1Char('\n') + text(kTextPowerCycle);
  return reason + ResultLine(result);
}

QString AttemptCaption(int attempt, const TextOf& text) {
  return text(kTextProgrammingCaption) + QStringLiteral(" - ") + text(kTextAttempt) +
         QLatin1Char(' ') + QString::number(attempt);
}

}  // namespace reprogram
