#pragma once

// The exports of the personalisation library libResources.so, all with C linkage. Texts are
// zero-terminated UTF-8 owned by the library and valid until it is unloaded.
//
//   void        _InitPers()                       reads Resources.conf beside the library; call
//   first const char* _GetAppName()                     "" when the personalisation data is missing
//   or damaged const char* _GetRegKey() void        _GetPersCode(char buf[12], int mask)  feature
//   token of mask 1, 2, 4 ... 8192 ("" else) uint8_t     _GetPersData(const char* token) non-zero:
//   the personalisation has that feature;
//                                                 the token may be several feature tokens joined
//   int         _GetCliCode(const char* unused)   customer code
//   int         _GetPersProg(int unused)          personalisation programme number
//   int         _GetDefInjType(int prog, int i)   injector code at position i of the list, 255 past
//   it int8_t      _GetDefRowKMap()                  default index of the last k-map row int8_t
//   _GetDefColKMap()                  default number of k-map columns const char*
//   _GetConfExt(uint8_t model)        configuration file extension, no dot const char*
//   _GetProgExt(int model)            firmware file extension, no dot const char* _GetPass() pass
//   phrase of configuration files const uint8_t* _GetLoginData()                kLoginDataSize
//   bytes handed to the updater const char* _GetQorPass(), int _GetPassIndex(), int
//   _GetPersIndex(), const char* _GetStringCliCode(), int _GetMaxPers(), const char*
//   _GetConfExtIndex(int)
//                                                 exported for completeness; the tool never calls
//                                                 them
//   int         _GetResourceBytes(int kind, int number, const uint8_t** bytes)
//                                                 picture bytes (PNG) and their size, 0 when absent

#include <cstdint>

inline constexpr int kPersCodeBufferSize = 12;
inline constexpr int kLoginDataSize = 80;
inline constexpr int kInjectorListEnd = 255;

// Kinds and numbers of _GetResourceBytes.
inline constexpr int kResourceKindIcon = 1;
inline constexpr int kResourceKindBitmap = 2;
inline constexpr int kIconApplication = 1;
inline constexpr int kBitmapAbout = 2;
inline constexpr int kBitmapSplash = 3;

extern "C" {
using InitPersFn = void (*)();
using GetTextFn = const char* (*)();
using GetPersCodeFn = void (*)(char*, int);
using GetPersDataFn = std::uint8_t (*)(const char*);
using GetCliCodeFn = int (*)(const char*);
using GetPersProgFn = int (*)(int);
using GetDefInjTypeFn = int (*)(int, int);
using GetKMapDefaultFn = std::int8_t (*)();
using GetConfExtFn = const char* (*)(std::uint8_t);
using GetProgExtFn = const char* (*)(int);
using GetLoginDataFn = const std::uint8_t* (*)();
using GetResourceBytesFn = int (*)(int, int, const std::uint8_t**);
}
