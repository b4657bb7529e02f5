#pragma once

// The communication library libRAD2005.so ("RAD2005.dll" of the design) exports, besides the
// three exports of every communication library (_CreateClassInstance, _DestroyClassInstance,
// _GetDLLVersion; see src/contracts/QorEcuLink.h), one more:
//
//   bool _SetNotifyCallback(CommNotifyFn callback, void* context);
//
// It registers the one function through which the library tells the program about the link, for
// every link object of the library; a null callback unregisters it (notices are then dropped and
// questions answered No). The library calls it on the thread that called the link operation,
// from inside that operation, never later; the callback must not destroy the link object.
// docs/link-protocol.md lists when each notice comes.

#include <cstdint>

extern "C" {

enum CommNoticeKind {
  // Post the window message to every open window (message 33168, lParam 0 link closed,
  // 1 link opened, 3 connect again; wParam 0).
  kCommNoticePost = 0,
  // Send the window message to the active window and return when it was handled
  // (message 33169, wParam = percentage 0 ... 100 of a programming run, lParam 0).
  kCommNoticeSend = 1,
  // Show `text` in a message box with the error icon and `caption` as its title.
  kCommNoticeMessage = 2,
  // Ask `text` in a Yes/No box with the question icon; the callback returns 1 for Yes.
  kCommNoticeQuestion = 3,
};

struct CommNotice {
  int kind;              // CommNoticeKind
  int message;           // Post, Send: the window message number
  std::intptr_t wParam;  // Post, Send
  std::intptr_t lParam;  // Post, Send
  int textIndex;         // Message, Question: 0 ... 5, the index given to SetMessageText
  const char* text;      // Message, Question: UTF-8, the whole text to show
  const char* caption;   // Message, Question: UTF-8, the name given to SetAppName
};

// Returns 1 when a question is answered Yes; the value is ignored for the other kinds.
typedef int (*CommNotifyFn)(void* context, const CommNotice* notice);
typedef bool (*SetNotifyCallbackFn)(CommNotifyFn callback, void* context);

}  // extern "C"

inline constexpr const char* kExportSetNotifyCallback = "_SetNotifyCallback";

// The two window messages the library uses.
inline constexpr int kCommMessageNotify = 33168;
inline constexpr int kCommMessageProgress = 33169;

// Results of ProgramFromMemory and ProgramFromFile besides 0 (success): see docs/link-protocol.md.
inline constexpr int kProgramLowSupply = 1;  // the unit reports a low supply voltage
inline constexpr int kProgramNotConnected = -1;
inline constexpr int kProgramLinkLost = -2;
inline constexpr int kProgramBadImage = -3;         // the buffer holds no readable image
inline constexpr int kProgramNotStarted = -4;       // the unit would not enter programming
inline constexpr int kProgramTransferRefused = -5;  // the unit refused a part of the image
inline constexpr int kProgramUnitCodeBase = -1000;  // -1000 - code: the unit refused the image
