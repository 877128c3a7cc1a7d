#pragma once

#include "entry/Asma1ComPortLink.h"
#include "windows/entry/ImportDialog.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;

// "Vitalograph Asma-1 Import": finds the Asma-1 meter on the computer's serial
// ports, reads its memory into the record or clears it. While an exchange
// runs the commands are disabled and the dialog refuses to close. The port
// list and the trace of the port are shown while a debugger is attached;
// Ctrl+Alt+D shows or hides them.
class Tfasma1tcomport : public TfImportDialog
{
    Q_OBJECT
public:
    explicit Tfasma1tcomport(QWidget* parent = nullptr);
    ~Tfasma1tcomport() override;

    TAsma1ComPortLink& Link() { return *FLink; }
    void ClosePort() override;
    bool Busy() const { return FLink->Busy(); }

    QAction* actnImport;
    QAction* actnClear;
    QAction* actndebug;
    QPushButton* bimport;
    QPushButton* bclearmemory;
    QLabel* lcomport;
    QComboBox* cbcomport;
    TVaskMemo* mtrace;

protected:
    void initialise() override;
    // Not while an exchange runs.
    void done(int result) override;

private:
    void ActionManager1Update();
    void actnImportExecute();
    void actnClearExecute();
    void actndebugExecute();
    void ShowPorts(bool visible);

    std::unique_ptr<IAsma1Channel> FChannel;
    std::unique_ptr<IAsma1Clock> FClock;
    std::unique_ptr<TAsma1ComPortLink> FLink;
};

// Opens the dialog for the record; answers the earliest date-time of the readings read, 0 when none.
TDateTime ImportFromAsma1ComPort(TSpirometryRecord& record);
