#pragma once

#include <QString>

namespace datastore {

// The name of an injector type code as lists and messages show it; "!Errore!" for a code the
// table does not know. Two codes have a second name used with the personalisation's feature
// switch 4.
QString InjectorName(int code, bool featureSwitch4);

// The code whose name (either variant) is exactly `name`; 0 for any other text.
int InjectorCode(const QString& name);

}  // namespace datastore
