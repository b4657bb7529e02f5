#pragma once

#include <optional>
#include <span>
#include <string>

// What sets the base configurations apart: one table per axis of the resource number (model,
// fuel, injection mode, injector type). Everything not listed here keeps the key catalogue's
// default. docs/base-configurations.md explains the figures.
namespace configbase {

struct ModelTraits {
  int model;
  int cylinders;
  int displacementCc;    // parameter 587 and [Generale] CentCubici
  int valves;            // [Generale] Valvole
  int powerHundredthKw;  // [Generale] Potenza
};

struct FuelTraits {
  int fuel;  // 0 LPG, 1 natural gas
  const char* name;
  bool naturalGas;           // option 1 of the option words
  int kMapPercent;           // the default k-map scaled by this
  double changeOverCelsius;  // parameter 15, on the reducer-temperature curve
  int changeOverRpm;         // parameter 528 (even: change-over mode 0)
  double openingExtraMs;     // added to the injector's opening time
};

struct ModeTraits {
  int mode;  // 0 sequential, 1 full group
  const char* name;
  bool fullGroup;  // option 18 of the option words
  // Petrol pulses in full group are shorter (every injector fires each revolution), so the
  // k-map row axis and the longest extra petrol pulse are scaled by this.
  int petrolPulsePercent;
};

struct InjectorTraits {
  int code;  // software injector type (parameter 148)
  double openingMs;
  double gasDeadTimeMs;
};

std::span<const ModelTraits> ModelTable();
std::span<const FuelTraits> FuelTable();
std::span<const ModeTraits> ModeTable();
std::span<const InjectorTraits> InjectorTable();

std::optional<ModelTraits> FindModel(int model);
std::optional<InjectorTraits> FindInjector(int code);

// One base configuration.
struct BaseVariant {
  ModelTraits model;
  FuelTraits fuel;
  ModeTraits mode;
  InjectorTraits injector;
};

// The readable description written as [Generale] DescrizAuto, e.g. "BASE 37 METANO SEQ INJ 23".
inline constexpr std::size_t kDescriptionMaxLength = 28;  // what the control unit keeps
std::string Description(const BaseVariant& variant);

}  // namespace configbase
