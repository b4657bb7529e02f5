/*
 * Turns a parsed wire request and the status it got into one log line naming the parameter, the
 * position and the value or the number of values, for writes, non-query commands and programming
 * steps. Reads, the two query commands, image chunks and any other operation give an empty string,
 * which the caller takes to mean there is nothing to log.
 */
#include "ChangeLog.h"

#include "unit/DataCode.h"
#include "unit/VirtualEcu.h"

namespace {

// A code that does not decode still gets a line, showing -1 as its parameter.
int ParameterOf(std::uint32_t code) {
  const std::optional<DataCode> decoded = DataCode::Decode(code);
  return decoded ? decoded->parameter : -1;
}

// These two commands only ask the unit something, so they are left out of the log.
bool IsQuery(int command) {
  return command == VirtualEcu::kCommandKMapSize ||
         command == VirtualEcu::kCommandCalibrationStatus;
}

}  // namespace

std::string DescribeChange(const wire::Request& r, wire::Status status) {
  const std::string parameter = std::to_string(ParameterOf(r.code));
  std::string what;
  switch (r.operation) {
    case wire::Operation::Write:
      what = "write " + parameter + " = " + std::to_string(r.value);
      break;
    case wire::Operation::WriteElement:
      what =
          "write " + parameter + "[" + std::to_string(r.index) + "] = " + std::to_string(r.value);
      break;
    case wire::Operation::WriteCell:
      what = "write " + parameter + "[" + std::to_string(r.index) + "," + std::to_string(r.column) +
             "] = " + std::to_string(r.value);
      break;
    case wire::Operation::WriteRow:
      what = "write " + parameter + "[" + std::to_string(r.index) + ",*] (" +
             std::to_string(r.values.size()) + " values)";
      break;
    case wire::Operation::WriteBlock:
      what = "write " + parameter + "[*] (" + std::to_string(r.values.size()) + " values)";
      break;
    case wire::Operation::Command:
      if (IsQuery(r.command)) return {};
      what = "command " + std::to_string(r.command);
      break;
    case wire::Operation::ProgramBegin:
      what = "program begin";
      break;
    case wire::Operation::ProgramData:  // the chunks of an image: begin and commit say enough
      return {};
    case wire::Operation::ProgramCommit:
      what = "program commit";
      break;
    case wire::Operation::ProgramEnd:
      what = "program end";
      break;
    default:
      return {};
  }
  // The status is printed as its number. For example, writing 5 to parameter 12 with status 0
  // gives "write 12 = 5 -> 0".
  return what + " -> " + std::to_string(static_cast<int>(status));
}
