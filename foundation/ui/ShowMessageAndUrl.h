#pragma once

#include "foundation/ui/VaskForm.h"

class QLabel;
class QPushButton;
class QScrollArea;
class TVaskPanel;

// The program's own message box: a caption, a message of any length, a help
// link under it, OK and optionally Cancel, and the connection checker's
// button for the one message that says the record server cannot be reached.
// The box sizes its message area to about four times as wide as the text is
// high, at least 300 pixels wide and within four fifths of the screen, and
// scrolls a message still too tall for that.
//
// The link shows its address with the first underscore as a blank and opens
// the address as given, and only when it is a web page (http or https).
class Tfshowmessageandurl : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfshowmessageandurl(QWidget* parent = nullptr);

    static Tfshowmessageandurl* CreateForm() { return TCachedForm::CreateForm<Tfshowmessageandurl>(); }

    // Prepares the box for one message and lays it out.
    void setup(const QString& frmtitle, const QString& msg, const QString& url, bool showcancel);

    // The address the link opens.
    const QString& Url() const { return FUrl; }

    float MessageWidth2HeightDesiredRatio = 4.0f;

    QScrollArea* sbmessage;
    TVaskPanel* pmessage;
    QLabel* lmessage;
    QLabel* lblurl;
    QPushButton* OK;
    QPushButton* bCancel;
    QPushButton* bconnectionchecker;

protected:
    void initialise() override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutFor(const QString& msg, const QString& link);
    // Puts the buttons in a row at the top given, each at least its designed
    // width and as wide as its caption.
    void PlaceButtons(int top);
    // The box width the buttons need beyond the design; 0 when none.
    int ButtonsWidth() const;
    void OpenLink();

    QString FUrl;
};

// Shows the box modally through the form cache; answers 1 for OK and 2 for Cancel.
int ShowMessageAndUrl(const QString& caption, const QString& message, const QString& url, bool showcancel);
