#pragma once

#include <QChar>

// The characters the entry controls act on, as a typed key carries them.
namespace vehicle {

inline constexpr QChar kEnterKey = u'\r';
inline constexpr QChar kBackspaceKey = u'\b';

}  // namespace vehicle
