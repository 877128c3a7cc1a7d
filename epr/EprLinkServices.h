#pragma once

#include "session/EprDataModule.h"

#include <QString>
#include <QStringList>

#include <memory>

// What the EPR link offers the layers below it; the shell registers these at
// start-up.

// The program's EPR module as the program options' EPR check asks for it
// (the factory of RegisterEprDataModuleFactory). The module is borrowed for
// the life of the answer and keeps its connections afterwards.
std::unique_ptr<IEprDataModule> CreateEprDataModuleForCheck();

// The values of a lookup table's "name" column, in the table's order, read
// again first with refresh (the value source of the EPR value chooser). A
// table or field the module does not hold answers nothing.
QStringList EprLookupTableValues(const QString& table, const QString& field, bool refresh);
