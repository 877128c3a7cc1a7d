#pragma once

#include <QWidget>

class QPushButton;
class TVaskCheckListBox;
class TVaskStringList;
class TVaskStringListReadOnly;

// The jobs of a header, each ticked when the job exposes the patient. Adding,
// renaming and removing change only the check list; getJobs writes it into
// Jobs. A job is never listed twice, case ignored.
class TfrJobs : public QWidget
{
    Q_OBJECT
public:
    explicit TfrJobs(QWidget* parent = nullptr);

    // The job list edited (not owned); each line's Boolean object is its tick.
    TVaskStringList* Jobs() const { return FJobs; }
    void SetJobs(TVaskStringList* value) { FJobs = value; }

    // Shows the plain or the EPR Add, clears the check list and adds Jobs.
    void UpdateJobs();
    // Appends every job the check list does not hold yet (case ignored) with its tick.
    void AddJobs(const TVaskStringListReadOnly& list);
    // Writes the check list into Jobs, lines and ticks, when they differ from it.
    void getJobs();
    // Appends the job ticked, or says it "has already been entered" and changes nothing.
    void AddJob(const QString& text);

    TVaskCheckListBox* clbJobs;
    QPushButton* btnAdd;
    QPushButton* btnAddEPR;
    QPushButton* btnRename;
    QPushButton* btnRemove;

private:
    // The line holding the text, case ignored, other than `except`; -1 when none.
    int IndexOfJob(const QString& text, int except = -1) const;
    void ShowAlreadyEntered(const QString& text) const;
    void actnAddJobExecute();
    void actnAddJobEPRExecute();
    void actnRenameJobExecute();
    void actnDeleteJobExecute();
    void UpdateActions();

    TVaskStringList* FJobs = nullptr;
};
