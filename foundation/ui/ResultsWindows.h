#pragma once

#include "foundation/ui/VaskForm.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// Windows that list the results of an operation, filled through the memo and
// tree-view message sinks. Each is taken from the form cache with CreateForm
// and given back with FreeForm. The list keeps the same margin on the right
// as on the left and at the bottom as at the top whenever the window shows
// or its panel is resized.

// The results as lines of text.
class TFrmMemo : public TVaskForm
{
    Q_OBJECT
public:
    explicit TFrmMemo(QWidget* parent = nullptr);

    // A window with no help address, no lines and the caption "Results of operation ...".
    static TFrmMemo* CreateForm() { return TCachedForm::CreateForm<TFrmMemo>(); }

    void Add(const QString& Text);
    void Clear();
    QStringList Lines() const;
    void SetTitle(const QString& WindowTitle);

    QWidget* Panel1;
    QPlainTextEdit* Memo;
    QWidget* ButtonPanel;
    QPushButton* OK;
    QPushButton* bhelp;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The results as a tree; hiding the window (or taking it from the cache) deletes every node.
class TFrmTreeView : public TVaskForm
{
    Q_OBJECT
public:
    explicit TFrmTreeView(QWidget* parent = nullptr);

    static TFrmTreeView* CreateForm() { return TCachedForm::CreateForm<TFrmTreeView>(); }

    // The tree the caller fills.
    QTreeWidget& GetItems() { return *TreeView; }

    QWidget* Panel1;
    QTreeWidget* TreeView;
    QWidget* ButtonPanel;
    QPushButton* Ok;
    QPushButton* bhelp;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
