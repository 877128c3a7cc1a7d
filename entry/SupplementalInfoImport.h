#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class IProcessUserMessageNestable;
class TSpirometryRecordContainer;
struct TSuppInfoCsv;

// What the user chose for an import of supplemental information.
struct TSuppInfoImportChoices
{
    // The ticked columns, as positions in the CSV's column list (the header's
    // names after the file-name column), in list order.
    std::vector<int> Columns;
    // The folders searched for record files, in order.
    QStringList Folders;
    // Whether a line the record already has takes the CSV's value.
    bool Overwrite = false;
};

// Finds the record of a bare file name in the EPR database and opens it into
// the open records, reporting under results; answers the open record, or none.
using TSuppInfoEprSearch =
    std::function<TSpirometryRecordContainer*(const QString& stub, IProcessUserMessageNestable& results)>;
// Puts the EPR search in place (an empty one removes it); answers the previous one.
TSuppInfoEprSearch RegisterSuppInfoEprSearch(TSuppInfoEprSearch search);
using TScopedSuppInfoEprSearch = TScopedHook<TSuppInfoEprSearch, RegisterSuppInfoEprSearch>;

// Fills the supplemental information of the records the rows name. Each
// row's record is an open record with the row's bare file name, else (while
// the EPR link is in use) one the EPR search opens, else the first of
// folder/stub.kdf and folder/stub.kxf, folder by folder, that the open-records
// registry accepts through the record-file opening; the messages of
// opening a file go to a child of results captioned with its path. Only the
// bare file name of a row's first field counts, so a row never reaches
// outside the chosen folders. Names and values keep only what a record file
// gives back (XmlHoldableText); the memo tells a replacement before the action.
//
// Every action and every problem is one line of memo ("2 - Added: Smoker -
// yes"), the problems of the file itself first; a row that cannot be
// handled is reported and the import goes on.
// Records opened or changed stay open and modified; nothing is saved.
void ImportSupplementalInformation(const TSuppInfoCsv& csv, const TSuppInfoImportChoices& choices,
    IProcessUserMessageNestable& results, QStringList& memo);
