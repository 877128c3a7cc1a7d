/*
 * Keeps the save dialog in one replaceable slot; without a dialog the answer is the same empty
 * name as a cancel.
 */
#include "session/CsvSave.h"

#include <QtDebug>

#include <utility>

namespace {

TCsvSave& Save()
{
    static TCsvSave save;
    return save;
}

} // namespace

QString ChooseCsvFile()
{
    if (Save().ChooseCsvFile)
        return Save().ChooseCsvFile();
    qWarning().noquote() << "No save dialog for a comma-separated file; nothing is written";
    return {};
}

TCsvSave RegisterCsvSave(TCsvSave save)
{
    return std::exchange(Save(), std::move(save));
}
