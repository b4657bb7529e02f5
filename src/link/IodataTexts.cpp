// TStreamDati: texts in parameters and on the PC, unit facts, identity.

#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "link/EcuIdentity.h"
#include "link/Iodata.h"
#include "platform/WindowMessages.h"

using namespace datastore;

namespace {

// The widths of the five info texts, indexed by field number minus one.
constexpr int kInfoTextWidths[TStreamDati::kInfoTextCount] = {50, 10, 50, 50, 50};
constexpr int kFirmwareVersionBytes = 20;  // with the terminator
constexpr int kSoftwareVersionBytes = 20;
constexpr int kPcVersionBytes = 100;

// A text up to its first zero character, cut to `length` characters.
QByteArray CutText(const QByteArray& text, int length) {
  // For example, "AB\0CD" cut to length 1 gives "A", and with no zero the whole text is cut to
  // length.
  const int end = text.indexOf('\0');
  return (end < 0 ? text : text.left(end)).left(length);
}

}  // namespace

// ---- texts in parameters ----

QByteArray TStreamDati::TextOf(int parameter, int first, int length) const {
  QByteArray text;
  for (int i = 0; i < length; ++i) {
    // Each int32 element holds one character, and reading stops at the first zero or after length
    // elements.
    const std::int32_t element = image_.Get(parameter, first + i);
    if (element == 0) break;
    text.append(static_cast<char>(element));
  }
  return text;
}

void TStreamDati::NotifyTitleChanged() {
  messenger_.PostToAllWindows(kMsgNotify, 0, kNotifyTitleChanged);
}

QByteArray TStreamDati::GetConfigTitle() const {
  return TextOf(kParamTitle, kTitleFirstCharacter, kConfigTitleLength);
}

void TStreamDati::SetConfigTitle(const QByteArray& text) {
  const QByteArray title = CutText(text, kConfigTitleLength);
  const int n = static_cast<int>(title.size());
  bool sent = true;
  // The sends run inside WriteTextJournalled, so the whole title is journalled as one text entry.
  WriteTextJournalled(kParamTitle, GetConfigTitle(), title, [&] {
    // Sending stops at the first refused character, and later characters are not sent.
    for (int j = 0; j < n && sent; ++j) {
      const std::int32_t character = static_cast<unsigned char>(title.at(j));
      sent = Send({WriteShape::Element, kParamTitle, 0, kTitleFirstCharacter + j}, character);
    }
    // A terminating zero is sent only when the title is shorter than the full length.
    if (sent && n < kConfigTitleLength)
      Send({WriteShape::Element, kParamTitle, 0, kTitleFirstCharacter + n}, 0);
  });
  // The image is left unchanged when any send was refused.
  if (!sent) return;
  for (int j = 0; j < n; ++j) {
    image_.Set(kParamTitle, kTitleFirstCharacter + j, static_cast<unsigned char>(title.at(j)));
  }
  if (n < kConfigTitleLength) image_.Set(kParamTitle, kTitleFirstCharacter + n, 0);
  NotifyTitleChanged();
  MarkChanged();
}

int TStreamDati::GetCertifiedFlag() const {
  return (image_.Get(kParamTitle, kTitleStatusElement) & kCertifiedBit) != 0 ? 1 : 0;
}

void TStreamDati::SetCertifiedFlag(bool on) {
  const std::int32_t status = image_.Get(kParamTitle, kTitleStatusElement);
  const std::int32_t raw = on ? (status | kCertifiedBit) : (status & ~kCertifiedBit);
  const WriteTarget target{WriteShape::Element, kParamTitle, 0, kTitleStatusElement};
  // The image changes only if the unit accepts, and MarkChanged is not called, because MarkChanged
  // itself clears this bit through this setter.
  if (Send(target, raw)) Store(target, raw);
}

std::optional<QByteArray> TStreamDati::ReadUnitSerial(QorEcuLink& link) {
  std::array<std::int32_t, kSerialNumberLength> elements{};
  // The number is read in one block, and the low byte of each element is one character.
  if (!link.Read(datastore::kSerialNumberCode, elements.data(), sizeof elements))
    return std::nullopt;
  QByteArray serial;
  for (const std::int32_t element : elements) {
    if ((element & 0xFF) == 0) break;
    serial.append(static_cast<char>(element & 0xFF));
  }
  return serial;
}

