#pragma once

#include "windows/server/PerformMultipleAsyncMessages.h"

#include <cstdint>

// "Save All": saves every modified open record through the one save road
// (SaveSpirometryRecord) and lists each record under "Records saved
// successfully" or "Records that could not be saved" with the messages its
// save gave. A record counts as saved when it is no longer modified after its
// save, whatever the save answered (a local or EPR save answers false). Ends
// with "<saved> records saved out of <tried> modified records".
class Tfsaveall : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    explicit Tfsaveall(QWidget* parent = nullptr);

protected:
    void StartOperations() override;
    void OperationsFinished() override;
    void ShowOperationProgress() override;
    void PerformOperation() override;
    QString SuccessCaption() override { return QStringLiteral("Records saved successfully"); }
    QString FailureCaption() override { return QStringLiteral("Records that could not be saved"); }

private:
    void SaveOneOpenRecord();

    int32_t FSaved = 0;
    int32_t FTriedToSave = 0;
};

// Runs "Save All" over the open records.
void SaveAllOpenRecords();
