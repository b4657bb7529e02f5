#pragma once

// Language text numbers the main window shows in more than one place.
namespace main_texts {

inline constexpr int kConfig = 34;        // "Config", before the configuration title
inline constexpr int kFirmware = 35;      // "Versione firmware"
inline constexpr int kConnected = 36;     // "Centralina connessa"
inline constexpr int kNotConnected = 37;  // "Centralina non connessa"
inline constexpr int kLpg = 317;
inline constexpr int kNaturalGas = 318;

}  // namespace main_texts
