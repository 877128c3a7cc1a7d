#pragma once

#include "entry/Asma1DirectLink.h"
#include "entry/Asma1TraceFiles.h"
#include "windows/entry/ImportDialog.h"

#include <memory>

class QAction;
class QComboBox;

// "Vitalograph Asma-1": reads the memory of an Asma-1 meter on the port the
// user chooses into the record, searches the ports for the meter, or clears
// its memory and sets its clock. While an exchange runs the commands are
// disabled and the dialog refuses to close. The port's trace and log are
// written to two files while the dialog is open.
class Tfasma1 : public TfImportDialog
{
    Q_OBJECT
public:
    explicit Tfasma1(QWidget* parent = nullptr);
    ~Tfasma1() override;

    TAsma1DirectLink& Link() { return *FLink; }
    void ClosePort() override;
    bool Busy() const { return FLink->Busy(); }

    QAction* actnImport;
    QAction* actnAutoDetect;
    QAction* actnClearMemory;
    QPushButton* bimport;
    QPushButton* bautodetect;
    QPushButton* bclearmemory;
    QComboBox* cbcomport;

protected:
    void initialise() override;
    void done(int result) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ActionManager1Update();
    void FillPorts();
    void bimportClick();
    void bautodetectClick();
    void bclearmemoryClick();

    std::unique_ptr<IAsma1Channel> FChannel;
    std::unique_ptr<IAsma1Clock> FClock;
    std::unique_ptr<TAsma1DirectLink> FLink;
    TAsma1TraceFiles FTraceFiles;
};

// Opens the dialog for the record; answers the earliest date-time of the readings read, 0 when none.
TDateTime ImportFromAsma1(TSpirometryRecord& record);
