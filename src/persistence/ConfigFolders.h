#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <iterator>
#include <vector>

#include "l10n/TextIds.h"

class TTranslator;

// Where configuration files live and how the chooser lists them: one folder per fuel below the
// installation folder, one file extension per control-unit model.

// The folder of one fuel below `baseFolder` (no trailing separator).
QString ConfigFolderPath(const QString& baseFolder, bool methane);

// A file dialog's filter for configuration files of the model named `modelName`, in the
// translator's language: "Configuration 3-4 cylinders |*.g34".
QString ConfigFileFilter(TTranslator& translator, const QString& modelName,
                         const QString& extension);

// A control-unit model the chooser offers, with the number of its text.
struct EcuTypeEntry {
  std::uint8_t model;
  int textId;
};
inline constexpr EcuTypeEntry kEcuTypeEntries[] = {{30, kTextModelFourCylinders},
                                                   {31, kTextModelEightCylinders},
                                                   {37, kTextModelFourCylindersT},
                                                   {38, kTextModelEightCylindersT}};
inline constexpr int kEcuTypeEntryCount = static_cast<int>(std::size(kEcuTypeEntries));
// The first entries are always offered; the others only with the personalisation's feature.
inline constexpr int kAlwaysListedEcuTypes = 2;

// How many entries of kEcuTypeEntries are offered.
int ListedEcuTypeCount(bool extraModelsFeature);
// The entry that stands for `model`; 0 for a model without an entry of its own.
int EcuTypeEntryOfModel(int model);
// The model of `entry`; the first entry's model for a number outside the table.
std::uint8_t ModelOfEcuTypeEntry(int entry);

// One configuration file as the chooser lists it.
struct ConfigFileItem {
  QString caption;     // the file name without "." and the extension
  QString fileName;    // without folder
  QDateTime modified;  // last write, local time
};

// The plain files of `folder` named "*." + `extension` (letter case ignored), hidden files
// left out, sorted by caption (letter case ignored first, then respected, so the order is
// stable). An empty extension lists nothing.
std::vector<ConfigFileItem> ListConfigFiles(const QString& folder, const QString& extension);

// Full path of the plain file `fileName` in `folder`: that very name when it exists, else a name
// that differs only in letter case (files copied from systems that ignore case); empty when
// there is none.
QString ExistingConfigFile(const QString& folder, const QString& fileName);

// "dd<d>MM<d>yyyy - hh<t>mm" with the date and time separators of `locale` (day, month, hour and
// minute with two digits; hours 0 ... 23).
QString FileDateText(const QDateTime& localTime, const QLocale& locale = QLocale());
