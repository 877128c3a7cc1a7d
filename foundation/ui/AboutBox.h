#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Lists the program's version information under its icon and title.
class TAboutBox : public TVaskForm
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    static TAboutBox* CreateForm() { return TCachedForm::CreateForm<TAboutBox>(); }

    QLabel* lblAppDescription;
    QLabel* imgAppIcon;
    QPlainTextEdit* versiondesc;
    QPushButton* OKButton;

protected:
    // Everything is filled as the box shows.
    void showEvent(QShowEvent* event) override;
};
