#pragma once

#include "foundation/ui/VaskForm.h"

class QComboBox;
class QPushButton;
class TKeyNameValuesList;
class TVaskStringListReadOnly;

// "Supplemental Information": one name=value line of a record's header. The
// names of the pick lists are offered for the name; the value box follows the
// pick list whose name is the typed name exactly: free text without one, a
// pick-only list when it restricts entry, free text offering its values
// otherwise. OK refuses an empty name and a name (other than the one the
// dialog started with) that the caller's lines already hold in any case.
class TfSupplementalInfo : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfSupplementalInfo(QWidget* parent = nullptr);

    QString InfoName() const;
    // Also remembers the name as the one the dialog started with.
    void SetInfoName(const QString& name);
    // The value typed or chosen; empty when a pick-only list has no choice.
    QString InfoValue() const;
    void SetInfoValue(const QString& value);
    // The caller's lines, for the duplicate check (not owned).
    void SetNameStrings(const TVaskStringListReadOnly* names) { FNameStrings = names; }
    // The caller's pick lists (not owned).
    void SetPickLists(const TKeyNameValuesList* lists) { FPickLists = lists; }

    QComboBox* cbName;
    QComboBox* cbValue;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Fits the value box to the pick list of the typed name.
    void ApplyNameRule();
    void OkClick();
    void MakeValueFreeText();

    QString FStartName;
    const TVaskStringListReadOnly* FNameStrings = nullptr;
    const TKeyNameValuesList* FPickLists = nullptr;
};
