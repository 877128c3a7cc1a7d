/*
 * Runs a batch of operations from timers within a modal dialog and collects the outcomes in a
 * tree. The start timer waits until the form is visible, then StartOperations resets the state;
 * after that each tick of the second timer performs at most one step. The hidden edtIndex holds
 * the index of the next step as text, and FFinishedOne is the gate between steps: the timer closes
 * it and the derived class must open it again in PerformOperation. FFinished keeps the dialog from
 * closing until the run has ended.
 */
#include "windows/server/PerformMultipleAsyncMessages.h"

#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/WebAddress.h"
#include "server/CallEngine.h"
#include "server/ServiceLocator.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes each result line as high as its text wrapped at the room the tree
// leaves it (its width less the indentation of its level and room for the
// scroll bar), so that a long reason is read whole.
class TWrappedResultDelegate : public QStyledItemDelegate
{
public:
    explicit TWrappedResultDelegate(QTreeView& tree)
        : QStyledItemDelegate(&tree)
        , FTree(tree)
    { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Counts the indentations to the left of the text: with a decorated root, a heading has
        // depth 1 and a result below it depth 2.
        int depth = FTree.rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        // For example, a tree 300 wide with frame 1, scroll bar 17 and indentation 20 leaves 300 -
        // 2 - 17 - 40 - 8 = 233 pixels at depth 2.
        const int room = FTree.width() - 2 * FTree.frameWidth()
            - FTree.verticalScrollBar()->sizeHint().width() - depth * FTree.indentation() - 8;
        // The floor of 40 keeps the wrapping width positive in a very narrow tree; the height of
        // 100000 is simply ample room for the wrapped text.
        const QRect text = option.fontMetrics.boundingRect(
            QRect(0, 0, std::max(room, 40), 100000), Qt::TextWordWrap, index.data().toString());
        return {std::max(room, 40), text.height() + 4};
    }

private:
    QTreeView& FTree;
};

} // namespace

Tfperformmultipleasyncmessages::Tfperformmultipleasyncmessages(QWidget* parent)
    : TVaskForm(parent)
    , lprogress(new QLabel(QStringLiteral("Progress"), this))
    , lprogresscount(new QLabel(this))
    , lpaused(new QLabel(this))
    , pProgress(new QProgressBar(this))
    , lmessages(new QLabel(QStringLiteral("Messages"), this))
    , tvresults(new QTreeWidget(this))
    , bok(new QPushButton(QStringLiteral("OK"), this))
    , Button1(new QPushButton(QStringLiteral("Cancel"), this))
    , Button2(new QPushButton(QStringLiteral("Pause"), this))
    , Button3(new QPushButton(QStringLiteral("Restart"), this))
    , edtIndex(new QLineEdit(this))
    , ButtonRow(new QHBoxLayout)
{
    // With CustomizeWindowHint only the listed decorations appear, so the title bar has no close
    // button.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(335, 249);
    pProgress->setTextVisible(false);
    tvresults->setHeaderHidden(true);
    // Long messages wrap within the window, so that a reason is read whole.
    tvresults->setWordWrap(true);
    // Uniform heights would let one row's height stand for all and defeat the delegate's wrapped
    // sizes.
    tvresults->setUniformRowHeights(false);
    tvresults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvresults->setTextElideMode(Qt::ElideNone);
    tvresults->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The delegate takes the tree as its parent and is deleted with it; setItemDelegate itself
    // does not take ownership.
    tvresults->setItemDelegate(new TWrappedResultDelegate(*tvresults));
    tvresults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bok->setDefault(true);
    // Hidden, yet still in use: edtIndex stores the position of the run, and reject() cancels only
    // if Button1 has been made visible.
    for (QWidget* hidden : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
             static_cast<QWidget*>(Button3), static_cast<QWidget*>(edtIndex)})
        hidden->hide();

    auto* progress = new QHBoxLayout;
    progress->addWidget(lprogress);
    progress->addWidget(lprogresscount, 1);
    progress->addWidget(lpaused);
    QHBoxLayout* buttons = ButtonRow;
    buttons->addWidget(edtIndex);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(bok);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(progress);
    layout->addWidget(pProgress);
    layout->addWidget(lmessages);
    layout->addWidget(tvresults, 1);
    layout->addLayout(buttons);

    tstart.setInterval(1);
    // Leaves time between steps for the window to repaint and take clicks; at most ten steps start
    // in a second.
    tnext.setInterval(100);
    thavearest.setInterval(5000);
    ConnectGuarded(&tstart, &QTimer::timeout, this, &Tfperformmultipleasyncmessages::tstartTimer);
    ConnectGuarded(&tnext, &QTimer::timeout, this, &Tfperformmultipleasyncmessages::tnextTimer);
    ConnectGuarded(bok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { actnCancelExecute(); });
    ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ConnectGuarded(tvresults, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* node) { tvresultsDblClick(node); });
}

Tfperformmultipleasyncmessages::~Tfperformmultipleasyncmessages() = default;

void Tfperformmultipleasyncmessages::initialise()
{
    // Both flags are cleared before the timers start: the dialog cannot be closed yet, and the
    // step timer idles until StartOperations opens the gate.
    FFinished = false;
    FFinishedOne = false;
    bok->setEnabled(false);
    tstart.start();
    tnext.start();
}

void Tfperformmultipleasyncmessages::tstartTimer()
{
    // The timer keeps firing until the form is on screen, so no work starts behind an invisible
    // window.
    if (!isVisible())
        return;
    // Stopped first, so that the reset below happens once per showing.
    tstart.stop();
    StartOperations();
}

