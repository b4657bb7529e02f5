// The exports of libRAD2005.so.

#include "contracts/CommExports.h"

#include <memory>

#include "CommLinkObject.h"
#include "Notifier.h"
#include "SerialTransport.h"

namespace {

// 5.x: the interface generation the program requires (major version 5 or later).
constexpr FILE_VERSION_DATA kLibraryVersion = {5, 1, 0, 1};

}  // namespace

// Gives each export C linkage and default visibility, so a caller can look it up by its plain
// name.
#define COMM_EXPORT extern "C" __attribute__((visibility("default")))

// The caller owns the object returned here and must release it through _DestroyClassInstance.
COMM_EXPORT QorEcuLink* _CreateClassInstance() {
  return new CommLinkObject(std::make_unique<SerialTransport>());
}

COMM_EXPORT void _DestroyClassInstance(QorEcuLink* link) {
  // The pointer must be one that _CreateClassInstance returned; it is deleted as the
  // CommLinkObject it was made as.
  delete static_cast<CommLinkObject*>(link);
}

COMM_EXPORT bool _GetDLLVersion(FILE_VERSION_DATA* version) {
  if (version == nullptr) return false;
  *version = kLibraryVersion;
  return true;
}

// Always reports success; the callback and context are handed to Notifier::Register.
COMM_EXPORT bool _SetNotifyCallback(CommNotifyFn callback, void* context) {
  Notifier::Register(callback, context);
  return true;
}
