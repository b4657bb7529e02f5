/*
 * Wraps the MLTP scrambler and descrambler into buffer and file operations that add or strip the
 * header token line. Each operation builds an MltpState from the pass phrase first, and stops
 * before touching any file when that fails. The file operations stream the source through Pump in
 * 64 KiB chunks into one transform object, so its state carries across chunk boundaries.
 * Scrambling goes through QSaveFile and commits only after the whole pump succeeded, while
 * descrambling writes an owner-only plain file that starts with the plain token line.
 */
#include "persistence/MltpContainer.h"

#include <QFile>
#include <QSaveFile>

#include "persistence/MltpDescrambler.h"
#include "persistence/MltpScrambler.h"
#include "persistence/OwnerOnlyFile.h"

namespace MltpContainer {

namespace {

constexpr qint64 kCopyChunkSize = 64 * 1024;
// Enough bytes to see a token and its line end.
constexpr qint64 kHeaderLineMax = sizeof(kContainerToken) - 1 + sizeof(kLineEnd) - 1;

// Skips the `token` line at the start of `in`, then streams the rest through `transform`
// (a scrambler or descrambler) into `out`.
template <typename Transform>
bool Pump(QFile& in, QByteArrayView token, Transform& transform, QIODevice& out) {
  // peek does not consume, so a file whose first line is not the token gives offset 0 and is
  // pumped from its very start.
  const qint64 offset = BodyOffset(in.peek(kHeaderLineMax), token);
  if (offset > 0 && in.skip(offset) != offset) return false;
  QByteArray produced;
  for (;;) {
    const QByteArray chunk = in.read(kCopyChunkSize);
    if (chunk.isEmpty()) break;
    produced.clear();
    transform.Feed(chunk, produced);
    if (out.write(produced) != produced.size()) return false;
  }
  return in.error() == QFileDevice::NoError;
}

}  // namespace

qsizetype BodyOffset(QByteArrayView data, QByteArrayView token) {
  if (!data.startsWith(token)) return 0;
  qsizetype at = token.size();
  if (at == data.size()) return at;
  // A CR is either a line end on its own or the first half of CR LF: token then "\rX" gives the
  // token size plus 1, token then "\r\nX" plus 2.
  if (data[at] == '\r') {
    ++at;
    return at < data.size() && data[at] == '\n' ? at + 1 : at;
  }
  // Any other byte after the token means the line only begins with it, so there is no header to
  // skip.
  return data[at] == '\n' ? at + 1 : 0;
}

std::optional<QByteArray> Scramble(QByteArrayView plain, QByteArrayView passPhrase) {
  auto state = MltpState::ForPassPhrase(passPhrase);
  if (!state) return std::nullopt;
  QByteArray container = QByteArray(kContainerToken) + kLineEnd;
  // A leading plain-token line is sliced off, so an opened plain file scrambles to the same body
  // as its bare text.
  MltpScrambler(std::move(*state)).Feed(plain.sliced(BodyOffset(plain, kPlainToken)), container);
  return container;
}

std::optional<QByteArray> Descramble(QByteArrayView container, QByteArrayView passPhrase) {
  auto state = MltpState::ForPassPhrase(passPhrase);
  if (!state) return std::nullopt;
  QByteArray plain;
  MltpDescrambler(std::move(*state))
      .Feed(container.sliced(BodyOffset(container, kContainerToken)), plain);
  return plain;
}

bool ScrambleFile(const QString& plainPath, const QString& containerPath,
                  QByteArrayView passPhrase) {
  auto state = MltpState::ForPassPhrase(passPhrase);
  if (!state) return false;
  QFile plain(plainPath);
  if (!plain.open(QIODevice::ReadOnly)) return false;
  QSaveFile container(containerPath);
  if (!container.open(QIODevice::WriteOnly)) return false;
  const QByteArray header = QByteArray(kContainerToken) + kLineEnd;
  if (container.write(header) != header.size()) return false;
  MltpScrambler scrambler(std::move(*state));
  // Leaving without commit() discards the half-written file and keeps the old one.
  return Pump(plain, kPlainToken, scrambler, container) && container.commit();
}

bool DescrambleFile(const QString& containerPath, const QString& plainPath,
                    QByteArrayView passPhrase) {
  auto state = MltpState::ForPassPhrase(passPhrase);
  if (!state) return false;
  QFile container(containerPath);
  if (!container.open(QIODevice::ReadOnly)) return false;
  QFile plain(plainPath);
  // The plain file is written in place: once this open succeeds it is created with mode 0600, or
  // an existing one is truncated.
  if (!OwnerOnlyFile::OpenForWriting(plain)) return false;
  const QByteArray header = QByteArray(kPlainToken) + kLineEnd;
  if (plain.write(header) != header.size()) return false;
  MltpDescrambler descrambler(std::move(*state));
  return Pump(container, kContainerToken, descrambler, plain) && plain.flush();
}

bool DescrambleBuffer(QByteArrayView container, const QString& plainPath,
                      QByteArrayView passPhrase) {
  const auto plain = Descramble(container, passPhrase);
  return plain && OwnerOnlyFile::Write(plainPath, *plain);
}

}  // namespace MltpContainer
