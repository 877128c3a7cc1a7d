/*
 * Turns one confirmation into a change of the record: the readings behind an analysis's outliers
 * get the status rcsOK, and a comment spanning the timeline is added. The caller sets the analysis
 * and the record first, then ShowModal fills in the name; OkClick does the work, lets go of both
 * pointers and closes.
 */
#include "windows/entry/CheckAllOutliers.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/VaskMemo.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

Tfcheckalloutliers::Tfcheckalloutliers(QWidget* parent)
    : TVaskForm(parent)
    , lblStatement(
          new QLabel(QStringLiteral("Please add a short statement about the outlying readings:"), this))
    , mstatement(new TVaskMemo(this))
    , lblName(new QLabel(QStringLiteral("Your name"), this))
    , edtname(new QLineEdit(this))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , bHelp(new QPushButton(QStringLiteral("&Help"), this))
{
    setWindowTitle(QStringLiteral("Outlying readings"));
    SetHelpUrl(HelpPages::OutlyingReadings());
    resize(420, 300);
    lblStatement->setBuddy(mstatement);
    lblName->setBuddy(edtname);
    // Tab moves on to the name box instead of being typed into the statement.
    mstatement->setTabChangesFocus(true);
    mstatement->setPlainText(QStringLiteral("All outlying readings checked."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatement);
    layout->addWidget(mstatement, 1);
    layout->addWidget(lblName);
    layout->addWidget(edtname);
    layout->addLayout(DialogButtonRow(bHelp, bOk, bCancel));

    BindHelpButton(bHelp);
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfcheckalloutliers::ShowModal()
{
    edtname->setText(ProgramOptions().UserName);
    return TVaskForm::ShowModal();
}

QString Tfcheckalloutliers::StatementText() const
{
    QString text = mstatement->toPlainText();
    // Splitting an empty string gives one empty part, which would come out as a lone CR LF.
    if (text.isEmpty())
        return text;
    // One trailing line break is dropped so that it adds no empty line: "a\nb\n" and "a\nb" both
    // give "a\r\nb\r\n".
    if (text.endsWith(u'\n'))
        text.chop(1);
    QString result;
    for (const QString& line : text.split(u'\n'))
        result += line + QStringLiteral("\r\n");
    return result;
}

void Tfcheckalloutliers::OkClick()
{
    // Without both an analysis and a record, OK still remembers the name and closes.
    if (FData && FPatient) {
        // The bracket lasts to the end of this block, so the comment is added while it is still
        // open.
        TUpdateBracket<TSpirometryRecord> bracket(*FPatient);
        const TTarvoExtremeReadings& outliers = FData->ExtremeValues();
        TSpirometryList& timeline = FPatient->Timeline();
        for (int i = 0; i < outliers.Count(); ++i) {
            const TSpirometryReadingReadOnly* solar = outliers.getByIndex(i).SolarReading();
            if (!solar)
                continue;
            // The outlier holds only a read-only pointer; its position in the timeline leads to
            // the reading that can be changed. A negative index means the timeline does not hold
            // it, and it is skipped.
            const int index = timeline.PointerIndexOfReadOnly(solar);
            if (index >= 0)
                timeline.getReading(index).SetStatus(rcsOK);
        }
        const TSpirometryListReadOnly& days = std::as_const(*FPatient).Timeline();
        FPatient->AddComment(days.StartDate(), days.EndDate(), edtname->text(), StatementText(), false);
    }
    ProgramOptions().UserName = edtname->text();
    FData = nullptr;
    FPatient = nullptr;
    done(mrOk);
}

void CheckAllOutliersInForm(const TCalculateTarvo2bScore& analysis, TSpirometryRecord& record)
{
    TFormLease<Tfcheckalloutliers> form;
    // Both pointers are set before showing, because OkClick works on whatever the form holds.
    form->SetData(&analysis);
    form->SetPatient(&record);
    form->ShowModal();
}
