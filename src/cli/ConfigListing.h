#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

#include "persistence/IniDocument.h"

// What ecu-config prints of configuration files: "section/key = value" lines in the file's
// order. Protected keys (those beginning with "Prt0", kept chained in the container) never show
// their value, not even whether two of them hold the same text beyond "differ".
namespace configcli {

// Turns a value's bytes (the code page of the tool's language) into text to print.
using ValueDecoder = std::function<QString(QByteArrayView)>;

inline constexpr char kProtectedNote[] = "(protected value)";
inline constexpr char kAbsentNote[] = "(absent)";

// One line per key the tool's reads can reach.
QStringList ShowLines(const IniDocument& document, const ValueDecoder& decode);

// One line per key whose value differs or that only one file has: "section/key: A | B", with
// the absent note for a missing key and the protected note for a protected one. Names match as
// the reads match them (ASCII case ignored); keys of A first in A's order, then B's own.
QStringList DiffLines(const IniDocument& a, const IniDocument& b, const ValueDecoder& decode);

}  // namespace configcli
