// Firmware files as the programming dialog loads them: any bytes as the plain S-record text, put
// in an encrypted container and read back through the firmware file's checks, whole and with its
// last 0 ... 7 bytes cut off (a truncated download). Checked: a file is taken exactly when its
// text passes the record check, and then its buffer is the length and the text unchanged.

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "persistence/CryptoContainer.h"
#include "reprogram/FirmwareFile.h"
#include "reprogram/SRecordText.h"

namespace {

constexpr std::uint8_t kMaxCut = 8;
constexpr std::size_t kFileRoundTripShare = 8;

// One key bit per selector byte: 16 bytes of key material.
const QByteArray kSelector(CryptoContainer::kSelectorSize, '\x01');
const QByteArray kCandidates = [] {
  QByteArray candidates(CryptoContainer::kCandidatesSize, '\0');
  for (qsizetype i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<char>(i * 37 + 5);
  return candidates;
}();

QString FirmwarePath() {
  static QTemporaryDir folder;
  return folder.filePath(QStringLiteral("firmware.fwx"));
}

void WriteFile(QByteArrayView bytes) {
  QFile file(FirmwarePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), bytes.size()) != bytes.size()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView text(data, static_cast<qsizetype>(size));
  const auto container = CryptoContainer::Build(kSelector, kCandidates, text);
  if (!container) std::abort();
  const qsizetype cut = size == 0 ? 0 : std::min<qsizetype>(data[0] % kMaxCut, text.size());
  const auto check = [&](qsizetype removed) {
    const QByteArrayView kept = text.first(text.size() - removed);
    WriteFile(QByteArrayView(*container).first(container->size() - removed));
    const reprogram::FirmwareBuffer loaded = reprogram::LoadFirmware(FirmwarePath());
    const bool taken = loaded.problem == reprogram::FirmwareProblem::None;
    if (taken != reprogram::IsWholeSRecordText(kept)) std::abort();
    if (taken && (loaded.buffer.size() != kept.size() + 4 ||
                  qFromLittleEndian<quint32>(loaded.buffer.constData()) != kept.size() ||
                  QByteArrayView(loaded.buffer).sliced(4) != kept)) {
      std::abort();
    }
    if (!taken &&
        (loaded.problem != reprogram::FirmwareProblem::NotFirmware || !loaded.buffer.isEmpty())) {
      std::abort();
    }
  };
  // The file round trip costs a hundred times the record check, so it runs for one input in
  // eight; the record check alone runs for all.
  (void)reprogram::IsWholeSRecordText(text);
  if (size % kFileRoundTripShare != 0) return 0;
  check(0);
  if (cut > 0) check(cut);
  return 0;
}
