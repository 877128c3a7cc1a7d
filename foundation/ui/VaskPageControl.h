#pragma once

#include "foundation/core/PlatformStringList.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Shows one of a list of named panels of its owner at a time: the current
// panel is raised, shown and enabled with all its controls; every other panel
// is hidden and disabled with its controls. The names are looked up among the
// owner's widgets when the page changes, not when they are set.
class TVaskPageControl : public QObject
{
    Q_OBJECT
public:
    explicit TVaskPageControl(QWidget* owner);

    const PlatformStringList& PanelsList() const { return FSPanelsList; }
    // Copies the names; the page index goes back to 0 without showing anything.
    void SetPanelsList(const QStringList& names);

    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int index);
    // The current panel's name; setting it shows the panel of that name.
    QString CurrentPage() const;
    void SetCurrentPage(const QString& name);

signals:
    // The page index changed.
    void PageChanged();

private:
    void ResolvePanels();

    QWidget* FOwner;
    QList<QPointer<QWidget>> FLPanelsList;
    PlatformStringList FSPanelsList;
    int FPageIndex = 0;
};