QByteArray TStreamDati::GetEcuSerial() const {
  return TextOf(kParamSerial, 0, kSerialNumberLength);
}

bool TStreamDati::SetEcuSerial(const QByteArray& text) {
  const QByteArray serial = CutText(text, kSerialNumberLength);
  const QByteArray previous = GetEcuSerial();
  const int n = static_cast<int>(serial.size());
  // Asked before any write, because the comparison uses the serial in the image and an unconfirmed
  // write makes memory forget its unit.
  const bool heldThisUnit = MemoryHoldsConnectedUnit();
  bool sent = true;
  // As before the journal: a refused character stops the number, the zeros after it still go.
  WriteTextJournalled(kParamSerial, previous, serial, [&] {
    for (int j = 0; j < n; ++j) {
      if (!Send({WriteShape::Element, kParamSerial, 0, j},
                static_cast<unsigned char>(serial.at(j)))) {
        sent = false;
        break;
      }
    }
    for (int j = n; j < kSerialNumberLength; ++j) {
      if (!Send({WriteShape::Element, kParamSerial, 0, j}, 0)) {
        sent = false;
        break;
      }
    }
  });
  // The unit that held memory's configuration keeps it under its new number.
  if (sent && heldThisUnit) configurationUnit_ = serial;
  // The image takes the whole number even after a refusal: the next configuration write sends
  // it as one block.
  for (int j = 0; j < kSerialNumberLength; ++j) {
    image_.Set(kParamSerial, j, j < n ? static_cast<unsigned char>(serial.at(j)) : 0);
  }
  NotifyTitleChanged();
  MarkChanged();
  // True only if every character and every padding zero was accepted.
  return sent;
}

void TStreamDati::SetConfigNotes(const QByteArray& text) {
  notes_ = CutText(text, kNotesLength);
}

void TStreamDati::SetVersionTexts(const QByteArray& firmware, const QByteArray& software,
                                  const QByteArray& pc) {
  // Each limit leaves one byte of its buffer size for the terminator.
  firmwareVersion_ = CutText(firmware, kFirmwareVersionBytes - 1);
  softwareVersion_ = CutText(software, kSoftwareVersionBytes - 1);
  pcVersion_ = CutText(pc, kPcVersionBytes - 1);
}

int TStreamDati::GetLastProgDate() const {
  return image_.Get(kParamLastProgDate);
}

void TStreamDati::SetInfoText(int field, const QByteArray& text) {
  // Fields are numbered from 1 to kInfoTextCount.
  if (!InBounds(field, 1, kInfoTextCount)) return;
  // StoreInfoText stores without marking a change, and this setter adds the mark.
  StoreInfoText(field, text);
  MarkChanged();
}

void TStreamDati::StoreInfoText(int field, const QByteArray& text) {
  if (!InBounds(field, 1, kInfoTextCount)) return;
  // Each text is cut at its first zero and to its field's width.
  infoTexts_[static_cast<std::size_t>(field - 1)] = CutText(text, kInfoTextWidths[field - 1]);
}

QByteArray TStreamDati::GetInfoText(int field) const {
  if (!InBounds(field, 1, kInfoTextCount)) return {};
  return infoTexts_[static_cast<std::size_t>(field - 1)];
}

// ---- unit facts and identity ----

int TStreamDati::GetEcuFamily() const {
  return image_.Get(kParamEcuFamily);
}

int TStreamDati::GetCode26Bit0() const {
  return image_.Get(kParamBitField) & 1;
}

unsigned TStreamDati::GetTimeUnit() const {
  return static_cast<unsigned>(image_.Get(kParamTimeBase));
}

bool TStreamDati::ReadEcuIdentity() {
  QorEcuLink* link = Link();
  std::array<std::uint8_t, kIdentityBytes> bytes{};
  // On a failed read the previous identity is kept.
  if (link == nullptr || !link->ReadIdentity(bytes.data(), kIdentityBytes)) return false;
  identity_ = bytes;
  return true;
}

void TStreamDati::PrepareEcuIdentity(std::uint8_t model) {
  // All bytes are zeroed, then only the customer and model bytes are set.
  identity_.fill(0);
  // Only the low 8 bits of the customer code are kept.
  identity_[identity::kCustomerByte] = static_cast<std::uint8_t>(personalisation_.GetCliCode());
  identity_[identity::kModelByte] = model;
}

int TStreamDati::EcuModel() const {
  return identity::EcuModelOf(identity_);
}
