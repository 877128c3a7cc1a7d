#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/ui/VaskForm.h"

#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Whether the EPR link is in use: the EPR switch on and the options using EPR.
bool EPRLinkInUse();

// Where the chooser's values come from: the values of a field over every row
// of a table, reopening the table first when refresh is set. The EPR link
// puts its tables in; the standard source has none.
using TEPRValueSource = std::function<QStringList(const QString& table, const QString& field, bool refresh)>;
TEPRValueSource SetEPRValueSource(TEPRValueSource source);
using TScopedEPRValueSource = TScopedHook<TEPRValueSource, SetEPRValueSource>;
// The values through the source in place.
QStringList EPRTableValues(const QString& table, const QString& field, bool refresh);

// "Choose <title>": one value, chosen from a sorted list of existing ones or
// typed as a new one. "&Ok" is enabled for a chosen item or a non-empty new text.
class Tfeprselectvalue : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfeprselectvalue(QWidget* parent = nullptr);

    // What the list offers: a function answering the values (sorted here).
    using TValues = std::function<QStringList()>;
    void SetValues(TValues values) { FValues = std::move(values); }
    // The word used in the captions ("Job", "Workplace"...).
    const QString& ValueTitle() const { return FValueTitle; }
    void SetValueTitle(const QString& value) { FValueTitle = value; }
    // The result, set by "&Ok".
    const QString& Value() const { return FValue; }
    // Before showing: clears the edit, chooses "Choose a <title>", lists the
    // values sorted and sets the captions.
    void Prepare();

    QRadioButton* rbexisting;
    QListWidget* clbExisting;
    QRadioButton* rbnew;
    QLineEdit* edtNew;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;

private:
    void UpdateControls();
    void actnDoneExecute();

    TValues FValues;
    QString FValueTitle;
    QString FValue;
};

// Shows the chooser on a field of an EPR table; answers whether the user
// pressed "&Ok" and, then, the value.
bool ChooseEPRValue(
    const QString& table, const QString& field, const QString& title, bool refresh, QString& value);
