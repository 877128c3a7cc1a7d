#pragma once

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskForm.h"
#include "tests/session/SessionFixture.h"

#include <QDialog>
#include <QStringList>

#include <functional>

// A start-up in a temporary home: settings, application data and
// configuration folders of its own, fresh options, every message box written
// down and answered by Answer, and the log-on dialog answered by LogOn.
class AppTest : public SessionTest
{
protected:
    // The boxes shown, as "caption | text".
    QStringList boxes;
    // The answer to a box (default: OK, or No where there is no OK).
    std::function<int(const QString& text, uint32_t flags)> Answer = [](const QString&, uint32_t flags) {
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    };
    // The log-on dialog (and any other modal form): default Cancel.
    std::function<int(TVaskForm& form)> LogOn = [](TVaskForm&) { return int(QDialog::Rejected); };
    int logOns = 0;

    TempFolder data;
    TEnvironmentSwitch dataSwitch{"XDG_DATA_HOME", data.Path().toLocal8Bit()};
    TScopedMessageBoxHandler answerBoxes{[this](const QString& caption, const QString& text, uint32_t flags) {
        boxes.append(caption + QStringLiteral(" | ") + text);
        return Answer(text, flags);
    }};
    TScopedShowModalHandler answerForms{[this](TVaskForm& form) {
        ++logOns;
        return LogOn(form);
    }};
};
