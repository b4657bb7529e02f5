#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "unit/ParameterStore.h"
#include "unit/VirtualEcuOptions.h"

// The data-code operations of the unit over its parameter store. Every operation decodes the
// code, finds the parameter, checks that the code's form fits the parameter's shape and that
// every index lies inside it; anything else is BadRequest, never an access outside the store.
// Parameters the unit does not hold answer NotHeld; writes to read-only parameters, or refused
// by the options, answer Refused.
class ParameterAccess {
 public:
  ParameterAccess(ParameterStore& store, const VirtualEcuOptions& options);

  EcuStatus Read(std::uint32_t code, std::vector<std::int32_t>& out) const;
  EcuStatus ReadElement(std::uint32_t code, int index, std::vector<std::int32_t>& out) const;
  EcuStatus Write(std::uint32_t code, std::int32_t value);
  EcuStatus WriteElement(std::uint32_t code, int index, std::int32_t value);
  EcuStatus WriteCell(std::uint32_t code, int row, int column, std::int32_t value);
  EcuStatus WriteRow(std::uint32_t code, int row, const std::vector<std::int32_t>& values);
  EcuStatus WriteBlock(std::uint32_t code, const std::vector<std::int32_t>& values);

 private:
  // The code forms the tool uses, each with the shape it addresses.
  enum class Form { Scalar, Element, Cell, WholeVector, MatrixRow };

  // The held parameter `code` addresses in `form`, or the status that refuses the exchange.
  EcuStatus Resolve(std::uint32_t code, Form form, bool writing, const HeldParameter*& held) const;
  EcuStatus ReadRow(const HeldParameter& held, int row, std::vector<std::int32_t>& out) const;
  EcuStatus StoreRow(const HeldParameter& held, int row, const std::vector<std::int32_t>& values);

  ParameterStore& store_;
  std::set<int> notHeld_;
  std::set<int> refusedWrites_;
  bool refuseAllWrites_;
};
