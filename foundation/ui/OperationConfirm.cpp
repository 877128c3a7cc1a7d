/*
 * Lays out a confirmation dialog by hand. The constructor sets the widths and the button places;
 * each ShowModal then fills the labels, measures the wrapped text and stacks the panels downwards
 * before the dialog opens. The buttons and reject all end in done with one of the two modal
 * results.
 */
#include "foundation/ui/OperationConfirm.h"

#include "foundation/ui/ModalResult.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 420;
constexpr int LabelLeft = 5;
constexpr int ButtonPanelHeight = 54;

// Gives the label the width and the height its wrapped text needs.
void FitLabel(QLabel* label, int width)
{
    // The height depends on the label's present text and word wrap, so both must be set before
    // this call.
    label->setGeometry(label->x(), label->y(), width, label->heightForWidth(width));
}

} // namespace

TOperationConfirm::TOperationConfirm(QWidget* parent)
    : TVaskForm(parent)
    , NumFilesPanel(new QWidget(this))
    , NumFiles(new QLabel(NumFilesPanel))
    , OpDescPanel(new QWidget(this))
    , OperationDesc(new QLabel(OpDescPanel))
    , mainPanel(new QWidget(this))
    , ButtonPanel(new QWidget(this))
    , OK(new QPushButton(tr("OK"), ButtonPanel))
    , Cancel(new QPushButton(tr("Cancel"), ButtonPanel))
    , Options(new QPushButton(tr("Options"), ButtonPanel))
    , bhelp(new QPushButton(tr("&Help"), ButtonPanel))
{
    setWindowTitle("Please confirm choice ...");
    for (QLabel* label : {NumFiles, OperationDesc}) {
        label->setWordWrap(true);
        // Angle brackets in a description are shown as typed instead of being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->move(LabelLeft, 5);
    }
    NumFilesPanel->setGeometry(0, 0, ClientWidth, 20);
    // 420 - 10 gives 410, which leaves 5 on either side of the text.
    LabelWidth = NumFilesPanel->width() - 10;
    // Each button takes 75 plus a gap of 6, so the three start at 177, 258 and 339.
    OK->setGeometry(ClientWidth - 3 * 81, 15, 75, 25);
    Cancel->setGeometry(ClientWidth - 2 * 81, 15, 75, 25);
    bhelp->setGeometry(ClientWidth - 81, 15, 75, 25);
    Options->setGeometry(LabelLeft, 15, 75, 25);
    Options->hide();
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    BindHelpButton(bhelp);
}

int TOperationConfirm::ShowModal(int NumberOfFiles, bool ShowNumFiles, const QString& Text)
{
    OperationDesc->setText(Text);
    NumFiles->setText(
        "You have chosen to perform this operation on " + QString::number(NumberOfFiles) + " files.");
    const int numFilesHeight = ShowNumFiles ? 25 : 0;
    NumFilesPanel->setVisible(ShowNumFiles);
    FitLabel(NumFiles, LabelWidth);
    FitLabel(OperationDesc, LabelWidth);
    const int descHeight = OperationDesc->height() + 15;

    NumFilesPanel->setGeometry(0, 0, ClientWidth, numFilesHeight);
    OpDescPanel->setGeometry(0, numFilesHeight, ClientWidth, descHeight);
    mainPanel->setGeometry(0, numFilesHeight + descHeight, ClientWidth, 0);
    ButtonPanel->setGeometry(0, numFilesHeight + descHeight, ClientWidth, ButtonPanelHeight);
    // With the count shown and a description 20 high, the height is 25 + 35 + 54 = 114.
    setFixedSize(ClientWidth, numFilesHeight + descHeight + ButtonPanelHeight);
    return TVaskForm::ShowModal();
}

void TOperationConfirm::reject()
{
    done(mrCancel);
}

void TOperationConfirm::hideEvent(QHideEvent* event)
{
    TVaskForm::hideEvent(event);
    // The help address lasts for one showing, so it has to be set again before the next.
    SetHelpUrl(QString());
}
