#pragma once

class Clock;
class Dialogs;
class MailClient;
class Personalisation;
class TStreamDati;
class TTranslator;
class WindowMessenger;

// What every working window works with besides its controls; everything outlives the window.
// Boxes go through `dialogs`, waits through `clock`, window messages through `messenger`,
// e-mail through `mail`; texts come from the data store's translator.
struct WindowServices {
  TStreamDati& data;
  const Personalisation& personalisation;
  Dialogs& dialogs;
  Clock& clock;
  WindowMessenger& messenger;
  MailClient& mail;

  TTranslator& Translator() const;
};
