/*
 * Tells whether a key begins with the protected prefix, matching the prefix by IniText's name
 * rule.
 */
#include "persistence/ProtectedKeys.h"

#include <algorithm>

#include "persistence/IniText.h"

namespace persistence {

namespace {
constexpr char kProtectedPrefix[] = "Prt0";
}

bool IsProtectedKey(QByteArrayView key) {
  const qsizetype prefixLength = static_cast<qsizetype>(sizeof kProtectedPrefix) - 1;
  // first() must not exceed the key's size, so a key shorter than the prefix is compared whole.
  return IniText::SameName(key.first(std::min(key.size(), prefixLength)), kProtectedPrefix);
}

}  // namespace persistence
