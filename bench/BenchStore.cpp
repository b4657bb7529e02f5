/*
 * Builds a new data store on every Open, stops its I/O timer, links it to the unit and, when
 * asked, reads every group.
 */
#include "BenchStore.h"

#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"

bool BenchStore::Open(const BenchUnit& unit, bool readAll) {
  data = std::make_unique<TStreamDati>(unit.personalisation(), dialogs, clock, messenger);
  data->TimerIO.stop();
  if (!unit.Attach(*data, link)) return false;
  if (readAll) TransferConfiguration(*data, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false);
  return true;
}
