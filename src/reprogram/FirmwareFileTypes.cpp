/*
 * Maps control-unit models to open-dialog filter entries and checks chosen file names; kFileTypes
 * fixes both the entries' order and their selection index counted from 1, while
 * kProgrammableModels alone decides which models FileSuitsModel accepts.
 */
#include "reprogram/FirmwareFileTypes.h"

#include <QStringList>
#include <algorithm>

#include "l10n/TextIds.h"

namespace reprogram {
namespace {

// The models with an entry in the open dialog, in the order of its list.
struct FileType {
  int model;
  int descriptionId;
};
constexpr FileType kFileTypes[] = {{30, kTextFirmwareFourCylinders},
                                   {31, kTextFirmwareEightCylinders},
                                   {37, kTextFirmwareFourCylindersT},
                                   {38, kTextFirmwareEightCylindersT}};
// Model 50 has firmware files but no entry of its own.
constexpr int kProgrammableModels[] = {30, 31, 37, 38, 50};

QString Entry(const FileType& type, const TextOf& text, const ExtensionOf& extension) {
  // One entry: the description, "|*." and the model's extension, e.g. "Four|*.abc" for extension
  // "abc".
  return text(type.descriptionId) + QStringLiteral("|*.") + extension(type.model);
}

// Position in kFileTypes, or -1.
int PositionOf(int model) {
  const auto* found = std::find_if(std::begin(kFileTypes), std::end(kFileTypes),
                                   [model](const FileType& type) { return type.model == model; });
  return found == std::end(kFileTypes) ? -1 : static_cast<int>(found - std::begin(kFileTypes));
}

}  // namespace

FileFilter FirmwareFilter(bool linkOpen, int model, const TextOf& text,
                          const ExtensionOf& extension) {
  // A model without an entry falls back to position 0, model 30; model 37 is position 2, so entry
  // 3 is selected when the link is closed.
  const int position = std::max(PositionOf(model), 0);
  // A single entry, so the index is always 1.
  if (linkOpen) return {Entry(kFileTypes[position], text, extension), 1};
  QStringList entries;
  for (const FileType& type : kFileTypes) entries << Entry(type, text, extension);
  return {entries.join(QLatin1Char('|')), position + 1};
}

bool FileSuitsModel(const QString& fileName, int model, const ExtensionOf& extension) {
  if (std::find(std::begin(kProgrammableModels), std::end(kProgrammableModels), model) ==
      std::end(kProgrammableModels)) {
    return false;
  }
  // Case matters: extension "abc" does not match "FILE.ABC".
  return fileName.endsWith(QLatin1Char('.') + extension(model), Qt::CaseSensitive);
}

}  // namespace reprogram
