/*
 * Gives a window the translator held by the data store.
 */
#include "windowkit/WindowServices.h"

#include "link/Iodata.h"

TTranslator& WindowServices::Translator() const {
  return data.Translator;
}
