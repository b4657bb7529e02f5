#pragma once

#include <memory>

#include "BenchUnit.h"
#include "CommLinkObject.h"
#include "PrintingDialogs.h"
#include "QuietServices.h"
#include "SerialTransport.h"
#include "link/Iodata.h"
#include "platform/RealClock.h"

// A data store on the bench's ecusim, linked through a link object whose counters the bench can
// read, with quiet stand-ins for its services. Boxes are printed and answered No.
class BenchStore {
 public:
  explicit BenchStore(const char* program)
      : dialogs(program, MessageAnswer::No), link(std::make_unique<SerialTransport>()) {}
  ~BenchStore() {
    if (data) data->VirEzivevezur.AttachLinkObject(nullptr);
    link.Disconnect();
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  // Connects to `unit`'s ecusim and, with `readAll`, reads the unit's whole configuration;
  // false (said on standard error) when the unit does not answer.
  bool Open(const BenchUnit& unit, bool readAll);

  PrintingDialogs dialogs;
  RealClock clock;
  SilentMessenger messenger;
  CommLinkObject link;
  std::unique_ptr<TStreamDati> data;
};
