#pragma once

#include "foundation/core/ProcessUserMessage.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a Qt application for the life of the run,
// a scratch folder for the files a reader wants, a message sink, and the
// way a broken property ends the run.

// The input as bytes.
QByteArray FuzzInput(const uint8_t* data, size_t size);

// A fresh temporary folder per input.
class TFuzzFolder
{
public:
    TFuzzFolder();
    QString File(const QString& name) const;
    // Writes bytes to a file of the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

private:
    QTemporaryDir FDir;
};

// Takes every message and forgets it.
class TIgnoredMessages : public TProcessUserMessage
{
public:
    void processUserMessage(const QString&, const QString&, const QString&) override { }
};

// Ends the run with what went wrong, so that the fuzzer keeps the input.
[[noreturn]] void FuzzPropertyBroken(const char* what);
