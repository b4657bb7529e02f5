#pragma once

// What a configuration transfer does (the mode mask, several bits may be combined) and which
// parameters take part (the group mask).
namespace transfer {

// Within each parameter the directions run in the order read file, read unit, write file,
// write unit.
inline constexpr int TxReadFile = 0x01;  // defaults, then the keys of the file or plain resource
inline constexpr int TxReadEcu = 0x02;
inline constexpr int TxWriteFile = 0x04;
inline constexpr int TxWriteEcu = 0x08;            // then the programming date is stamped
inline constexpr int TxCheckInjector = 0x10;       // refuse when the unit's injector type differs
inline constexpr int TxClearVirgin = 0x20;         // clear the unit's not-configured bit at the end
inline constexpr int TxReadSecureResource = 0x40;  // as TxReadFile, from an encrypted resource

// Either way of reading keys.
inline constexpr int TxReadKeys = TxReadFile | TxReadSecureResource;

inline constexpr int GroupBase = 0x1;
inline constexpr int GroupFuel = 0x2;
inline constexpr int GroupKMap = 0x4;
inline constexpr int GroupAll = 0x7FFFFFFF;

}  // namespace transfer
