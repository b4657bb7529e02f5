#pragma once

#include <QString>
#include <array>

// The library's own six messages (the program passes its texts 506 ... 511 as indices 0 ... 5)
// and the name it shows them under.
class LibraryMessages {
 public:
  enum Index {
    kSetupFailed = 0,  // the device could not be opened or set up
    kBadReplies = 1,   // link closed: the unit answers, but not correctly (an error number follows)
    kReconnectQuestion = 2,  // asked after the library closed the link
    kNotConnected = 3,       // an operation that needs the link, without one
    kTooManyErrors = 4,      // link closed: the unit stopped answering
    kReconnectFailed = 5,    // link closed: automatic reconnection did not succeed
  };
  static constexpr int kCount = 6;

  LibraryMessages();
  // Ignores indices outside 0 ... 5.
  void SetText(int index, const QString& text);
  QString Text(int index) const;
  void SetAppName(const QString& name) { appName_ = name; }
  const QString& AppName() const { return appName_; }

 private:
  std::array<QString, kCount> texts_;
  QString appName_;
};
