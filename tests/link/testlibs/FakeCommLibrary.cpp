// A communication library for loader tests. Built three times: a sound one, one reporting major
// version 4 (FAKE_MAJOR) and one without _DestroyClassInstance (FAKE_OMIT_DESTROY). The link
// object writes the names of the calls that matter into a log the test hands over.

#include <string>
#include <vector>

#include "contracts/QorEcuLink.h"

namespace {

// Shared by every FakeLink and null until the test calls _FakeSetLog; Log drops entries while it
// is null.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& what) {
  if (g_log != nullptr) g_log->push_back(what);
}

// Only the port, connection and lifetime calls keep state or log. Every read and write fails with
// false, and both programming calls return 1.
class FakeLink final : public QorEcuLink {
 public:
  int GetPort() override { return port_; }
  void SetPort(int port) override {
    Log("SetPort " + std::to_string(port));
    port_ = port;
  }
  void SetLinkParamA(int a) override { Log("SetLinkParamA " + std::to_string(a)); }
  void SetLinkParamB(int b) override { Log("SetLinkParamB " + std::to_string(b)); }
  void ClosePort() override { Log("ClosePort"); }
  void SetAppName(const char*) override {}
  // Both report connected_, which Connect sets and Disconnect clears.
  int IsConnected() override { return connected_ ? 1 : 0; }
  int IsLinkUp() override { return connected_ ? 1 : 0; }
  void Disconnect() override {
    Log("Disconnect");
    connected_ = false;
  }
  int GetLastStatus() override { return 0; }
  void EndProgramming() override {}
  void BeginProgramming() override {}
  void BeginAutoReconnect() override {}
  void EndAutoReconnect() override {}
  void SetMessageText(const char*, int) override {}
  bool Read(int, void*, int) override { return false; }
  bool ReadElement(int, void*, int, int) override { return false; }
  bool ReadBlock(int, void*, int*) override { return false; }
  bool WriteBlock(int, const void*, int) override { return false; }
  bool Write(int, int) override { return false; }
  bool WriteElement(int, int, int) override { return false; }
  bool WriteCell(int, int, int, int) override { return false; }
  bool WriteRow(int, const void*, int, int) override { return false; }
  bool Command(int, std::uint8_t*, int*, int) override { return false; }
  bool ReadIdentity(void*, int) override { return false; }
  int ProgramFromFile(const char*, int, int, int) override { return 1; }
  int ProgramFromMemory(const std::uint8_t*, int, int, int, int) override { return 1; }
  // Ignores its record and succeeds on every call.
  bool Connect(EcuConnectRecord*) override {
    Log("Connect");
    connected_ = true;
    return true;
  }
  void SetLinkParamC(int a, int b) override {
    Log("SetLinkParamC " + std::to_string(a) + " " + std::to_string(b));
  }
  bool IsApplicationValid() override { return true; }
  std::uint8_t ReadByte(int, int) override { return 0; }

  // Logs Destroyed so a test can tell whether the loader released the instance.
  ~FakeLink() { Log("Destroyed"); }

 private:
  int port_ = 0;
  bool connected_ = false;
};

}  // namespace

extern "C" {

// Exported with C linkage so the test can resolve it by name and hand over its log.
__attribute__((visibility("default"))) void _FakeSetLog(std::vector<std::string>* log) {
  g_log = log;
}

// Logs Create on each call and returns a new instance owned by the caller until it is passed to
// _DestroyClassInstance.
__attribute__((visibility("default"))) QorEcuLink* _CreateClassInstance() {
  Log("Create");
  return new FakeLink;
}

#ifndef FAKE_OMIT_DESTROY
// Casts back to FakeLink before deleting; the pointer must come from _CreateClassInstance.
__attribute__((visibility("default"))) void _DestroyClassInstance(QorEcuLink* link) {
  delete static_cast<FakeLink*>(link);
}
#endif

// Null yields false. Otherwise it writes FAKE_MAJOR as the major field, followed by 3, 0 and 7.
__attribute__((visibility("default"))) bool _GetDLLVersion(FILE_VERSION_DATA* version) {
  if (version == nullptr) return false;
  *version = {FAKE_MAJOR, 3, 0, 7};
  return true;
}

}  // extern "C"
