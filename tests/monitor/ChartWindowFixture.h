#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "l10n/Translator.h"
#include "support/ScriptedDialogs.h"

// Acquisition files in a folder of their own, the built-in texts and scripted boxes for the
// chart window.
class ChartWindowFixture : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  TTranslator translator_;
  ScriptedDialogs dialogs_;
};
