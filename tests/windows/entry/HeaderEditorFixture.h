#pragma once

#include "foundation/ui/ModalResult.h"
#include "foundation/ui/StandardDialogs.h"
#include "record/ModelMessages.h"
#include "windows/base/EditAgent.h"
#include "windows/base/HeaderDataEntry.h"
#include "windows/base/NewWorkExposure.h"

#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QStringList>

#include <functional>

// What the header editor's tests share: a user who plays the editor and the
// dialogs it opens, answers to input boxes in turn, and the record as saved.
namespace HeaderEditorFixture {

// Plays the user on each kind of form; a form without a part fails the test.
struct TUser
{
    // Acts on the editor, which then gets OK (or Cancel with PressCancel).
    std::function<void(TfHeaderDataEntry&)> Editor;
    bool PressCancel = false;
    // Act on the dialog and answer its modal result.
    std::function<int(Tfeditagent&)> Agent;
    std::function<int(TfNewWorkExposure&)> Exposure;

    int Run(TVaskForm& shown)
    {
        if (auto* editor = dynamic_cast<TfHeaderDataEntry*>(&shown); editor && Editor) {
            shown.setResult(0);
            Editor(*editor);
            (PressCancel ? editor->CancelBtn : editor->OKBtn)->click();
            return shown.result();
        }
        if (auto* agent = dynamic_cast<Tfeditagent*>(&shown); agent && Agent)
            return Agent(*agent);
        if (auto* exposure = dynamic_cast<TfNewWorkExposure*>(&shown); exposure && Exposure)
            return Exposure(*exposure);
        ADD_FAILURE() << "Unexpected form " << shown.windowTitle().toStdString();
        return mrCancel;
    }
};

// Opens the editor on the record with the user in place; answers the result.
inline int EditWith(TSpirometryRecordContainer& record, TUser& user)
{
    const TScopedShowModalHandler handler([&user](TVaskForm& shown) { return user.Run(shown); });
    return EditHeaderData(record);
}

// Answers input boxes with the given texts in turn and writes down their prompts.
class TInputAnswers
{
public:
    explicit TInputAnswers(QStringList answers)
        : FAnswers(std::move(answers))
    { }
    QStringList Prompts;

private:
    QStringList FAnswers;
    TScopedInputQueryHandler FHandler{[this](const QString&, const QString& prompt, QString& value) {
        Prompts << prompt;
        if (FAnswers.isEmpty()) {
            ADD_FAILURE() << "Unexpected input box " << prompt.toStdString();
            return false;
        }
        value = FAnswers.takeFirst();
        return true;
    }};
};

// Answers OK to every question of the record model and writes down its texts.
class TModelAnswers
{
public:
    QStringList Texts;

private:
    TScopedModelMessageHandler FHandler{[this](const QString& text, TModelMessageButtons) {
        Texts << text;
        return TModelMessageAnswer::OK;
    }};
};

inline QByteArray Saved(TSpirometryRecordContainer& record, const QString& fileName)
{
    record.Editable().SetFilename(fileName);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace HeaderEditorFixture
