#pragma once

#include "record/SpirometryRecordClient.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class TCurrentRecordController;
class TMRUFileList;
class TMainCommands;
class TStandardEvents;
class TVaskMDIFrame;
class TVaskReportPrintDialog;

// What the main window's commands ask of the main window: its frame of child
// windows, the current record's controller and the few steps of its own. The
// main window (app/MainForm.h) implements it; the commands never include it.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // The window itself: the work area of child windows, the status bar, its
    // place and state on the screen.
    virtual TVaskMDIFrame& Frame() = 0;
    virtual const TVaskMDIFrame& Frame() const = 0;
    // The current record among the open records; saving and closing them all.
    virtual TCurrentRecordController& Records() const = 0;
    // The commands of the menus, the tool bar and the short-cuts.
    virtual TMainCommands& Commands() const = 0;
    // The recent-files list.
    virtual TMRUFileList& MRUlist() const = 0;
    // The settings and steps of adding standard events, kept while the window lives.
    virtual TStandardEvents& StandardEvents() = 0;

    // Opens record files into "Use these files:" and reports what was loaded;
    // with EnterInto the first of them becomes current and its report opens.
    virtual void OpenFiles(const QStringList& filenames, bool EnterInto = false,
        const std::vector<int32_t>& eprrecordids = {}, TTarvoLoadingOptions lo = {}) = 0;
    // The printer's print dialog, made on first use; none (and the printer
    // message shown) when no printer can be made.
    virtual TVaskReportPrintDialog* GetPrintDialog() = 0;
    // Refreshes every child window.
    virtual void RefreshChildren() = 0;
    // Opens the record list popup under the record panel, or closes it when open.
    virtual void ShowRecordList() = 0;
    // Full screen: the caption bar hidden or shown.
    virtual void HideCaptionBar() = 0;
    virtual void ShowCaptionBar() = 0;
    // The server address from the options, and the log-on to the server.
    virtual void ApplyServerAddress() = 0;
    virtual void InternetLogin() = 0;
    // The server patient of the active child window, or of the current record
    // without one; -1 when there is none.
    virtual int32_t GetActiveChildInternetPatientId() const = 0;
    // The patient panel follows the notifier's current patient.
    virtual bool FollowsInternetPatient() const = 0;
};
