#pragma once

#include <QRgb>

// Colours of the live display's gauges.
namespace live_colour {
inline constexpr QRgb kIdle = 0xE0E0E0;    // a fuel lamp that is off; the dial's face
inline constexpr QRgb kNeedle = 0x000080;  // navy
inline constexpr QRgb kGas = 0xFFFF00;
inline constexpr QRgb kPetrol = 0xFF0000;
inline constexpr QRgb kReducerColumn = 0xFF0000;
inline constexpr QRgb kGasColumn = 0x0000FF;
inline constexpr QRgb kLambdaGood = 0x008000;
inline constexpr QRgb kLambdaBad = 0xFF0000;
// Values that are not current: the gauges fade toward this grey, readings and needle take the
// darker one, the notice the red.
inline constexpr QRgb kStanding = 0xC0C0C0;
inline constexpr QRgb kStandingText = 0x909090;
inline constexpr QRgb kNotCurrentNotice = 0xB00000;
}  // namespace live_colour
