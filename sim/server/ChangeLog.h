#pragma once

#include <string>

#include "Messages.h"

// One line for a request that may change what the unit holds or does (a write, a command other
// than a query, a programming step) with the status it got; empty for a request that only reads.
// Tests read these lines to see what the tool asked of the unit:
//   write P = V -> S         write P[i] = V -> S         write P[r,c] = V -> S
//   write P[r,*] (N values) -> S       write P[*] (N values) -> S
//   command N -> S           program begin|commit|end -> S
// P is the parameter number, S the wire status (0 done).
std::string DescribeChange(const wire::Request& request, wire::Status status);
