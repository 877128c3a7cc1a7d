#pragma once

#include "foundation/ui/VaskForm.h"

#include <QStringList>

class QListWidget;
class QPushButton;

// "Please select the files you wish to open ...": every remembered file in a
// multi-select list, the first selected on showing; a double click answers OK.
class TfMRUFileListMoreDialog : public TVaskForm
{
    Q_OBJECT
public:
    explicit TfMRUFileListMoreDialog(QWidget* parent = nullptr);

    // Lists the names and selects the first.
    void SetFiles(const QStringList& files);
    // The selected names in list order.
    QStringList SelectedFiles() const;

    QListWidget* FileListBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
