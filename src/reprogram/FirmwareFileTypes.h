#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// Which firmware files suit which control-unit model: the open dialog's filter and the check of
// a chosen file against the model of the connected unit. Extensions come from the
// personalisation (one per model, without the dot); descriptions are language texts.
namespace reprogram {

using TextOf = std::function<QString(int textId)>;
using ExtensionOf = std::function<QString(int model)>;

// The open dialog's filter ("description|*.ext", entries joined by "|") and the entry selected
// at first, counted from 1.
struct FileFilter {
  QString filter;
  int index = 1;
};

// Link open: the one entry of `model` (a model without one gets the entry of model 30). Link
// closed: every entry, the one of `model` selected.
FileFilter FirmwareFilter(bool linkOpen, int model, const TextOf& text,
                          const ExtensionOf& extension);

// True when `fileName` ends in "." + the extension of `model`, compared as typed (case matters),
// and `model` is one that firmware files exist for.
bool FileSuitsModel(const QString& fileName, int model, const ExtensionOf& extension);

}  // namespace reprogram
