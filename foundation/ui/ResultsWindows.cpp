/*
 * Builds two result windows of the same shape: a panel holding a memo or a tree, above a row with
 * an OK and a help button. The list sits in its panel without a layout, so its position, set once
 * in the constructor, fixes the margins, and KeepMargins derives its size from them. That happens
 * when the window is shown and, through an event filter on the panel, at each resize.
 */
#include "foundation/ui/ResultsWindows.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The panel above a bevel and a button row with the given buttons at the right.
QWidget* AddButtonPanel(
    QWidget* form, QVBoxLayout* layout, int height, std::initializer_list<QPushButton*> buttons)
{
    auto* bevel = new QFrame(form);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* panel = new QWidget(form);
    panel->setFixedHeight(height);
    auto* row = new QHBoxLayout(panel);
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    row->addStretch();
    for (QPushButton* button : buttons) {
        // The buttons arrive without a parent; the panel becomes their owner here.
        button->setParent(panel);
        row->addWidget(button);
    }
    layout->addWidget(panel);
    return panel;
}

// Sizes child to keep its left margin on the right and its top margin at the bottom of its panel.
void KeepMargins(QWidget* child)
{
    // The child must have a parent. At (8, 9) in a panel of 520 by 300 it becomes 504 by 282.
    const QWidget* panel = child->parentWidget();
    child->resize(panel->width() - 2 * child->x(), panel->height() - 2 * child->y());
}

} // namespace

// Memo is created inside Panel1, so Panel1 has to stay declared before it in the class: members
// are initialised in the order of declaration.
TFrmMemo::TFrmMemo(QWidget* parent)
    : TVaskForm(parent)
    , Panel1(new QWidget(this))
    , Memo(new QPlainTextEdit(Panel1))
    , OK(new QPushButton(tr("&OK")))
    , bhelp(new QPushButton(tr("&Help")))
{
    setWindowTitle("Results of Operation ...");
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->move(8, 9);
    Panel1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1, 1);
    ButtonPanel = AddButtonPanel(this, layout, 46, {OK, bhelp});
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    BindHelpButton(bhelp);
    resize(520, 360);
}

// Removes what the previous user of a cached window left: help address, caption and lines.
void TFrmMemo::initialise()
{
    SetHelpUrl(QString());
    SetTitle("Results of operation ...");
    Clear();
}

void TFrmMemo::Add(const QString& Text)
{
    // Text that contains line breaks becomes several blocks, and Lines then returns one entry for
    // each.
    Memo->appendPlainText(Text);
}

void TFrmMemo::Clear()
{
    Memo->clear();
}

QStringList TFrmMemo::Lines() const
{
    QStringList lines;
    // An empty document still has one empty block, which would otherwise be returned as a line.
    if (Memo->document()->isEmpty())
        return lines;
    for (QTextBlock block = Memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

void TFrmMemo::SetTitle(const QString& WindowTitle)
{
    setWindowTitle(WindowTitle);
}

void TFrmMemo::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    KeepMargins(Memo);
    // Memo is public, so a caller may have changed this since the window was built.
    Memo->setReadOnly(true);
    Memo->setFocus();
}

bool TFrmMemo::eventFilter(QObject* watched, QEvent* event)
{
    // The panel already has its new size when this event arrives. The event is only observed and
    // still goes to the base class.
    if (watched == Panel1 && event->type() == QEvent::Resize)
        KeepMargins(Memo);
    return TVaskForm::eventFilter(watched, event);
}

// As in the memo window, the tree's position set here is what KeepMargins mirrors on the right and
// at the bottom.
TFrmTreeView::TFrmTreeView(QWidget* parent)
    : TVaskForm(parent)
    , Panel1(new QWidget(this))
    , TreeView(new QTreeWidget(Panel1))
    , Ok(new QPushButton(tr("&Ok")))
    , bhelp(new QPushButton(tr("&Help")))
{
    setWindowTitle("Results of Operation ...");
    TreeView->setHeaderHidden(true);
    TreeView->move(8, 10);
    Panel1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1, 1);
    ButtonPanel = AddButtonPanel(this, layout, 50, {Ok, bhelp});
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    BindHelpButton(bhelp);
    resize(520, 360);
}

void TFrmTreeView::initialise()
{
    TreeView->clear();
}

void TFrmTreeView::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    KeepMargins(TreeView);
    TreeView->setFocus();
}

// Clearing deletes the items, so a caller must read the tree before the window is hidden and keep
// no item pointers afterwards.
void TFrmTreeView::hideEvent(QHideEvent* event)
{
    TVaskForm::hideEvent(event);
    TreeView->clear();
}

bool TFrmTreeView::eventFilter(QObject* watched, QEvent* event)
{
    // Only the panel's resizing matters here; the tree has no layout that would make it follow.
    if (watched == Panel1 && event->type() == QEvent::Resize)
        KeepMargins(TreeView);
    return TVaskForm::eventFilter(watched, event);
}
