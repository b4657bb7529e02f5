/*
 * Builds the warning from three translated texts: the warning itself, a blank line, then two lines
 * each led by "- ".
 */
#include "windowkit/NotConnectedWarning.h"

#include "l10n/TextIds.h"
#include "l10n/Translator.h"

QString NotConnectedWarning(TTranslator& translator) {
  return translator.GetStringCP(kTextNotConnectedWarning) + QStringLiteral("\n\n- ") +
         translator.GetStringCP(kTextWarningEffect) + QStringLiteral("\n- ") +
         translator.GetStringCP(kTextWarningConnectFirst);
}
