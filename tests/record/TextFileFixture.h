#pragma once

#include "foundation/core/TextFile.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QFile>

#include <memory>

// Record-file lines written to and read from real files in a temporary folder.
class TTextFileFixture
{
public:
    // The bytes that write puts into a new file.
    template <class F> QByteArray Written(F&& write)
    {
        const QString name = FFolder.File(QStringLiteral("written%1.txt").arg(++FCount));
        {
            TextFile file;
            file.OpenWrite(name);
            write(file);
            file.Close();
        }
        QFile result(name);
        result.open(QIODevice::ReadOnly);
        return result.readAll();
    }

    // A file holding bytes, open for reading in the line-feed style of the
    // record-file readers.
    TextFile& Reading(const QByteArray& bytes)
    {
        FReading = std::make_unique<TextFile>();
        FReading->OpenRead(FFolder.Write(QStringLiteral("read%1.txt").arg(++FCount), bytes));
        FReading->SetLineBreakStyle(tlbsLF);
        return *FReading;
    }

private:
    TempFolder FFolder;
    int FCount = 0;
    std::unique_ptr<TextFile> FReading;
};
