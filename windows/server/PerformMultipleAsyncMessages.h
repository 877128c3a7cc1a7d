#pragma once

#include "foundation/core/UserMessageProcessor.h"
#include "foundation/ui/VaskForm.h"

#include <QString>
#include <QTimer>

#include <cstdint>

class IStoreUserMessages;
class ITarvoServerProcessMessage;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Base of every batch window that runs a list of server operations one after
// the other ("Opening Records", saving all records, uploading backups...). A
// subclass says how many operations there are (FCount, in StartOperations),
// performs operation FIndex (PerformOperation, which records its outcome with
// AddResult, AddSuccess or AddFailure and sets FFinishedOne when done) and
// names the two branches of the results tree.
//
// tstart starts the run once the window is visible; tnext runs one step per
// tick while the step before is done (FFinishedOne) and the run is not
// paused: the next index is read from edtIndex, so a window that shows the
// box lets the user type another index while paused. Cancel and Pause take
// effect at the next step. When the index reaches FCount, or after Cancel,
// the run ends: OK is enabled and OperationsFinished runs once. Until then the
// window cannot be closed. An error escaping PerformOperation becomes a
// failure node "Unexpected error: <message>" and the step counts as done; an
// index box that does not hold an integer ends the run.
class Tfperformmultipleasyncmessages : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfperformmultipleasyncmessages(QWidget* parent = nullptr);
    ~Tfperformmultipleasyncmessages() override;

    int32_t SuccessCount() const { return FSuccessCount; }
    int32_t FailureCount() const { return FFailureCount; }
    bool Finished() const { return FFinished; }

    // The timer handlers and buttons, public so that tests can drive a run.
    void tstartTimer();
    void tnextTimer();
    void actnCancelExecute() { FCancel = true; }
    void Button2Click() { fpaused = true; }
    void Button3Click() { fpaused = false; }
    // Opens a node whose text starts with "http" (any case) as a web page.
    void tvresultsDblClick(QTreeWidgetItem* node);

    QLabel* lprogress;
    QLabel* lprogresscount;
    QLabel* lpaused;
    QProgressBar* pProgress;
    QLabel* lmessages;
    QTreeWidget* tvresults;
    QPushButton* bok;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLineEdit* edtIndex;
    QTimer tstart;
    QTimer tnext;
    QTimer thavearest;

public slots:
    // Until the run ends Escape is the Cancel key (while Cancel is shown) and never closes the window.
    void reject() override;

protected:
    // Resets the run; subclasses set FCount and their own counters first.
    virtual void StartOperations();
    virtual void OperationsFinished() = 0;
    virtual void ShowOperationProgress() = 0;
    virtual void PerformOperation() = 0;
    virtual QString SuccessCaption() = 0;
    virtual QString FailureCaption() = 0;

    // The item node under the success (failure) root, made on first use.
    QTreeWidgetItem* AddSuccess(const QString& text);
    QTreeWidgetItem* AddFailure(const QString& text);
    // Each non-empty piece of text between CR and LF characters as a child of node.
    void AddLines(const QString& text, QTreeWidgetItem* node);
    // The item node, then the lines of every message stored at the top of
    // messages (texts, then links); a message with an empty text adds nothing.
    // Answers the item node.
    QTreeWidgetItem* AddResult(bool success, const QString& description, const IStoreUserMessages& messages);

    // Sends the request through the record service with the default message
    // format and channel, the wait centred over the given window; answers
    // whether the call succeeded.
    static bool CallServer(std::shared_ptr<ITarvoServerProcessMessage> request,
        const IProcessUserMessagePtr& messages, QWidget* over);

    // A cached window runs again from the start; a window made directly calls it once.
    void initialise() override;
    void closeEvent(QCloseEvent* event) override;

    int32_t FIndex = 0;
    int32_t FCount = 0;
    int32_t FCompleted = 0;
    int32_t FSuccessCount = 0;
    int32_t FFailureCount = 0;
    QTreeWidgetItem* successnode = nullptr;
    QTreeWidgetItem* failurenode = nullptr;
    bool FCancel = false;
    bool FFinished = false;
    bool FFinishedOne = false;
    bool fpaused = false;
    // The row of Pause, Restart, OK and Cancel, for a window's own buttons.
    QHBoxLayout* ButtonRow;

private:
    QTreeWidgetItem* AddItem(QTreeWidgetItem*& root, const QString& rootText, const QString& text);
    void FinishRun();
};
