#pragma once

#include <stdexcept>
#include <string>

// A registry value that cannot be read as the type asked for (an integer stored as text, text
// stored as an integer, or a value the settings file holds in a form of its own). Raised out of
// the settings' LoadData to its caller.
class RegistryReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
