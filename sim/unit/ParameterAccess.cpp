/*
 * Turns data codes into reads and writes on the parameter store. Every public operation first
 * calls Resolve, which decodes the code, checks its block flag against the requested form, finds
 * the parameter, and checks the shape and any write refusal; only then does it touch the store.
 * Statuses are checked in that order, so an undecodable or mismatched code answers BadRequest
 * before NotHeld, and a refused write of the wrong form still answers BadRequest. Index bounds are
 * left to the store: a missing value or failed set becomes BadRequest.
 */
#include "unit/ParameterAccess.h"

#include "unit/DataCode.h"

// The store is held by reference and must outlive this object.
ParameterAccess::ParameterAccess(ParameterStore& store, const VirtualEcuOptions& options)
    : store_(store),
      notHeld_(options.notHeld),
      refusedWrites_(options.refusedWrites),
      refuseAllWrites_(options.refuseAllWrites) {}

EcuStatus ParameterAccess::Resolve(std::uint32_t code, Form form, bool writing,
                                   const HeldParameter*& held) const {
  const auto decoded = DataCode::Decode(code);
  if (!decoded) return EcuStatus::BadRequest;
  const bool wantsBlock = form == Form::WholeVector || form == Form::MatrixRow;
  // Block codes are accepted only for whole-vector and matrix-row forms, and plain codes only for
  // the others.
  if (decoded->block != wantsBlock) return EcuStatus::BadRequest;
  held = store_.Find(decoded->parameter);
  // Parameters listed as not held answer NotHeld even when the store has them.
  if (held == nullptr || notHeld_.count(decoded->parameter) != 0) return EcuStatus::NotHeld;

  const Shape shape = held->entry->shape;
  bool fits = false;
  switch (form) {
    case Form::Scalar:
      fits = shape == Shape::Scalar;
      break;
    case Form::Element:
      fits = shape == Shape::Vector;
      break;
    case Form::Cell:
      fits = shape == Shape::Matrix;
      break;
    case Form::WholeVector:
      // Block forms must name exactly the parameter's column count, e.g. 12 for a 12-element
      // vector.
      fits = shape == Shape::Vector && decoded->count == held->columns;
      break;
    case Form::MatrixRow:
      fits = shape == Shape::Matrix && decoded->count == held->columns;
      break;
  }
  if (!fits) return EcuStatus::BadRequest;
  // Refusal is judged only after the form fits.
  if (writing && (refuseAllWrites_ || refusedWrites_.count(decoded->parameter) != 0 ||
                  held->entry->access == Access::ReadOnly)) {
    return EcuStatus::Refused;
  }
  return EcuStatus::Ok;
}

EcuStatus ParameterAccess::Read(std::uint32_t code, std::vector<std::int32_t>& out) const {
  const HeldParameter* held = nullptr;
  const auto decoded = DataCode::Decode(code);
  // A plain code reads a scalar and a block code a whole vector, so a matrix reached through Read
  // answers BadRequest.
  const Form form = decoded && decoded->block ? Form::WholeVector : Form::Scalar;
  if (const EcuStatus status = Resolve(code, form, false, held); status != EcuStatus::Ok) {
    return status;
  }
  // Whole vectors live in row 0.
  return ReadRow(*held, 0, out);
}

EcuStatus ParameterAccess::ReadElement(std::uint32_t code, int index,
                                       std::vector<std::int32_t>& out) const {
  const HeldParameter* held = nullptr;
  const auto decoded = DataCode::Decode(code);
  // With a block code, `index` picks a matrix row; with a plain code, it picks one vector element.
  if (decoded && decoded->block) {
    if (const EcuStatus status = Resolve(code, Form::MatrixRow, false, held);
        status != EcuStatus::Ok) {
      return status;
    }
    return ReadRow(*held, index, out);
  }
  if (const EcuStatus status = Resolve(code, Form::Element, false, held); status != EcuStatus::Ok) {
    return status;
  }
  const auto value = store_.Get(held->entry->id, 0, index);
  // An index outside the vector leaves the store without a value, which answers BadRequest.
  if (!value) return EcuStatus::BadRequest;
  out.assign(1, *value);
  return EcuStatus::Ok;
}

EcuStatus ParameterAccess::Write(std::uint32_t code, std::int32_t value) {
  const HeldParameter* held = nullptr;
  if (const EcuStatus status = Resolve(code, Form::Scalar, true, held); status != EcuStatus::Ok) {
    return status;
  }
  // A failed store write answers BadRequest.
  return store_.Set(held->entry->id, 0, 0, value) ? EcuStatus::Ok : EcuStatus::BadRequest;
}

EcuStatus ParameterAccess::WriteElement(std::uint32_t code, int index, std::int32_t value) {
  const HeldParameter* held = nullptr;
  if (const EcuStatus status = Resolve(code, Form::Element, true, held); status != EcuStatus::Ok) {
    return status;
  }
  return store_.Set(held->entry->id, 0, index, value) ? EcuStatus::Ok : EcuStatus::BadRequest;
}

EcuStatus ParameterAccess::WriteCell(std::uint32_t code, int row, int column, std::int32_t value) {
  const HeldParameter* held = nullptr;
  if (const EcuStatus status = Resolve(code, Form::Cell, true, held); status != EcuStatus::Ok) {
    return status;
  }
  return store_.Set(held->entry->id, row, column, value) ? EcuStatus::Ok : EcuStatus::BadRequest;
}

EcuStatus ParameterAccess::WriteRow(std::uint32_t code, int row,
                                    const std::vector<std::int32_t>& values) {
  const HeldParameter* held = nullptr;
  if (const EcuStatus status = Resolve(code, Form::MatrixRow, true, held);
      status != EcuStatus::Ok) {
    return status;
  }
  return StoreRow(*held, row, values);
}

EcuStatus ParameterAccess::WriteBlock(std::uint32_t code, const std::vector<std::int32_t>& values) {
  const HeldParameter* held = nullptr;
  if (const EcuStatus status = Resolve(code, Form::WholeVector, true, held);
      status != EcuStatus::Ok) {
    return status;
  }
  return StoreRow(*held, 0, values);
}

EcuStatus ParameterAccess::ReadRow(const HeldParameter& held, int row,
                                   std::vector<std::int32_t>& out) const {
  std::vector<std::int32_t> values;
  for (int c = 0; c < held.columns; ++c) {
    const auto value = store_.Get(held.entry->id, row, c);
    // Stops at the first missing value, e.g. a row index past the matrix, leaving `out` untouched.
    if (!value) return EcuStatus::BadRequest;
    values.push_back(*value);
  }
  out = std::move(values);
  return EcuStatus::Ok;
}

EcuStatus ParameterAccess::StoreRow(const HeldParameter& held, int row,
                                    const std::vector<std::int32_t>& values) {
  // The row is checked before the first element is stored, so a bad row changes nothing.
  if (static_cast<int>(values.size()) != held.columns || !store_.Get(held.entry->id, row, 0)) {
    return EcuStatus::BadRequest;
  }
  for (int c = 0; c < held.columns; ++c) {
    store_.Set(held.entry->id, row, c, values[static_cast<std::size_t>(c)]);
  }
  return EcuStatus::Ok;
}