void Tfperformmultipleasyncmessages::StartOperations()
{
    // Derived classes must have set FCount by now.
    pProgress->setMaximum(FCount);
    edtIndex->setText(QStringLiteral("0"));
    pProgress->setValue(0);
    tvresults->clear();
    FCancel = false;
    FFinished = false;
    FCompleted = 0;
    FSuccessCount = 0;
    FFailureCount = 0;
    // The clear above deleted both headings; the pointers must be dropped with them, or AddItem
    // would add to freed items.
    successnode = nullptr;
    failurenode = nullptr;
    fpaused = false;
    // Opens the gate for the step at index 0.
    FFinishedOne = true;
}

void Tfperformmultipleasyncmessages::tnextTimer()
{
    lpaused->setText(fpaused ? QStringLiteral("Paused") : QString());
    // A pause leaves the gate open and the index untouched, so the run resumes at the step it had
    // reached.
    if (!FFinishedOne || fpaused)
        return;
    // Closed before the work begins, because a step can process events and let this timer fire
    // again; the same index would otherwise be started twice.
    FFinishedOne = false;
    bool isIndex = false;
    const int index = edtIndex->text().trimmed().toInt(&isIndex);
    // Text that is not a number ends the run.
    if (!isIndex) {
        FinishRun();
        return;
    }
    FIndex = index;
    pProgress->setValue(std::clamp(FIndex, 0, std::max(FCount, 0)));
    // With FCount 3, indexes 0 to 2 are performed and 3 finishes. A cancel is noticed here,
    // between steps, so a step in progress is completed. The gate stays closed afterwards, so the
    // run finishes only once.
    if (FIndex >= FCount || FCancel) {
        FinishRun();
        return;
    }
    ShowOperationProgress();
    // Lets the progress text be painted before the step occupies the thread.
    QCoreApplication::processEvents();
    try {
        PerformOperation();
    } catch (const std::exception& error) {
        // A step that failed this way is still done: the batch goes on.
        AddFailure(QStringLiteral("Unexpected error: ") + QString::fromUtf8(error.what()));
        FFinishedOne = true;
    }
    // Also reached after a caught exception, so a failing step is not repeated.
    edtIndex->setText(QString::number(FIndex + 1));
}

void Tfperformmultipleasyncmessages::FinishRun()
{
    // Closing is allowed before OperationsFinished is called, so the dialog is not left locked if
    // that throws.
    FFinished = true;
    bok->setEnabled(true);
    OperationsFinished();
}

// Takes the heading pointer by reference and creates the heading with its first result, so a
// heading without results is never shown.
QTreeWidgetItem* Tfperformmultipleasyncmessages::AddItem(
    QTreeWidgetItem*& root, const QString& rootText, const QString& text)
{
    if (!root)
        root = new QTreeWidgetItem(tvresults, QStringList{rootText});
    auto* item = new QTreeWidgetItem(root, QStringList{text});
    root->setExpanded(true);
    return item;
}

QTreeWidgetItem* Tfperformmultipleasyncmessages::AddSuccess(const QString& text)
{
    ++FSuccessCount;
    return AddItem(successnode, SuccessCaption(), text);
}

QTreeWidgetItem* Tfperformmultipleasyncmessages::AddFailure(const QString& text)
{
    ++FFailureCount;
    return AddItem(failurenode, FailureCaption(), text);
}

void Tfperformmultipleasyncmessages::AddLines(const QString& text, QTreeWidgetItem* node)
{
    // Splitting at either character also handles "\r\n": the empty piece between the two is
    // skipped.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    for (const QString& line : text.split(lineEnd, Qt::SkipEmptyParts))
        new QTreeWidgetItem(node, QStringList{line});
    node->setExpanded(true);
}

QTreeWidgetItem* Tfperformmultipleasyncmessages::AddResult(
    bool success, const QString& description, const IStoreUserMessages& messages)
{
    QTreeWidgetItem* node = success ? AddSuccess(description) : AddFailure(description);
    // Messages without text are left out together with their address; an address gets a line of
    // its own, which tvresultsDblClick can open.
    for (const TStoreUserMessage& message : messages.getUserMessages()) {
        if (message.MessageText().isEmpty())
            continue;
        AddLines(message.MessageText(), node);
        if (!message.Url().isEmpty())
            AddLines(message.Url(), node);
    }
    // Returned so that callers can add further lines below the result.
    return node;
}

bool Tfperformmultipleasyncmessages::CallServer(std::shared_ptr<ITarvoServerProcessMessage> request,
    const IProcessUserMessagePtr& messages, QWidget* over)
{
    TTarvoServerAsyncCall call(messages, TTarvoServerServiceLocator::MessageFormat(),
        TTarvoServerServiceLocator::MessageChannel(), std::move(request),
        std::make_shared<TServiceTarvoProxy>());
    // The outcome is read straight after this call, and any explanation goes to the messages
    // object the caller passed in.
    call.callMessage(over);
    return call.WasCallSuccessfull();
}

void Tfperformmultipleasyncmessages::tvresultsDblClick(QTreeWidgetItem* node)
{
    // Only the start of the line is tested, so headings and ordinary messages do nothing; a null
    // node is ignored.
    if (node && node->text(0).startsWith(QStringLiteral("http"), Qt::CaseInsensitive))
        OpenWebAddress(node->text(0));
}

// Qt also calls this for Escape. During a run it asks for a cancel if that button is shown and
// otherwise does nothing, so the form stays open either way.
void Tfperformmultipleasyncmessages::reject()
{
    if (FFinished)
        TVaskForm::reject();
    else if (Button1->isVisible())
        actnCancelExecute();
}

void Tfperformmultipleasyncmessages::closeEvent(QCloseEvent* event)
{
    // Covers closing by the window system, such as Alt+F4, which must not end the dialog in the
    // middle of a step.
    if (FFinished)
        TVaskForm::closeEvent(event);
    else
        event->ignore();
}
