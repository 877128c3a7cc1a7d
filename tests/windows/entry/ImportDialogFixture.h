#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskMemo.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"
#include "windows/entry/ImportDialog.h"

#include "tests/record/RecordClientSpy.h"

#include <QPushButton>
#include <QStringList>

#include <functional>
#include <memory>

// What the import dialogs' tests share: a record with readings on 1 March 2024
// at 08:00 and 20:00 whose change notifications are logged, the message boxes
// shown, and the files the user chooses in turn.
class TImportDialogTest
{
public:
    TImportDialogTest()
    {
        Record->Editable().AddReading(EncodeDateTime(2024, 3, 1, 8, 0, 0, 0), {450}, {ortPEF});
        Record->Editable().AddReading(EncodeDateTime(2024, 3, 1, 20, 0, 0, 0), {430}, {ortPEF});
        Record->Locked().RegisterClient(FSpy);
        Changes.clear();
    }
    ~TImportDialogTest() { Record->Locked().UnregisterClient(FSpy); }

    TSpirometryRecord& Editable() { return Record->Editable(); }
    int Count() const { return Record->Locked().Timeline().Count(); }

    // Shows the dialog of class T: the user does what act does, then presses
    // "Finished". The memo's lines at that moment are kept in Memo.
    template <class T> std::unique_ptr<TScopedShowModalHandler> User(const std::function<void(T&)>& act)
    {
        return std::make_unique<TScopedShowModalHandler>([this, act](TVaskForm& shown) {
            auto& form = dynamic_cast<T&>(shown);
            if (act)
                act(form);
            Memo = form.mresults->toPlainText().split(u'\n', Qt::SkipEmptyParts);
            form.btnFinished->click();
            return form.result();
        });
    }

    std::unique_ptr<TSpirometryRecordContainer> Record = std::make_unique<TSpirometryRecordContainer>();
    QStringList Changes;
    QStringList Boxes;
    QStringList Memo;
    // The files the open-file dialog answers, one per question; Cancel when none is left.
    QStringList Choices;
    QStringList ChooserCaptions;

private:
    TRecordClientSpy FSpy{QStringLiteral("sheet"), Changes};
    TScopedMessageBoxHandler FBoxes{[this](const QString&, const QString& text, uint32_t) {
        Boxes << text;
        return IDOK;
    }};
    TScopedChooseFileToOpenHandler FChooser{[this](const QString& caption, const QString&) {
        ChooserCaptions << caption;
        return Choices.isEmpty() ? QString() : Choices.takeFirst();
    }};
};
