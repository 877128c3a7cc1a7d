#pragma once

#include "windows/base/PaperTrailListMDI.h"

// "Exclusions and Comments": the comments of the bound record - current,
// deleted or all - with the details of the chosen one (the paper trail of
// TfPaperTrailListMDI). Edit replaces a comment by an edited copy.
class TfViewComments : public TfPaperTrailListMDI
{
    Q_OBJECT
public:
    explicit TfViewComments(QWidget* parent = nullptr);

    QGroupBox* const gbComments = gbList;
    QTreeWidget* const lvComments = lvList;
    QLineEdit* const edtStart;
    QLineEdit* const edtEnd;
    QLineEdit* const edtExcluded;
    QLineEdit* const edtDeleted;
    QLineEdit* const edtUserName;
    TVaskMemo* const mComment = mText;

protected:
    int EntryCount() const override;
    bool EntryDeleted(int Index) const override;
    // Dates in words, excluded and deleted ("Yes" or "No"), user name, the text on one line.
    QStringList EntryTexts(int Index) const override;
    void ShowEntry(int Index) override;
    void EditEntry(int Index) override;
    void SetEntryDeleted(int Index, bool Deleted) override;
};
