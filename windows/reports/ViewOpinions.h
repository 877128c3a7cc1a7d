#pragma once

#include "windows/base/PaperTrailListMDI.h"

// "Opinions": the expert opinions of the bound record - current, deleted or
// all - with the details of the chosen one (the paper trail of
// TfPaperTrailListMDI). Edit replaces an opinion by an edited copy.
// The client area starts at 640 by 480.
class TfViewOpinions : public TfPaperTrailListMDI
{
    Q_OBJECT
public:
    explicit TfViewOpinions(QWidget* parent = nullptr);

    QGroupBox* const gbOpinions = gbList;
    QTreeWidget* const lvOpinions = lvList;
    QLineEdit* const edtDate;
    QLineEdit* const edtDeleted;
    QLineEdit* const edtUserName;
    QLineEdit* const edtScore;
    TVaskMemo* const mOpinion = mText;
    QPushButton* const btnEdit = bEdit;
    QPushButton* const btnDelete = bDelete;
    QPushButton* const btnRestore = bRestore;

protected:
    void showEvent(QShowEvent* event) override;

    int EntryCount() const override;
    bool EntryDeleted(int Index) const override;
    // User name, score, opinion, date ("14th April 2025"), deleted ("Yes" or "No").
    QStringList EntryTexts(int Index) const override;
    void ShowEntry(int Index) override;
    void EditEntry(int Index) override;
    void SetEntryDeleted(int Index, bool Deleted) override;

private:
    bool FShown = false;
};
