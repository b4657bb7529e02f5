// TStreamDati: the periodic refresh, which watches the serial number or reads the live block.

#include <QScopedValueRollback>
#include <algorithm>

#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

using namespace datastore;

namespace {

constexpr int kLinkRecoveryMs = 4000;
constexpr int kLinkPollMs = 500;
constexpr const char* kRefreshErrorSuffix = " 2.";

// The refresh's two boxes share one text.
QString NotRespondingText(TTranslator& translator) {
  return translator.GetStringCP(kTextNotResponding, nullptr) +
         QString::fromLatin1(kRefreshErrorSuffix);
}

}  // namespace

QByteArray TStreamDati::SerialElements() const {
  QByteArray serial(kSerialNumberLength, '\0');
  for (int i = 0; i < kSerialNumberLength; ++i) {
    serial[i] = static_cast<char>(image_.Get(kParamSerial, i));
  }
  return serial;
}

bool TStreamDati::ReadLiveData(QorEcuLink& link, std::uint32_t code) {
  if (code == kSerialWatchCode) {
    std::array<std::int32_t, kSerialNumberLength> serial{};
    if (!link.Read(static_cast<int>(code), serial.data(), static_cast<int>(sizeof serial))) {
      return false;
    }
    for (int i = 0; i < kSerialNumberLength; ++i) {
      image_.Set(kParamSerial, i, serial[static_cast<std::size_t>(i)]);
    }
    return true;
  }
  // Read beside the buffer, so that a refused read leaves the last good values.
  std::array<std::uint8_t, kLiveBufferSize> block{};
  int length = kLiveBufferSize;
  if (!link.ReadBlock(static_cast<int>(code), block.data(), &length)) return false;
  const int delivered = std::clamp(length, 0, kLiveBufferSize);
  std::copy_n(block.begin(), delivered, liveBuffer_.begin());
  liveLength_ = delivered;
  return true;
}

bool TStreamDati::AwaitLinkRecovery(QorEcuLink& link) {
  bool up = link.IsLinkUp() != 0;
  const std::uint64_t start = clock_.TickCount();
  while (!up && clock_.TickCount() - start < static_cast<std::uint64_t>(kLinkRecoveryMs)) {
    clock_.Sleep(kLinkPollMs);
    up = link.IsLinkUp() != 0;
  }
  link.EndAutoReconnect();
  return up;
}

void TStreamDati::SetLiveRecordCurrent(bool current) {
  if (current == liveRecordCurrent_) return;
  liveRecordCurrent_ = current;
  emit LiveRecordCurrentChanged(current);
}

void TStreamDati::TimerIOTimer() {
  // The recovery waits let timer events through; a refresh never runs inside another.
  if (refreshRunning_) return;
  QorEcuLink* link = Link();
  if (link == nullptr || link->IsConnected() == 0) {
    SetLiveRecordCurrent(false);
    return;
  }
  const QScopedValueRollback<bool> running(refreshRunning_, true);
  const std::uint32_t code = liveCode_;
  const bool watchingSerial = code == kSerialWatchCode;
  if (watchingSerial) previousSerial_ = SerialElements();

  link->BeginAutoReconnect();
  bool read = ReadLiveData(*link, code);
  if (read) {
    link->EndAutoReconnect();
  } else {
    // Told now: the recovery may keep the unit silent for seconds.
    SetLiveRecordCurrent(false);
    if (!AwaitLinkRecovery(*link)) {
      // A library that gave the link up has said why and asked whether to connect again; a
      // box of ours would give another reason and stand over the reconnection it asked for.
      if (link->IsConnected() != 0) {
        dialogs_.ShowMessage(NotRespondingText(Translator), personalisation_.GetAppName(),
                             MessageIcon::Error);
      }
      return;
    }
    read = ReadLiveData(*link, code);
  }
  SetLiveRecordCurrent(read && !watchingSerial);

  if (watchingSerial) {
    liveChange_ = SerialElements() != previousSerial_ ? 1 : 0;
    if (previousLiveCode_ == kSerialWatchCode && liveChange_ != 0) {
      link->Disconnect();
      dialogs_.ShowMessage(NotRespondingText(Translator), personalisation_.GetAppName(),
                           MessageIcon::Information);
    }
  }
  previousLiveCode_ = code;
}
