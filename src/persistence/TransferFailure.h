#pragma once

#include <QString>

namespace transfer {

// A failure of a configuration transfer: the text the user is shown. Raised anywhere in a run
// and handled once, where the run offers to retry.
struct TransferFailure {
  QString text;
};

}  // namespace transfer
