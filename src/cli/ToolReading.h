#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "bindings/Personalisation.h"
#include "l10n/Translator.h"
#include "persistence/IniDocument.h"

// Reads configuration files exactly as the tool does: the pass phrase from the personalisation
// library, the tool's container and INI reading, and the tool's refusal text in the language of
// the user's settings. Reads only: the settings are opened without creating anything.
class ToolReading {
 public:
  // Binds the personalisation and the language library beside the executable. False, with the
  // reason, when the personalisation is missing or unsound.
  bool Bind(QString* error);

  // The document of the file, or nothing with `message` set to "<why>: <the tool's text>".
  std::optional<IniDocument> Read(const QString& path, QString* message) const;

  // The refusal text the tool shows for a file it cannot read.
  QString UnreadableText() const;

  // A value's bytes as text, through the code page of the current language.
  QString DecodeValue(QByteArrayView bytes) const;

 private:
  int StoredLanguage() const;

  Personalisation personalisation_;
  mutable TTranslator translator_;
};
