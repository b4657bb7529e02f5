/*
 * Translates injector type codes to display names and back, using one fixed table that both
 * functions scan linearly. A row may carry a second name that is shown only with feature switch 4,
 * and the reverse lookup accepts either name.
 */
#include "link/InjectorNames.h"

namespace datastore {
namespace {

struct InjectorNameRow {
  int code;
  const char* name;
  const char* featureName;  // with feature switch 4; nullptr: the same name
};

constexpr InjectorNameRow kInjectorNames[] = {
    {0, "Matrix", "OVANTA"},         {1, "Keihin", nullptr},
    {2, "Landi", nullptr},           {16, "Romano", nullptr},
    {17, "Biagiotti", nullptr},      {18, "DUZ  std", nullptr},
    {19, "       ", nullptr},        {20, "MotGLP", nullptr},
    {21, "EmmeGas", nullptr},        {22, "Valtek", "PIRUNE"},
    {23, "Zavoli", nullptr},         {24, "Emer", nullptr},
    {25, "Lovato", nullptr},         {80, "Romano FAST", nullptr},
    {81, "Biagiotti fast", nullptr}, {82, "DUZ  fast        ", nullptr},
};

constexpr const char* kUnknownInjector = "!Errore!";

}  // namespace

QString InjectorName(int code, bool featureSwitch4) {
  for (const InjectorNameRow& row : kInjectorNames) {
    if (row.code != code) continue;
    // The feature name is used only when the switch is on and the row has one; otherwise the plain
    // name is returned.
    return QString::fromLatin1(featureSwitch4 && row.featureName ? row.featureName : row.name);
  }
  return QString::fromLatin1(kUnknownInjector);
}

int InjectorCode(const QString& name) {
  for (const InjectorNameRow& row : kInjectorNames) {
    // The comparison is exact and case-sensitive, so any padding spaces in a name must match as
    // well.
    if (name == QLatin1String(row.name) ||
        (row.featureName && name == QLatin1String(row.featureName)))
      return row.code;
  }
  // Code 0 is also the first row's code, so unknown text cannot be told apart from that name.
  return 0;
}

}  // namespace datastore
