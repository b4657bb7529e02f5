#pragma once

// Bits of QorEcuLink::GetLastStatus (): what went wrong with the last exchange. The tool and the
// communication library share this one table. 0, or kLinkStatusNotHeld alone, means no error: a
// unit that does not hold a parameter still answered soundly.
inline constexpr int kLinkStatusRefused = 0x01;  // the unit refused the operation
inline constexpr int kLinkStatusBadRequest =
    0x02;  // the unit or the library rejected the code or index
inline constexpr int kLinkStatusNotHeld = 0x04;     // the unit does not hold that parameter
inline constexpr int kLinkStatusNotReady = 0x08;    // the unit is starting up or programming
inline constexpr int kLinkStatusNoLink = 0x10;      // not connected, or no sound reply in time
inline constexpr int kLinkStatusBufferSize = 0x20;  // the data does not fit the caller's buffer
inline constexpr int kLinkStatusBadReply = 0x40;    // a sound frame whose payload made no sense
