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
