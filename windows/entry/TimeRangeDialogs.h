#pragma once

#include "foundation/ui/VaskForm.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TTimeRangeKinds;

// "Remove": what a cut or delete of a time range takes and whether later items
// close the gap. Back to "Do not move Cells" and "Events and Readings" every
// time it is taken from the form cache.
class TfCutRemoveSpace : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfCutRemoveSpace(QWidget* parent = nullptr);

    // "Move cells backward" is checked.
    bool Move() const;
    bool Events() const;
    bool Readings() const;

    QGroupBox* gbRemove;
    QRadioButton* rbNoMove;
    QRadioButton* rbBackward;
    TTimeRangeKinds* gbDelete;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;
};

// "Insert": what a paste takes and whether later items make room. Starts at
// "Move cells forward" and "Events and Readings" and keeps the user's last
// choices while the cached form lives.
class TfInsertPasteSpace : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfInsertPasteSpace(QWidget* parent = nullptr);

    // "Move cells forward" is checked.
    bool Move() const;
    bool Events() const;
    bool Readings() const;

    QGroupBox* gbInsert;
    QRadioButton* rbForward;
    QRadioButton* rbNoMove;
    TTimeRangeKinds* gbPaste;
    QPushButton* bOk;
    QPushButton* bCancel;
};
