#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskForm.h"
#include "record/SpirometryRecord.h"

#include "foundation/core/UpdateBracket.h"
#include "tests/support/OwnSettings.h"

#include <QList>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

// What the comment dialogs' tests share: program options of their own, a
// patient called Ann Okafor (no middle names, ID H42) with readings from
// 1 to 5 March 2024, and the message boxes the dialogs show.
namespace EntryFixture {

inline TDateTime March(int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(2024, 3, day, hour, minute, 0, 0);
}

inline std::unique_ptr<TSpirometryRecordContainer> AnnOkafor()
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    editable.Demographic().SetID(QStringLiteral("H42"));
    editable.Demographic().SetFirstName(QStringLiteral("Ann"));
    editable.Demographic().SetFamilyName(QStringLiteral("Okafor"));
    for (int day = 1; day <= 5; ++day)
        editable.AddReading(March(day, 8), {400}, {ortPEF});
    return record;
}

// Records every message box; a Yes/No question gets Answer, any other box OK.
class TBoxes
{
public:
    QStringList Texts;
    QList<uint32_t> Flags;
    int Answer = IDYES;

private:
    TScopedMessageBoxHandler FHandler{[this](const QString&, const QString& text, uint32_t flags) {
        Texts << text;
        Flags << flags;
        return (flags & 0xF) == MB_YESNO ? Answer : IDOK;
    }};
};

// Shows the form; the user does what act does, then presses `press` (OK
// unless said). Answers the form's result, 0 when it did not close.
template <class T> int Show(T& form, const std::function<void(T&)>& act, QPushButton* T::*press = &T::bOk)
{
    const TScopedShowModalHandler user([&](TVaskForm& shown) {
        shown.setResult(0);
        if (act)
            act(form);
        (form.*press)->click();
        return shown.result();
    });
    return form.ShowModal();
}

// Program options of the test's own, in a settings file of its own.
using TOwnOptions = TOwnSettings;

} // namespace EntryFixture
