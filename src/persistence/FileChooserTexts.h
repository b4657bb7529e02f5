#pragma once

// The few texts the configuration file chooser shows that have no number in the text table (its
// numbered texts are in l10n/TextIds.h).
namespace chooser_text {

inline constexpr const char* kScanCaption = "Configurazioni veicolo";
inline constexpr const char* kScanMessage = "Scansione file in corso...";
inline constexpr const char* kSerialCaption = "Serial number";
inline constexpr const char* kSerialPrompt =
    "Inserire il SERIAL NUMBER per la centralina\n(massimo 20 caratteri)";

}  // namespace chooser_text
