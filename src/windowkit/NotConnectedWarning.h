#pragma once

#include <QString>

class TTranslator;

// The warning given when there is no unit to write to: that changes made now do not reach the
// unit, and how to connect first. The main window gives it after a start without a unit, the
// vehicle set-up when a confirmed value finds the link closed.
QString NotConnectedWarning(TTranslator& translator);
