/*
 * Hands the choice of patients to one chooser shared by the whole process. Callers must tell no
 * answer, which means cancelled or no chooser, from an answer with no positions in it.
 */
#include "entry/PatientChoice.h"

#include "foundation/core/TellUser.h"

#include <QtDebug>

#include <utility>

namespace {

TPatientChooser& CurrentChooser()
{
    // Created on first use, so a registration made during static initialisation finds it ready.
    static TPatientChooser chooser;
    return chooser;
}

} // namespace

std::optional<TChosenPatients> ChoosePatients(
    const QString& caption, const QString& title, const QStringList& names)
{
    if (const TPatientChooser& chooser = CurrentChooser())
        return chooser(caption, title, names);
    qWarning().noquote() << caption + QStringLiteral(": no patient chooser is in place; nothing converted.");
    return std::nullopt;
}

TPatientChooser RegisterPatientChooser(TPatientChooser chooser)
{
    // The replaced chooser is returned so that a scoped registration can put it back.
    return std::exchange(CurrentChooser(), std::move(chooser));
}

std::optional<TChosenPatients> ChoosePatientsToConvert(
    const QString& caption, const QString& title, const QStringList& names, IProcessUserMessage* messages)
{
    std::optional<TChosenPatients> chosen = ChoosePatients(caption, title, names);
    // An empty list of positions passes without this report.
    if (!chosen)
        ReportErrorToUser(messages, QStringLiteral("Cancelled by user"));
    return chosen;
}

std::vector<IProcessUserMessageNestablePtr> CreatePatientProcessors(
    IProcessUserMessageNestable* messages, const QStringList& names)
{
    std::vector<IProcessUserMessageNestablePtr> children;
    for (const QString& name : names)
        children.push_back(messages ? messages->createChildProcessor(name) : nullptr);
    return children;
}
