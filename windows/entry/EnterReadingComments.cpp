/*
 * Adds a status list to the base comment form, so that one reading can be given a status and a
 * comment together. The list's row number is the status's enum value: updateStatus fills the rows
 * in enum order, and setExisting and Status cast between row and status. initialise clears both
 * patient and the reading shown, so a caller has to set them after it.
 */
#include "windows/entry/EnterReadingComments.h"

#include "record/AssessmentTexts.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CommentRules.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TfEnterReadingComments::TfEnterReadingComments(QWidget* parent)
    : TEnterComments(parent)
    , lblStatus(new QLabel(QStringLiteral("This blow is:"), this))
    , cbStatus(new QComboBox(this))
    , lblStatusNote(new QLabel(
          QStringLiteral("Setting to \"Checked and Bad\" will exclude the reading from the analysis"), this))
{
    lblStatus->setBuddy(cbStatus);
    lblStatusNote->setWordWrap(true);
    FBody->insertWidget(2, lblStatus);
    FBody->insertWidget(3, cbStatus);
    FBody->insertWidget(4, lblStatusNote);
    updateStatus();
}

void TfEnterReadingComments::initialise()
{
    // A reused form drops the titles its last user set.
    setWindowTitle(QStringLiteral("Comments ..."));
    lblComments->setText(QStringLiteral("Comments for Blow"));
    patient = nullptr;
    setExisting(nullptr);
}

void TfEnterReadingComments::updateStatus()
{
    cbStatus->clear();
    // Row n has to hold the status whose value is n, so the values must run from 0 without gaps.
    // Sorting the rows or skipping one would make Status answer another status than the one shown.
    for (KDFReadingCommentStatus status : EnumValues<KDFReadingCommentStatus>())
        cbStatus->addItem(ReadingStatusToString(status));
    cbStatus->setCurrentIndex(0);
}

void TfEnterReadingComments::setExisting(const TSpirometryReadingReadOnly* reading)
{
    cbStatus->setCurrentIndex(
        reading ? static_cast<int>(reading->Status()) : static_cast<int>(rcsUnassigned));
    SetComments(reading ? reading->Comment() : QString());
}

KDFReadingCommentStatus TfEnterReadingComments::Status() const
{
    return static_cast<KDFReadingCommentStatus>(cbStatus->currentIndex());
}

T3S TfEnterReadingComments::Validate(QString& messages)
{
    const T3S answer = TEnterComments::Validate(messages);
    return ApplyPersonalDetailsRule(patient ? &patient->Locked() : nullptr, Comments(), messages, answer);
}

T3S TfEnterReadingComments::CheckUserName(QString& /*messages*/)
{
    return tsYes;
}

T3S TfEnterReadingComments::CheckComment(QString& /*messages*/)
{
    return tsYes;
}
