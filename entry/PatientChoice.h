#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/core/UserMessageProcessor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// How the converters of other programs' files and databases let the user
// choose which patients become records. They are headless: the choice is
// shown through a replaceable chooser, which the windows library puts in at
// start-up (a dialog with every name listed and ticked, OK and Cancel).
// Without one, nothing is chosen: the conversion stops as if cancelled, and
// the log says why.

// The titles above the list of names.
inline const QString ChoosePatientsFromDatabase =
    QStringLiteral("Please choose the patients to open from this database");
inline const QString ChoosePatientsFromFile =
    QStringLiteral("Please choose the patients to open from this File");

// The positions in the list of the names the user ticked, in list order.
using TChosenPatients = std::vector<int>;

// Shows the names, every one ticked, under the window caption and the title;
// answers the ticked positions, or nothing for Cancel. Positions, not names:
// two patients may share a name.
using TPatientChooser = std::function<std::optional<TChosenPatients>(
    const QString& caption, const QString& title, const QStringList& names)>;

// Through the chooser in place, or the default that answers Cancel.
std::optional<TChosenPatients> ChoosePatients(
    const QString& caption, const QString& title, const QStringList& names);

// Puts a chooser in place (an empty one brings back the default); answers the one it replaces.
TPatientChooser RegisterPatientChooser(TPatientChooser chooser);

using TScopedPatientChooser = TScopedHook<TPatientChooser, RegisterPatientChooser>;

// The choice step every converter shares: Cancel reports "Cancelled by user"
// with the status "error" and answers nothing; OK answers the ticked positions.
std::optional<TChosenPatients> ChoosePatientsToConvert(
    const QString& caption, const QString& title, const QStringList& names, IProcessUserMessage* messages);

// One child processor of messages per name, captioned with it, in order (null
// ones without messages). A converter makes them in the order it hands its
// records over, so that child j of a file's processor belongs to record j.
std::vector<IProcessUserMessageNestablePtr> CreatePatientProcessors(
    IProcessUserMessageNestable* messages, const QStringList& names);
