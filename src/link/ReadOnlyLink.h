#pragma once

#include "contracts/QorEcuLink.h"

// A link object that reads through another and never changes the unit or the link: for a copy
// of the unit's configuration that must leave the unit exactly as it was. Writes are swallowed
// and reported accepted, so that the corrections a read makes to its own copy stay in that copy;
// the connection itself (connect, disconnect, reconnect, programming, port) is left to its
// owner. Of the commands only the map-size question passes.
class ReadOnlyLink final : public QorEcuLink {
 public:
  explicit ReadOnlyLink(QorEcuLink& unit) : unit_(unit) {}

  int GetPort() override { return unit_.GetPort(); }
  void SetPort(int) override {}
  void SetLinkParamA(int) override {}
  void SetLinkParamB(int) override {}
  void ClosePort() override {}
  void SetAppName(const char*) override {}
  int IsConnected() override { return unit_.IsConnected(); }
  int IsLinkUp() override { return unit_.IsLinkUp(); }
  void Disconnect() override {}
  int GetLastStatus() override { return unit_.GetLastStatus(); }
  void EndProgramming() override {}
  void BeginProgramming() override {}
  void BeginAutoReconnect() override {}
  void EndAutoReconnect() override {}
  void SetMessageText(const char*, int) override {}
  bool Read(int code, void* destination, int destinationBytes) override {
    return unit_.Read(code, destination, destinationBytes);
  }
  bool ReadElement(int code, void* destination, int index, int destinationBytes) override {
    return unit_.ReadElement(code, destination, index, destinationBytes);
  }
  bool ReadBlock(int code, void* destination, int* length) override {
    return unit_.ReadBlock(code, destination, length);
  }
  bool WriteBlock(int, const void*, int) override { return true; }
  bool Write(int, int) override { return true; }
  bool WriteElement(int, int, int) override { return true; }
  bool WriteCell(int, int, int, int) override { return true; }
  bool WriteRow(int, const void*, int, int) override { return true; }
  bool Command(int command, std::uint8_t* buffer, int* count, int bufferSize) override;
  bool ReadIdentity(void* destination, int destinationBytes) override {
    return unit_.ReadIdentity(destination, destinationBytes);
  }
  int ProgramFromFile(const char*, int, int, int) override { return kRefused; }
  int ProgramFromMemory(const std::uint8_t*, int, int, int, int) override { return kRefused; }
  bool Connect(EcuConnectRecord*) override { return false; }
  void SetLinkParamC(int, int) override {}
  bool IsApplicationValid() override { return unit_.IsApplicationValid(); }
  std::uint8_t ReadByte(int code, int index) override { return unit_.ReadByte(code, index); }

 private:
  static constexpr int kRefused = -1;
  QorEcuLink& unit_;
};
