/*
 * Switches between panels that are known by name and looked up below the owner widget.
 * SetCurrentPage turns a name into an index and hands it to SetPageIndex, which finds the panels
 * afresh, puts the others away and then shows the chosen one.
 */
#include "foundation/ui/VaskPageControl.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ComponentUtils.h"

#include <QWidget>

TVaskPageControl::TVaskPageControl(QWidget* owner)
    : QObject(owner)
    , FOwner(owner)
{ }

void TVaskPageControl::SetPanelsList(const QStringList& names)
{
    FSPanelsList.Clear();
    FSPanelsList.AddStrings(names);
    FLPanelsList.clear();
    FPageIndex = 0;
}

void TVaskPageControl::ResolvePanels()
{
    FLPanelsList.clear();
    for (int i = 0; i < FSPanelsList.Count(); ++i) {
        const QString& name = FSPanelsList[i];
        // findChild searches the whole tree below the owner, so a panel may be nested inside other
        // widgets.
        auto* panel = FOwner->findChild<QWidget*>(name);
        if (!panel)
            throw Exception(QStringLiteral("Invalid name for panel ot different owner: ") + name);
        FLPanelsList.append(panel);
    }
}

void TVaskPageControl::SetPageIndex(int index)
{
    // With no panels, whatever index is given becomes 0 and nothing is emitted or thrown.
    if (FSPanelsList.IsEmpty()) {
        FPageIndex = 0;
        return;
    }
    if (index < 0 || index >= FSPanelsList.Count())
        throw Exception(QStringLiteral("Page Index out of bounds: ") + QString::number(index));
    // All names are resolved before a panel is touched, so an unknown name throws with the old
    // page still showing.
    ResolvePanels();
    for (int i = 0; i < FLPanelsList.size(); ++i) {
        QWidget* panel = FLPanelsList[i];
        if (i == index)
            continue;
        panel->hide();
        panel->setEnabled(false);
        EnableChildControls(panel);
    }
    QWidget* current = FLPanelsList[index];
    current->raise();
    current->setEnabled(true);
    EnableChildControls(current);
    current->show();
    // The panels are updated even for an unchanged index; after SetPanelsList, SetPageIndex(0)
    // shows the first panel but emits nothing.
    if (index != FPageIndex) {
        FPageIndex = index;
        emit PageChanged();
    }
}

QString TVaskPageControl::CurrentPage() const
{
    if (FPageIndex < 0 || FPageIndex >= FSPanelsList.Count())
        throw Exception(QStringLiteral("Page index out of bounds"));
    return FSPanelsList[FPageIndex];
}

void TVaskPageControl::SetCurrentPage(const QString& name)
{
    const int index = FSPanelsList.IndexOf(name);
    if (index < 0)
        throw Exception(QStringLiteral("There is no panel with this name in this control: ") + name);
    SetPageIndex(index);
}
