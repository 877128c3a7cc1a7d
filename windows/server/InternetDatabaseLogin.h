#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Login": the log-on to the record server. It runs the log-on itself and
// closes with OK only once the server has accepted the user (CurrentLoginInfo
// is then set); a refused attempt logs the user off and the dialog stays open
// for another. The e-mail address is remembered in the program options; the
// password is cleared on every showing and when the form goes back to the
// cache, and is never stored.
class Tfinternetdatabaselogin : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfinternetdatabaselogin(QWidget* parent = nullptr);

    static Tfinternetdatabaselogin* CreateForm()
    {
        return TCachedForm::CreateForm<Tfinternetdatabaselogin>();
    }
    void FreeForm() override;

    // The client version the log-on sends.
    static constexpr int ClientVersion = 2;

    QString EmailAddress() const;
    QString Password() const;

    // Runs one log-on attempt with the texts of the boxes.
    void LoginClick();

    QLabel* Label1;
    QLineEdit* edtemail;
    QLabel* Label2;
    QLineEdit* edtpassword;
    QLabel* Label3;
    QPushButton* Login;
    QPushButton* bcancel;
    QPushButton* bhelp;

protected:
    void initialise() override;
};
