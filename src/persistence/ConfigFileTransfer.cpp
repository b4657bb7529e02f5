#include "persistence/ConfigFileTransfer.h"

#include <QSaveFile>

#include "persistence/BoundedRead.h"
#include "persistence/IniDocument.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/MltpContainer.h"

namespace persistence {

namespace {

QByteArray SectionLine(const char* name) {
  return QByteArray("[") + name + "]\r\n";
}

// The plain keys of every entry, with the sections in their fixed order. The entries left to their
// own rules name some sections before any plain entry does (the k-map dimensions
// [MappaCoefficientiK]), so the order is laid down before the keys are written.
QByteArray PlainKeysText(const datastore::ParameterImage& image, KMapSize kmap) {
  const auto writeAll = [&](IniDocument& ini) {
    for (const CatalogueEntry& entry : KeyCatalogue()) {
      if (HasPlainKeys(entry)) WriteKeys(entry, ini, image, kmap);
    }
  };
  IniDocument unordered;
  writeAll(unordered);
  const QByteArray written = unordered.ToBytes();
  QByteArray skeleton;
  for (const char* name : WrittenSectionOrder()) {
    if (written.startsWith(SectionLine(name)) || written.contains("\n" + SectionLine(name)))
      skeleton += SectionLine(name);
  }
  IniDocument ordered = IniDocument::Parse(skeleton);
  writeAll(ordered);
  return ordered.ToBytes();
}

// True when every line of `text` is one the INI rules give a meaning to (blank, comment,
// section or key) and the text ends at a line end: what a file cut short or scrambled with
// another pass phrase fails. A file cut exactly at a line end cannot be told apart.
bool IsWholeIniText(const QByteArray& text) {
  if (text.isEmpty() || !text.endsWith('\n')) return false;
  for (QByteArrayView line : text.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    }
    if (line.startsWith('[')) {
      if (!line.contains(']')) return false;
    } else if (line.indexOf('=') < 1) {
      return false;
    }
  }
  return true;
}

}  // namespace

ConfigFileTransfer::ConfigFileTransfer(QByteArrayView passPhrase, KMapSize kmap)
    : passPhrase_(passPhrase.toByteArray()), kmap_(kmap) {}

bool ConfigFileTransfer::Write(const datastore::ParameterImage& image, const QString& path) const {
  if (passPhrase_.isEmpty()) return false;
  const std::optional<QByteArray> container =
      MltpContainer::Scramble(PlainKeysText(image, kmap_), passPhrase_);
  if (!container) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(*container) != container->size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool ConfigFileTransfer::Read(const QString& path, datastore::ParameterImage& image,
                              const DefaultContext& context) const {
  if (passPhrase_.isEmpty()) return false;
  const std::optional<QByteArray> data = ReadWholeFile(path, kMaxFileSize);
  if (!data || MltpContainer::BodyOffset(*data, MltpContainer::kContainerToken) == 0) return false;
  const std::optional<QByteArray> plain = MltpContainer::Descramble(*data, passPhrase_);
  if (!plain || !IsWholeIniText(*plain)) return false;

  const IniDocument ini = IniDocument::Parse(*plain);
  datastore::ParameterImage next = image;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (!HasPlainKeys(entry)) continue;
    ApplyDefaults(entry, next, context, kmap_);
    ReadKeys(entry, ini, next, kmap_);
  }
  image = std::move(next);
  return true;
}

}  // namespace persistence
