#pragma once

#include <QString>

namespace transfer {

// A failure of a configuration transfer: the text the user is shown. Raised anywhere in a run
// and handled once, where the run offers to retry; a failure no retry can mend (a configuration
// for other injectors) is only told.
struct TransferFailure {
  QString text;
  bool retryable = true;
};

}  // namespace transfer
