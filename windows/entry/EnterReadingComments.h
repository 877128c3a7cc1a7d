#pragma once

#include "record/TarvoEnumerations.h"
#include "windows/base/EnterComments.h"

class QComboBox;
class TSpirometryReadingReadOnly;
class TSpirometryRecordContainer;

// "Comments ...": the checking status of one reading and a comment on it.
// Neither a name nor a text is needed, but the text must not hold the
// personal details of the patient of `patient`.
class TfEnterReadingComments : public TEnterComments
{
    Q_OBJECT
public:
    explicit TfEnterReadingComments(QWidget* parent = nullptr);

    // With a reading: its status and comment; without one: "Unchecked" and no text.
    void setExisting(const TSpirometryReadingReadOnly* reading);
    // The chosen status.
    KDFReadingCommentStatus Status() const;

    // The record the reading belongs to (not owned), set before showing; none
    // skips the personal-details rule.
    TSpirometryRecordContainer* patient = nullptr;

    // The base checks (both always pass here), then the personal-details rule.
    T3S Validate(QString& messages) override;
    T3S CheckUserName(QString& messages) override;
    T3S CheckComment(QString& messages) override;

    QLabel* lblStatus;
    QComboBox* cbStatus;
    QLabel* lblStatusNote;

protected:
    // The starting titles, no record, "Unchecked" and no text.
    void initialise() override;

private:
    // Fills the status list in the order of the statuses and chooses the first.
    void updateStatus();
};
