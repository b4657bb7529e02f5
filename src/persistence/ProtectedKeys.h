#pragma once

#include <QByteArrayView>

// Keys beginning with "Prt0" hold values the technician must never see: tools that list or
// compare configurations say at most that two of them differ.
namespace persistence {

bool IsProtectedKey(QByteArrayView key);

}  // namespace persistence
