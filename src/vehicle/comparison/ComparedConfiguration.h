#pragma once

#include <QString>
#include <memory>

class Clock;
class Dialogs;
class Personalisation;
class QorEcuLink;
class TStreamDati;
class WindowMessenger;

// One side of a comparison of configurations: a data store of its own, filled by the
// configuration transfer from a file or from the unit, as a load would fill the tool's store.
// Nothing is written anywhere: the file is only read, and the unit is read through a link that
// lets no write and no command that changes it through.
class ComparedConfiguration {
 public:
  // Boxes (the transfer's own failure messages) go through `dialogs`, in the language of
  // `tool`, the tool's own store, whose texts the side borrows.
  ComparedConfiguration(const Personalisation& personalisation, Dialogs& dialogs, Clock& clock,
                        WindowMessenger& messenger, TStreamDati& tool);
  ~ComparedConfiguration();
  ComparedConfiguration(const ComparedConfiguration&) = delete;
  ComparedConfiguration& operator=(const ComparedConfiguration&) = delete;

  // False, after the transfer's message, when the file is missing, damaged or not a
  // configuration file.
  bool LoadFile(const QString& path);
  // Reads the whole configuration of the unit behind `unit`; `notify` sends the progress to the
  // active window. False after the transfer's message.
  bool LoadUnit(QorEcuLink& unit, bool notify);

  const TStreamDati& Data() const { return *data_; }

 private:
  std::unique_ptr<TStreamDati> data_;
};
