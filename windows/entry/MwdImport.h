#pragma once

#include "entry/MwdDownload.h"
#include "windows/entry/ReadingXmlImport.h"

// "Clement Clarke Mini Wright Digital Import": reads the memory of a Mini
// Wright Digital meter into the record, or clears it, through the meter's
// download program (entry/MwdDownload.h). While the program runs the dialog
// is disabled under the hourglass; it gives up after the program's time-out.
class Tfmwd : public TfReadingXmlImport
{
    Q_OBJECT
public:
    explicit Tfmwd(QWidget* parent = nullptr);

    // The run of the download program; tests point it at a program of their own.
    TMwdRun& Run() { return FRun; }

    QPushButton* Button1;
    QPushButton* Button2;

protected:
    // Not while the download program runs.
    void reject() override;

private:
    void Button1Click();
    void Button2Click();
    // Removes an old file and starts the program; false after a message when either fails.
    bool StartCommand(TMwdCommand command);
    void RunEnded();
    void RunTimedOut();

    TMwdRun FRun;
    TMwdCommand FCommand = TMwdCommand::Download;
    QString FFileName;
};

// Opens the dialog for the record; answers the earliest date-time of the readings added or
// already present, 0 when none.
TDateTime ImportFromMWD(TSpirometryRecord& record);
