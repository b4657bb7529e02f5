/*
 * Opens a configuration container by descrambling or decrypting its bytes. The plain text is
 * written into an owner-only temporary file, and the INI document is loaded back from that file.
 * CloseAndScramble saves the document to the temporary file and scrambles it into the
 * configuration path. CloseAndDiscard removes the temporary file and resets the path and the
 * document. The temporary path is the open flag, so every open goes through OpenText, and every
 * failure there ends in CloseAndDiscard.
 */
#include "persistence/ConfigContainer.h"

#include <optional>

#include "persistence/BoundedRead.h"
#include "persistence/CryptoContainer.h"
#include "persistence/IniFile.h"
#include "persistence/IniText.h"
#include "persistence/MltpContainer.h"
#include "persistence/OwnerOnlyFile.h"
#include "persistence/TemporaryFiles.h"

ConfigContainer::ConfigContainer(QByteArrayView passPhrase)
    : passPhrase_(passPhrase.toByteArray()) {}

ConfigContainer::~ConfigContainer() {
  // Closing here removes the temporary file even when the owner never closed the container.
  CloseAndDiscard();
}

bool ConfigContainer::CreateTemporary() {
  temporaryPath_ = TemporaryFiles::Create(TemporaryFiles::kContainerPrefix);
  return !temporaryPath_.isEmpty();
}

// The plain text goes to the temporary file first, as every opened container does; the document
// is then read back from it.
bool ConfigContainer::OpenText(const QByteArray& plain) {
  if (!CreateTemporary()) return false;
  const QByteArray opened =
      MltpContainer::kPlainToken + QByteArray(MltpContainer::kLineEnd) + plain;
  std::optional<IniDocument> document;
  // A failed write leaves the document unset, so a failed write or a failed load both close and
  // remove the temporary file just created.
  if (OwnerOnlyFile::Write(temporaryPath_, opened)) document = IniFile::Load(temporaryPath_);
  if (!document) {
    CloseAndDiscard();
    return false;
  }
  ini_ = std::move(*document);
  return true;
}

bool ConfigContainer::OpenForReading(const QString& configPath) {
  if (IsOpen()) return true;
  // An empty pass phrase is refused before the file is read.
  if (passPhrase_.isEmpty()) return false;
  const std::optional<QByteArray> data = ReadWholeFile(configPath, kMaxFileSize);
  if (!data) return false;
  const std::optional<QByteArray> plain = MltpContainer::Descramble(*data, passPhrase_);
  if (!plain || !IniText::IsWholeText(*plain)) return false;
  // The path is kept only once the text has passed every check, so a refused file leaves no path
  // behind.
  configPath_ = configPath;
  return OpenText(*plain);
}

bool ConfigContainer::OpenForWriting(const QString& configPath) {
  if (IsOpen()) return true;
  if (passPhrase_.isEmpty()) return false;
  // The path is kept only for CloseAndScramble; the document starts empty.
  configPath_ = configPath;
  return OpenText({});
}

bool ConfigContainer::OpenPlainResource(QByteArrayView containerBytes) {
  if (IsOpen()) return true;
  // Empty bytes open an empty document without descrambling anything.
  if (containerBytes.isEmpty()) return OpenText({});
  const std::optional<QByteArray> plain = MltpContainer::Descramble(containerBytes, passPhrase_);
  if (!plain || !IniText::IsWholeText(*plain)) return false;
  // Resource opens leave the configuration path empty, so a later CloseAndScramble writes nothing
  // and returns false.
  return OpenText(*plain);
}

bool ConfigContainer::OpenProtectedResource(QByteArrayView containerBytes) {
  if (IsOpen()) return true;
  if (containerBytes.isEmpty()) return OpenText({});
  const std::optional<QByteArray> plain = CryptoContainer::Decrypt(containerBytes);
  if (!plain || !IniText::IsWholeText(*plain)) return false;
  return OpenText(*plain);
}

bool ConfigContainer::CloseAndScramble() {
  bool written = false;
  if (IsOpen() && !configPath_.isEmpty()) {
    // The scramble runs only after a successful save, so a failed save never reaches the
    // configuration file.
    written = IniFile::Save(ini_, temporaryPath_) &&
              MltpContainer::ScrambleFile(temporaryPath_, configPath_, passPhrase_);
  }
  // Runs whether the write succeeded or not, so the container is closed in every case.
  CloseAndDiscard();
  return written;
}

void ConfigContainer::CloseAndDiscard() {
  if (!temporaryPath_.isEmpty()) TemporaryFiles::Remove(temporaryPath_);
  temporaryPath_.clear();
  configPath_.clear();
  ini_ = IniDocument();
}
