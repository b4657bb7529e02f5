/*
 * Holds the library's six user texts, each one a built-in default until the program replaces it by
 * index. Indices outside the range are ignored when set and read back as an empty QString.
 */
#include "LibraryMessages.h"

namespace {

// The program's built-in texts 506 ... 511, used until it passes its own.
constexpr const char* kDefaultTexts[LibraryMessages::kCount] = {
    "Impossibile settare correttamente la comunicazione. Possibili problemi di comunicazione",
    "La centralina è disconnessa perchè non risponde correttamente, errore",
    "Provare a riconnettersi?",
    "Operazione fallita, centralina non connessa.",
    "La centralina è stata sconnessa per troppi errori di comunicazione.",
    ("La centralina è disconnessa e non è stato possibile ripristinare automaticamente la "
     "connessione."),
};

}  // namespace

LibraryMessages::LibraryMessages() {
  // fromUtf8 keeps the accented characters of the defaults intact.
  for (int i = 0; i < kCount; ++i)
    texts_[static_cast<std::size_t>(i)] = QString::fromUtf8(kDefaultTexts[i]);
}

void LibraryMessages::SetText(int index, const QString& text) {
  if (index >= 0 && index < kCount) texts_[static_cast<std::size_t>(index)] = text;
}

QString LibraryMessages::Text(int index) const {
  return index >= 0 && index < kCount ? texts_[static_cast<std::size_t>(index)] : QString();
}
