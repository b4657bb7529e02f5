// Configuration files as the transfer opens them: any bytes through the descrambler and its
// output through the INI reader and writer. The first byte picks the pass phrase length, the
// bytes after it the pass phrase; the rest is the container. Checked: the descrambler never
// grows its input, scrambling then descrambling gives any text back, and a written key reads
// back while the rest of the text survives a second write unchanged.

#include <cstdint>
#include <cstdlib>

#include "persistence/IniDocument.h"
#include "persistence/MltpContainer.h"

namespace {

void CheckIni(QByteArrayView text) {
  IniDocument document = IniDocument::Parse(text);
  (void)document.ReadInteger("Generale", "VersioneFile");
  (void)document.ReadBoolean("Generale", "Ufficiale");
  (void)document.ReadText("Generale", "NoteConfig", 65);
  document.WriteText("Sez0000", "Prt0002", "Linux 6.1\r\n[x]");
  document.WriteInteger("Generale", "N cilindri", -4);
  const QByteArray written = document.ToBytes();
  const IniDocument reread = IniDocument::Parse(written);
  if (reread.Value("sez0000", "prt0002") != "Linux 6.1  [x]" ||
      reread.ReadInteger("GENERALE", "n cilindri") != -4 || reread.ToBytes() != written) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto passLength = static_cast<qsizetype>(1 + data[0] % MltpContainer::kMaxPassPhraseLength);
  const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
  if (bytes.size() < passLength) return 0;
  const QByteArrayView pass = bytes.first(passLength);
  const QByteArrayView rest = bytes.sliced(passLength);

  const auto plain = MltpContainer::Descramble(rest, pass);
  if (!plain || plain->size() > rest.size()) std::abort();
  CheckIni(*plain);
  CheckIni(rest);

  const auto container = MltpContainer::Scramble(rest, pass);
  const QByteArrayView expected =
      rest.sliced(MltpContainer::BodyOffset(rest, MltpContainer::kPlainToken));
  if (!container || MltpContainer::Descramble(*container, pass) != expected) std::abort();
  return 0;
}
