/*
 * Answers questions about the link and the connected unit, and passes write and calibration
 * records to optional hooks. Every connection test first requires a non-null link, and LinkUp also
 * requires IsLinkUp. MemoryHoldsConnectedUnit ties the configuration held in memory to the unit by
 * comparing the remembered serial with the serial in the image. A missing hook makes a restore
 * point count as taken and drops journal and calibration records.
 */
#include "contracts/LinkStatus.h"
#include "contracts/QorEcuLink.h"
#include "link/Iodata.h"

bool TStreamDati::UnitConnected() const {
  QorEcuLink* link = Link();
  return link != nullptr && link->IsConnected() != 0;
}

bool TStreamDati::LinkUp() const {
  QorEcuLink* link = Link();
  return link != nullptr && link->IsConnected() != 0 && link->IsLinkUp() != 0;
}

QorEcuLink* TStreamDati::ConnectedLink() const {
  return UnitConnected() ? Link() : nullptr;
}

std::optional<std::int32_t> TStreamDati::ReadUnitValue(int code) const {
  QorEcuLink* link = Link();
  std::int32_t value = 0;
  if (link == nullptr || !link->Read(code, &value, sizeof value)) return std::nullopt;
  return value;
}

bool TStreamDati::MemoryHoldsConnectedUnit() const {
  // An empty remembered serial never matches, even when the image serial is also empty.
  return UnitConnected() && configurationComplete_ && !configurationUnit_.isEmpty() &&
         configurationUnit_ == GetEcuSerial();
}

bool TStreamDati::TakeRestorePoint(datastore::RestoreTrigger trigger) const {
  return !recordHooks_.restorePoint || recordHooks_.restorePoint(trigger);
}

void TStreamDati::JournalWrite(const datastore::UnitWrite& write) const {
  if (recordHooks_.journal) recordHooks_.journal(write);
}

void TStreamDati::RecordCalibration(const datastore::CalibrationOutcome& outcome) const {
  if (recordHooks_.calibrated) recordHooks_.calibrated(outcome);
}

datastore::WriteResult TStreamDati::WriteResultOf(QorEcuLink& link, bool accepted) {
  if (accepted) return datastore::WriteResult::Accepted;
  // A write whose reply was lost may have been carried out all the same.
  const bool replyLost = (link.GetLastStatus() & (kLinkStatusNoLink | kLinkStatusBadReply)) != 0;
  // Reply-lost statuses give NotConfirmed, and any other refusal gives Refused.
  return replyLost ? datastore::WriteResult::NotConfirmed : datastore::WriteResult::Refused;
}

std::optional<QByteArray> TStreamDati::ConnectedUnitSerial() const {
  QorEcuLink* link = ConnectedLink();
  return link == nullptr ? std::nullopt : ReadUnitSerial(*link);
}
