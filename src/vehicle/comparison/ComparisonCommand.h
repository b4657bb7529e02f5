#pragma once

#include <QString>

#include "platform/Dialogs.h"

class QWidget;
struct WindowServices;

// Compares the configuration file `first` with the connected unit (when there is one and the
// technician agrees) or with a second file chosen through `secondFile`, then shows the
// comparison window. A file that cannot be read gets the tool's own message and no window;
// nothing is written to any file or to the unit. The unit is read under the usual long
// operation: busy cursor, the data store's refresh stopped.
void CompareConfigurationFile(QWidget* parent, const WindowServices& services, const QString& first,
                              const FileDialogRequest& secondFile);

// The file `first` against the file `second`, or against the connected unit without asking
// (nothing when no unit is connected); otherwise as CompareConfigurationFile.
void CompareConfigurationFiles(QWidget* parent, const WindowServices& services,
                               const QString& first, const QString& second);
void CompareConfigurationFileWithUnit(QWidget* parent, const WindowServices& services,
                                      const QString& first);
