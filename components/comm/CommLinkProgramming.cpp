// Programming: the program hands over the decrypted firmware buffer (a 32-bit length, then that
// many bytes of S-record text); the library turns it into the image, sends it in chunks with
// progress, and has the unit check and take it.

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Checksums.h"
#include "CommLinkObject.h"
#include "Notifier.h"
#include "SRecordImage.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"

namespace {

// Formats of the buffer (first number of ProgramFromMemory).
constexpr int kFormatBinary = 1;    // length word + the image itself
constexpr int kFormatSRecords = 2;  // length word + Motorola S-record text
constexpr int kLengthWordBytes = 4;
constexpr int kUnitLowSupply = 1;  // the unit's own code for a low supply voltage

// The image inside a program buffer, or nothing when the buffer does not hold one.
std::optional<std::vector<std::uint8_t>> ImageOf(const std::uint8_t* buffer, int bufferBytes,
                                                 int format) {
  if (buffer == nullptr || bufferBytes < kLengthWordBytes) return std::nullopt;
  std::uint32_t length = 0;
  std::memcpy(&length, buffer, kLengthWordBytes);
  if (length == 0 || length > static_cast<std::uint32_t>(bufferBytes - kLengthWordBytes)) {
    return std::nullopt;
  }
  const std::uint8_t* content = buffer + kLengthWordBytes;
  if (format == kFormatBinary) return std::vector<std::uint8_t>(content, content + length);
  if (format != kFormatSRecords) return std::nullopt;
  const auto image =
      SRecordImage::Parse(std::string_view(reinterpret_cast<const char*>(content), length));
  if (!image) return std::nullopt;
  return image->bytes;
}

}  // namespace

void CommLinkObject::BeginProgramming() {
  wire::Reply reply;
  programming_ = Transact({.operation = wire::Operation::ProgramBegin}, reply, false);
  imageUnderway_ = false;
}

void CommLinkObject::EndProgramming() {
  imageUnderway_ = false;
  if (!connected_) {
    programming_ = false;
    return;
  }
  wire::Reply reply;
  Transact({.operation = wire::Operation::ProgramEnd}, reply, false);
  programming_ = false;
}

int CommLinkObject::ProgramFromMemory(const std::uint8_t* image, int imageBytes, int format,
                                      int reserved, int progress) {
  const auto plain = reserved == 0 ? ImageOf(image, imageBytes, format) : std::nullopt;
  if (!plain) return kProgramBadImage;
  if (!connected_) {
    Notifier::Show(LibraryMessages::kNotConnected, messages_.Text(LibraryMessages::kNotConnected),
                   messages_.AppName());
    return kProgramNotConnected;
  }
  return SendImage(*plain, progress == 1);
}

int CommLinkObject::ProgramFromFile(const char* utf8Path, int format, int reserved, int progress) {
  if (utf8Path == nullptr) return kProgramBadImage;
  QFile file(QString::fromUtf8(utf8Path));
  if (!file.open(QIODevice::ReadOnly) ||
      file.size() > static_cast<qint64>(SRecordImage::kMaxImageBytes) * 4) {
    return kProgramBadImage;
  }
  // The file holds what follows the length word of a program buffer.
  const QByteArray content = file.readAll();
  std::vector<std::uint8_t> buffer(kLengthWordBytes + static_cast<std::size_t>(content.size()));
  const auto length = static_cast<std::uint32_t>(content.size());
  std::memcpy(buffer.data(), &length, kLengthWordBytes);
  std::copy(content.begin(), content.end(), buffer.begin() + kLengthWordBytes);
  return ProgramFromMemory(buffer.data(), static_cast<int>(buffer.size()), format, reserved,
                           progress);
}

int CommLinkObject::SendImage(const std::vector<std::uint8_t>& image, bool progress) {
  wire::Reply reply;
  auto failure = [this](int otherwise) {
    return lastStatus_ == kLinkStatusNoLink || lastStatus_ == kLinkStatusBadReply ? kProgramLinkLost
                                                                                  : otherwise;
  };
  // An attempt after one that sent part of an image starts afresh: the unit may have dropped
  // what it had, or kept a part the new chunks would not follow.
  if (!programming_ || imageUnderway_) {
    if (!Transact({.operation = wire::Operation::ProgramBegin}, reply, false)) {
      return failure(kProgramNotStarted);
    }
    programming_ = true;
  }
  imageUnderway_ = true;
  if (progress) Notifier::SendProgress(0);
  int shown = 0;
  for (std::size_t offset = 0; offset < image.size(); offset += wire::kMaxProgramChunk) {
    const std::size_t size = std::min(wire::kMaxProgramChunk, image.size() - offset);
    wire::Request chunk{.operation = wire::Operation::ProgramData,
                        .offset = static_cast<std::uint32_t>(offset)};
    chunk.bytes.assign(image.begin() + static_cast<std::ptrdiff_t>(offset),
                       image.begin() + static_cast<std::ptrdiff_t>(offset + size));
    if (!Transact(chunk, reply, false)) return failure(kProgramTransferRefused);
    const int percent = static_cast<int>((offset + size) * 99 / image.size());
    if (progress && percent != shown) Notifier::SendProgress(shown = percent);
  }
  const wire::Request commit{.operation = wire::Operation::ProgramCommit,
                             .offset = static_cast<std::uint32_t>(image.size()),
                             .checksum = checksums::Crc32(image.data(), image.size())};
  // The unit starts again after taking an image, whatever the outcome.
  const bool answered = Transact(commit, reply, false);
  programming_ = false;
  imageUnderway_ = false;
  if (!answered) return failure(kProgramTransferRefused);
  if (progress) Notifier::SendProgress(100);
  if (reply.result == 0) return 0;
  if (reply.result == kUnitLowSupply) return kProgramLowSupply;
  return kProgramUnitCodeBase - std::clamp(std::abs(reply.result), 1, 999);
}
