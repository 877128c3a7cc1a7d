#include "tests/fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

QByteArray FuzzInput(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

TFuzzFolder::TFuzzFolder() = default;

QString TFuzzFolder::File(const QString& name) const
{
    return FDir.filePath(name);
}

QString TFuzzFolder::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = File(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        FuzzPropertyBroken("cannot write the input to a scratch file");
    return path;
}

QByteArray TFuzzFolder::Read(const QString& name) const
{
    QFile file(File(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void FuzzPropertyBroken(const char* what)
{
    std::fprintf(stderr, "Fuzz property broken: %s\n", what);
    std::abort();
}

// libFuzzer calls this once before the first input; the corpus driver does
// too. The application lives until the process ends and is never destroyed:
// exit handlers run after Qt's own statics are gone.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static int qtArgc = *argc;
    static char** const qtArgv = *argv;
    static QCoreApplication* const app = new QCoreApplication(qtArgc, qtArgv);
    (void)app;
    return 0;
}
