#pragma once

// Numbers of the configuration file chooser's texts in the program's text table, and the few
// texts it shows that have no number.
namespace chooser_text {

inline constexpr int kCaptionSave = 282;
inline constexpr int kCaptionOpen = 283;
inline constexpr int kLabelSave = 289;
inline constexpr int kLabelOpen = 290;
inline constexpr int kColumnFiles = 284;
inline constexpr int kColumnDate = 285;
inline constexpr int kButtonOk = 88;
inline constexpr int kButtonCancel = 89;
inline constexpr int kButtonSend = 618;
inline constexpr int kLabelEcuType = 537;
inline constexpr int kFileProblem = 291;
inline constexpr int kOverwrite = 292;
inline constexpr int kSaveChanges = 293;
inline constexpr int kLoadCaption = 49;
inline constexpr int kLoadMessage = 52;
inline constexpr int kWriteUnitCaption = 50;
inline constexpr int kWriteUnitMessage = 53;
inline constexpr int kSaveCaption = 51;
inline constexpr int kSaveMessage = 54;
inline constexpr int kCompleted = 59;

inline constexpr const char* kScanCaption = "Configurazioni veicolo";
inline constexpr const char* kScanMessage = "Scansione file in corso...";
inline constexpr const char* kSerialCaption = "Serial number";
inline constexpr const char* kSerialPrompt =
    "Inserire il SERIAL NUMBER per la centralina\n(massimo 20 caratteri)";

}  // namespace chooser_text
