#pragma once

#include <cstdint>

// The link object of the communication library: every exchange with the control unit is a call
// of this object. The virtual operations are declared in the order of the library's table of
// operations (slot 0 first); slots the program never calls are placeholders that keep the
// positions. The library creates the object with _CreateClassInstance and destroys it with
// _DestroyClassInstance, never through a C++ delete: there is deliberately no virtual
// destructor, which would take slots of its own.
//
// Buffers: every operation that fills or reads memory of the caller also receives its size in
// bytes; the library never reads or writes past it. bool results: true = accepted.

// Filled by _GetDLLVersion.
struct FILE_VERSION_DATA {
  std::uint16_t Major;
  std::uint16_t Minor;
  std::uint16_t Release;
  std::uint16_t Build;
};

// The record Connect fills: a 32-bit and a 16-bit word laid out like the identity bytes
// (byte 0 customer code, 1 model, 2 firmware minor, 3 firmware major, 4 sub-model, 5 spare).
struct EcuConnectRecord {
  std::uint8_t Bytes[6];
};

class QorEcuLink {
 public:
  virtual void Slot00() {}
  virtual int GetPort() = 0;           // 1
  virtual void SetPort(int port) = 0;  // 2
  virtual void Slot03() {}
  virtual void SetLinkParamA(int value) = 0;  // 4
  virtual void Slot05() {}
  virtual void Slot06() {}
  virtual void Slot07() {}
  virtual void Slot08() {}
  virtual void Slot09() {}
  virtual void SetLinkParamB(int value) = 0;  // 10
  virtual void Slot11() {}
  virtual void Slot12() {}
  virtual void ClosePort() = 0;  // 13
  virtual void Slot14() {}
  virtual void SetAppName(const char* utf8Name) = 0;  // 15
  virtual void Slot16() {}
  virtual int IsConnected() = 0;  // 17
  virtual int IsLinkUp() = 0;     // 18
  virtual void Disconnect() = 0;  // 19
  // 0, or only the bit value 4 (the unit does not hold that parameter): no error.
  virtual int GetLastStatus() = 0;  // 20
  virtual void Slot21() {}
  virtual void Slot22() {}
  virtual void EndProgramming() = 0;                                 // 23
  virtual void BeginProgramming() = 0;                               // 24
  virtual void BeginAutoReconnect() = 0;                             // 25
  virtual void EndAutoReconnect() = 0;                               // 26
  virtual void SetMessageText(const char* utf8Text, int index) = 0;  // 27, index 0 ... 5
  virtual void Slot28() {}
  // Scalar: 4 bytes; vector or block code: N elements of 4 bytes.
  virtual bool Read(int code, void* destination, int destinationBytes) = 0;  // 29
  // One element, or one matrix row for a row code.
  virtual bool ReadElement(int code, void* destination, int index, int destinationBytes) = 0;  // 30
  // Live block: *length holds the capacity on entry and the bytes delivered on return.
  virtual bool ReadBlock(int code, void* destination, int* length) = 0;               // 31
  virtual bool WriteBlock(int code, const void* source, int sourceBytes) = 0;         // 32
  virtual bool Write(int code, int value) = 0;                                        // 33
  virtual bool WriteElement(int code, int index, int value) = 0;                      // 34
  virtual bool WriteCell(int code, int row, int column, int value) = 0;               // 35
  virtual bool WriteRow(int code, const void* source, int row, int sourceBytes) = 0;  // 36
  // *count holds the bytes to send on entry; the reply overwrites the buffer and *count.
  virtual bool Command(int command, std::uint8_t* buffer, int* count, int bufferSize) = 0;  // 37
  virtual bool ReadIdentity(void* destination, int destinationBytes) = 0;                   // 38
  virtual void Slot39() {}
  virtual void Slot40() {}
  virtual int ProgramFromFile(const char* utf8Path, int a, int b, int c) = 0;  // 41
  virtual void Slot42() {}
  // 0 = success.
  virtual int ProgramFromMemory(const std::uint8_t* image, int imageBytes, int a, int b,
                                int c) = 0;  // 43
  virtual void Slot44() {}
  virtual void Slot45() {}
  virtual bool Connect(EcuConnectRecord* out) = 0;  // 46
  virtual void Slot47() {}
  virtual void Slot48() {}
  virtual void Slot49() {}
  virtual void SetLinkParamC(int a, int b) = 0;  // 50
  virtual void Slot51() {}
  virtual void Slot52() {}
  virtual bool IsApplicationValid() = 0;  // 53
  virtual void Slot54() {}
  virtual void Slot55() {}
  virtual void Slot56() {}
  virtual void Slot57() {}
  virtual void Slot58() {}
  virtual void Slot59() {}
  virtual void Slot60() {}
  virtual void Slot61() {}
  virtual void Slot62() {}
  virtual void Slot63() {}
  virtual void Slot64() {}
  virtual void Slot65() {}
  virtual void Slot66() {}
  virtual void Slot67() {}
  virtual void Slot68() {}
  virtual void Slot69() {}
  virtual std::uint8_t ReadByte(int code, int index) = 0;  // 70

 protected:
  ~QorEcuLink() = default;
};

// The library's exports, plain C calling convention.
extern "C" {
using CreateClassInstanceFn = QorEcuLink* (*)();
using DestroyClassInstanceFn = void (*)(QorEcuLink*);
using GetDLLVersionFn = bool (*)(FILE_VERSION_DATA*);
}

inline constexpr const char* kExportCreateClassInstance = "_CreateClassInstance";
inline constexpr const char* kExportDestroyClassInstance = "_DestroyClassInstance";
inline constexpr const char* kExportGetDLLVersion = "_GetDLLVersion";
