#include "entry/PatientChoice.h"

#include <QtDebug>

#include <utility>

namespace {

TPatientChooser& CurrentChooser()
{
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
    return std::exchange(CurrentChooser(), std::move(chooser));
}

std::optional<TChosenPatients> ChoosePatientsToConvert(const QString& caption, const QString& title,
    const QStringList& names, IProcessUserMessageNestable* messages,
    std::vector<IProcessUserMessageNestablePtr>& children)
{
    std::optional<TChosenPatients> chosen = ChoosePatients(caption, title, names);
    if (!chosen) {
        ReportErrorToUser(messages, QStringLiteral("Cancelled by user"));
        return std::nullopt;
    }
    for (const int position : *chosen)
        children.push_back(messages ? messages->createChildProcessor(names.at(position)) : nullptr);
    return chosen;
}

void ReportToUser(IProcessUserMessage* messages, const QString& text)
{
    if (messages)
        messages->processUserMessage(QString(), text, QString());
}

void ReportErrorToUser(IProcessUserMessage* messages, const QString& text)
{
    if (!messages)
        return;
    messages->processUserMessage(QString(), text, QString());
    messages->addStatus(ErrorStatus);
}
