#pragma once

#include "foundation/ui/VaskForm.h"

#include <QPointer>
#include <QString>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class TVaskMDIChild;

// Base of the main window: a work area of child windows (TVaskMDIChild),
// which it keeps in the order in which it first saw them and steps through,
// an hourglass that disables the frame, and the frame's help page.
class TVaskMDIFrame : public TfIKnowsForm
{
    Q_OBJECT
public:
    explicit TVaskMDIFrame(QWidget* parent = nullptr);
    // Frees the order, not the windows (the work area owns those).
    ~TVaskMDIFrame() override;

    QMdiArea& MdiArea() const { return *FMdiArea; }
    // Puts the window into a sub-window of the work area, which closing
    // frees, and shows it; the frame tells it when it becomes active. The
    // sub-window stands where the work area's cascade would put the next
    // window, and takes the window's first size (TVaskMDIChild::FirstSize)
    // with its frame, as far as the work area has room for it.
    QMdiSubWindow* AddChild(TVaskMDIChild* child);
    // The child windows in the work area's creation order.
    std::vector<TVaskMDIChild*> ChildWindows() const;
    // The active child window, or none.
    TVaskMDIChild* ActiveChild() const;

    const QString& HelpUrl() const { return FHelpUrl; }
    void SetHelpUrl(const QString& url) { FHelpUrl = url; }
    // The client height left for the child windows.
    int UsableClientHeight() const { return GetUsableClientHeight(); }

    // Disables the frame and shows the wait cursor until EndHourglass, which
    // restores both and gives the keyboard focus back to the control of the
    // frame that had it, or, when that control is now disabled, hidden or
    // gone, to the active child window. Calls are not nested.
    void StartHourglass();
    void EndHourglass();

    // While the frame closes its windows, a child window that becomes active
    // as the others close is not told so (TVaskMDIChild::FormActivate): a
    // record window would warn about a record that is closing too.
    void SetClosingChildren(bool closing) { FClosingChildren = closing; }

    // Brings the children's order up to date: drops the windows that have
    // gone and appends the new ones in the work area's order.
    void SyncChildOrder();
    // The active child window's place in the order, or -1.
    int ActiveChildIndex();
    // Shows the child window after the active one, the first after the last
    // or when none is active; nothing without children.
    void ShowChildAfterActive();
    // Shows the child window before the active one, the last before the
    // first or when none is active; nothing without children.
    void ShowChildBeforeActive();

    // The help command: ShowHelp.
    virtual void HelpClick();

protected:
    // The work area's height; the main window takes off its own bars.
    virtual int GetUsableClientHeight() const;
    // ShowOwnHelp; the main window shows the active child window's help instead.
    virtual void ShowHelp();
    // Opens the frame's help page, when it has one.
    virtual void ShowOwnHelp();

private:
    void ShowChild(TVaskMDIChild* child);
    // Where the cascade puts the window at that place in its order.
    QPoint CascadePlace(const QMdiSubWindow& sub, int index) const;

    QMdiArea* FMdiArea;
    std::vector<QPointer<TVaskMDIChild>> FMDIChildList;
    QString FHelpUrl;
    bool FHourglass = false;
    bool FClosingChildren = false;
    // The control that had the keyboard focus when the frame was disabled.
    QPointer<QWidget> FFocusBeforeHourglass;
};

// Shows the frame's hourglass for the life of the scope.
class TFrameHourglass
{
public:
    explicit TFrameHourglass(TVaskMDIFrame& frame)
        : FFrame(frame)
    {
        FFrame.StartHourglass();
    }
    ~TFrameHourglass() { FFrame.EndHourglass(); }
    TFrameHourglass(const TFrameHourglass&) = delete;
    TFrameHourglass& operator=(const TFrameHourglass&) = delete;

private:
    TVaskMDIFrame& FFrame;
};
