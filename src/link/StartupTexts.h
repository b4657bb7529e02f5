#pragma once

// Start-up failure texts, shown as they stand (they predate the language library, so they are
// not numbered texts).
inline constexpr const char* kTextPlatformError = "This program required Windows 95/98/NT/2000/XP";
inline constexpr const char* kCaptionPlatformError = "OS error";
inline constexpr const char* kTextFilesMissing =
    "It is not possible to start the program,\n      very important files missing.\n"
    "Reinstall the program and tray again.";
inline constexpr const char* kTextConfigFilesMissing =
    "It is not possible to start the program,\n  very important config files missing.\n"
    "Reinstall the program and try again.";
inline constexpr const char* kTextSettingsMissing =
    "It is not possible to start the program,\n  very important settings missing.\n"
    "Reinstall the program and tray again.";
inline constexpr const char* kTextCommunicationMissing =
    "It is not possible to start the program,\nvery important communication files missing.\n"
    "Reinstall the program and tray again.";
// %1 the folder, %2 why it cannot be used, %3 the settings file.
inline constexpr const char* kTextInstallationFolderUnusable =
    "It is not possible to start the program:\nthe installation folder %1 cannot be used (%2).\n"
    "Mend the folder, or set MainPath in %3 to a folder of yours.";
