/*
 * Shows the program's options in a tabbed dialog and writes them back on OK. The constructor
 * builds the tabs once; ShowModal then refills the fields from ProgramOptions, TarvoOptions and
 * the optional recent-file counts before the dialog runs, so edits dropped by an earlier Cancel do
 * not come back. While it is open the handlers change only the fields, and OKClick passes them to
 * StoreOptionsFromForm. Hidden tabs and boxes keep their fields, which take part in filling and
 * storing, so an option added to one of these two methods belongs in the other as well.
 */
#include "windows/base/OptionsForm.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/PlatformText.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/BrowseFolder.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "record/TarvoOptions.h"
#include "record/UIModeTexts.h"
#include "session/BuiltInAddresses.h"
#include "session/ProgramOptions.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/RecentFileCounts.h"
#include "windows/base/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString OptionsHelpUrl = QStringLiteral("https://www.tarvo.example/help/options.html");
// The up-downs' range; a value typed outside it is kept.
constexpr int UpDownMax = 1000;

// Runs a handler of the dialog; an error is shown, never passed to the event loop.
template <class Handler> void Guarded(Handler handler)
{
    // The two handlers differ in where the text comes from: the program's own Exception gives
    // Message(), a standard exception gives what(), read here as UTF-8.
    try {
        handler();
    } catch (const Exception& e) {
        ShowMessageBox(QStringLiteral("Unexpected Error: ") + e.Message(), MB_OK | MB_ICONERROR);
    } catch (const std::exception& e) {
        ShowMessageBox(
            QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()), MB_OK | MB_ICONERROR);
    }
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    // Plain text format keeps the label from reading its text as markup. A line break inside the
    // text still breaks the line, besides the breaks that word wrap adds.
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPlainTextEdit* ReadOnlyMemo(const QStringList& lines, QWidget* parent)
{
    // Each entry of the list becomes a line of its own. With no focus policy the memo is passed
    // over by the Tab key, so the keyboard moves only between fields that can be changed.
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setPlainText(lines.join(u'\n'));
    memo->setFocusPolicy(Qt::NoFocus);
    return memo;
}

QToolButton* EllipsisButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    return button;
}

// An edit with its "..." button on one line.
QWidget* WithButton(QLineEdit* edit, QToolButton* button, QWidget* parent)
{
    // Adding the edit and the button to this layout makes the row their parent, whatever parent
    // they were created with, so the row is what a tab has to place. The edit takes all spare
    // width.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

TNumericEdit* NumberEdit(TNEEntryType mode, QWidget* parent)
{
    // The two-decimal format is set in both modes; only the mode tells whole-number fields from
    // fractional ones. The width limit keeps the edits short in form layouts that would otherwise
    // stretch them.
    auto* edit = new TNumericEdit(parent);
    edit->SetMode(mode);
    edit->SetFloatFormat(QStringLiteral("%1.2f"));
    edit->setMaximumWidth(80);
    return edit;
}

// A numeric edit with its up-down on one line.
QWidget* WithUpDown(TNumericEdit* edit, TUpDown*& upDown, QWidget* parent)
{
    // The up-down is created here, since it needs the finished edit, and is handed back through
    // the reference into the form's own member. The stretch at the end keeps the pair together at
    // the left.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    upDown = new TUpDown(*edit, 0, UpDownMax, row);
    layout->addWidget(edit);
    layout->addWidget(upDown);
    layout->addStretch(1);
    return row;
}

// Whole numbers of the serial plot: 0 or less means 1.
int AtLeastOne(int value)
{
    return value <= 0 ? 1 : value;
}

} // namespace

TfOptions::TfOptions(QWidget* parent)
    : TVaskForm(parent)
    , OptionsPC(new QTabWidget(this))
    , tsinternet(new QWidget(OptionsPC))
    , tsGeneral(new QWidget(OptionsPC))
    , Files(new QWidget(OptionsPC))
    , tsPrinting(new QWidget(OptionsPC))
    , tsAnalysis(new QWidget(OptionsPC))
    , tsSerialPlot(new QWidget(OptionsPC))
    , tsEPR(new QWidget(OptionsPC))
    , OK(new QPushButton(tr("&Ok"), this))
    , Cancel(new QPushButton(tr("&Cancel"), this))
    , bhelp(new QPushButton(tr("&Help"), this))
    , BrowseFolder1(new TBrowseFolder(this))
{
    setWindowTitle(QStringLiteral("Please select options ..."));
    SetHelpUrl(OptionsHelpUrl);
    // The tabs are built before the connections below, because the buttons and the check box
    // connected there are created by these methods. Connecting earlier would use pointers that are
    // not set yet.
    BuildInternetTab();
    BuildGeneralTab();
    BuildFilesTab();
    BuildPrintingTab();
    BuildAnalysisTab();
    BuildSerialPlotTab();
    BuildEPRTab();
    OptionsPC->addTab(tsinternet, QStringLiteral("Internet"));
    OptionsPC->addTab(tsGeneral, QStringLiteral("General"));
    OptionsPC->addTab(Files, QStringLiteral("Files"));
    OptionsPC->addTab(tsPrinting, QStringLiteral("Printing"));
    OptionsPC->addTab(tsAnalysis, QStringLiteral("Analysis"));
    OptionsPC->addTab(tsSerialPlot, QStringLiteral("Serial Plot"));
    OptionsPC->addTab(tsEPR, QStringLiteral("EPR"));

    BrowseFolder1->SetFlags(TBrowseInfoFlagSet(bfFileSysDirsOnly) | bfStatusText);
    BrowseFolder1->SetParent(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {OK, Cancel, bhelp}) {
        button->setMinimumWidth(75);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OptionsPC, 1);
    layout->addLayout(buttons);
    resize(480, 470);

    OK->setDefault(true);
    // An error while storing is shown by Guarded, and because OKClick closes the dialog only after
    // storing, the dialog then stays open with the fields as typed.
    ConnectGuarded(OK, &QPushButton::clicked, this, [this] { Guarded([this] { OKClick(); }); });
    // Cancel needs no undoing: the handlers change nothing but the fields, and the next ShowModal
    // fills those again.
    ConnectGuarded(Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    BindHelpButton(bhelp);
    ConnectGuarded(sbchoosepersonalfile, &QToolButton::clicked, this,
        [this] { Guarded([this] { sbchoosepersonalfileClick(); }); });
    // Both "..." buttons for the default directory share one handler, which writes to the single
    // edit on the Files tab.
    for (QToolButton* browse : {SpeedButton1, SpeedButton2})
        ConnectGuarded(
            browse, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
    // clicked comes only from the user, not from setChecked. Filling the form therefore ticks the
    // box without running cbUseEPRClick, which would put the built-in strings into empty edits.
    ConnectGuarded(cbUseEPR, &QCheckBox::clicked, this,
        [this](bool checked) { Guarded([this, checked] { cbUseEPRClick(checked); }); });
}

void TfOptions::BuildInternetTab()
{
    edtpersonalfile = new QLineEdit(tsinternet);
    sbchoosepersonalfile = EllipsisButton(tsinternet);
    mpersonalfileexplain = ReadOnlyMemo(
        {QStringLiteral("The internet database cannot store personal details on your "),
            QStringLiteral("patients so the data is anonymised before it is sent. The personal "),
            QStringLiteral("data is stored on your computer and is collated when opening files "),
            QStringLiteral("from the internet. It is possible to share this file across a network to "),
            QStringLiteral("enable for multi user environments.")},
        tsinternet);
    // The text is already split into five lines, so wrapping is turned off; a wrapped line would
    // not fit the height set below.
    mpersonalfileexplain->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for the five lines of the text plus 14 pixels for frame and margins: a line spacing of
    // 16 gives 94. The 5 has to follow the number of lines in the list above.
    mpersonalfileexplain->setFixedHeight(mpersonalfileexplain->fontMetrics().lineSpacing() * 5 + 14);
    edtwebserviceurl = new QLineEdit(tsinternet);

    auto* layout = new QVBoxLayout(tsinternet);
    layout->addWidget(new QLabel(QStringLiteral("Patient Details File"), tsinternet));
    layout->addWidget(mpersonalfileexplain);
    layout->addWidget(WithButton(edtpersonalfile, sbchoosepersonalfile, tsinternet));
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("URL of the Tarvo Server"), tsinternet));
    layout->addWidget(edtwebserviceurl);
    layout->addStretch(1);
}

void TfOptions::BuildGeneralTab()
{
    mrugrp = new QGroupBox(QStringLiteral("Recent Files"), tsGeneral);
    // The edits start with the group as parent and move into the rows that WithUpDown makes. The
    // same calls set udMRUShow and udMRUStore.
    MRUShow = NumberEdit(neetInteger, mrugrp);
    MRUStore = NumberEdit(neetInteger, mrugrp);
    auto* mru = new QFormLayout(mrugrp);
    mru->addRow(QStringLiteral("Files shown"), WithUpDown(MRUShow, udMRUShow, mrugrp));
    mru->addRow(QStringLiteral("Files remembered"), WithUpDown(MRUStore, udMRUStore, mrugrp));

    lMode = new QLabel(QStringLiteral("User Interface Mode"), tsGeneral);
    ccbUIMode = new QComboBox(tsGeneral);

    Excel = new QGroupBox(QStringLiteral("Excel"), tsGeneral);
    // Radio buttons with the same parent exclude each other, so the group box alone makes these
    // two a choice and no button group is needed.
    ExcelNone = new QRadioButton(QStringLiteral("&None"), Excel);
    Excel97 = new QRadioButton(QStringLiteral("Excel 9&7"), Excel);
    auto* excel = new QVBoxLayout(Excel);
    excel->addWidget(ExcelNone);
    excel->addWidget(Excel97);

    auto* layout = new QVBoxLayout(tsGeneral);
    layout->addWidget(mrugrp);
    layout->addWidget(lMode);
    layout->addWidget(ccbUIMode);
    layout->addWidget(Excel);
    layout->addStretch(1);
}

void TfOptions::BuildFilesTab()
{
    edtDefaultDirectory = new QLineEdit(Files);
    // Opens the same folder choice as SpeedButton1, through the shared connection in the
    // constructor.
    SpeedButton2 = EllipsisButton(Files);
    edtPrefix = new QLineEdit(Files);
    auto* layout = new QFormLayout(Files);
    layout->addRow(QStringLiteral("Default Directory"), WithButton(edtDefaultDirectory, SpeedButton2, Files));
    layout->addRow(QStringLiteral("File Prefix"), edtPrefix);
}

void TfOptions::BuildPrintingTab()
{
    cbReverseOrder = new QCheckBox(QStringLiteral("Print in reverse order"), tsPrinting);
    cbPrintSafe = new QCheckBox(QStringLiteral("High compatibility printing"), tsPrinting);
    auto* layout = new QVBoxLayout(tsPrinting);
    layout->addWidget(
        WrappedLabel(QStringLiteral("Print in reverse order if your printouts have their last page "
                                    "first. (Some\nprinters do this, some don't)."),
            tsPrinting));
    layout->addWidget(cbReverseOrder);
    layout->addSpacing(12);
    layout->addWidget(
        WrappedLabel(QStringLiteral("Use high compatibility if you are having trouble printing. High "
                                    "compatibility printing is slower, but can cope better with non "
                                    "standard printer drivers."),
            tsPrinting));
    layout->addWidget(cbPrintSafe);
    layout->addStretch(1);
}

void TfOptions::BuildAnalysisTab()
{
    // These boxes are worded as "Hide", so a tick means that the feature is not drawn. That
    // matches the Hide options they are filled from and stored to, and no value is turned round on
    // the way.
    cbHideComplexScores = new QCheckBox(QStringLiteral("Hide complex scores on Daily PEF Graph"), tsAnalysis);
    cbHourlyErrorBars = new QCheckBox(QStringLiteral("Hide Error Bars on Hourly Graphs"), tsAnalysis);
    cbTimepointV1 = new QCheckBox(QStringLiteral("Hide Timepoint V1 95% confidence line"), tsAnalysis);
    cbTimepointV2 = new QCheckBox(QStringLiteral("Hide Timepoint V2 95% confidence line"), tsAnalysis);
    auto* layout = new QVBoxLayout(tsAnalysis);
    layout->addWidget(
        WrappedLabel(QStringLiteral("The complex scores on the Daily PEF Graph can be hidden so "
                                    "that\nthe graph can be analysed by eye without bias."),
            tsAnalysis));
    layout->addWidget(cbHideComplexScores);
    layout->addSpacing(12);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Some features of the hourly graphs can be hidden for clearer viewing"), tsAnalysis));
    layout->addWidget(cbHourlyErrorBars);
    layout->addWidget(cbTimepointV1);
    layout->addWidget(cbTimepointV2);
    layout->addStretch(1);
}

void TfOptions::BuildSerialPlotTab()
{
    auto* onScreen = new QGroupBox(QStringLiteral("On Screen"), tsSerialPlot);
    neCMsPerDay = NumberEdit(neetFloat, onScreen);
    neCMsPerReading = NumberEdit(neetFloat, onScreen);
    neDaysPerGraph = NumberEdit(neetInteger, onScreen);
    auto* whenPrinted = new QGroupBox(QStringLiteral("When Printed"), tsSerialPlot);
    neDaysPerPageWidth = NumberEdit(neetInteger, whenPrinted);
    neGraphsPerPageHeight = NumberEdit(neetInteger, whenPrinted);
    cbUsePageScaling = new QCheckBox(QStringLiteral("Use Printer Scaling"), whenPrinted);

    // The labels of both groups share one width, so that the edits line up.
    QList<QLabel*> labels;
    // Makes a label and also remembers it in `labels`. A row added without this helper would be
    // left out of the common width worked out below.
    const auto label = [&labels](const QString& text, QWidget* group) {
        labels.append(new QLabel(text, group));
        return labels.last();
    };
    auto* screen = new QFormLayout(onScreen);
    screen->addRow(label(QStringLiteral("Centimetres per Day (X Scale) "), onScreen), neCMsPerDay);
    screen->addRow(label(QStringLiteral("Centimetres per Reading (Y Scale)"), onScreen), neCMsPerReading);
    screen->addRow(label(QStringLiteral("Days per Graph"), onScreen),
        WithUpDown(neDaysPerGraph, udDaysPerGraph, onScreen));
    auto* printed = new QFormLayout(whenPrinted);
    printed->addRow(label(QStringLiteral("Days per Page Width"), whenPrinted),
        WithUpDown(neDaysPerPageWidth, udDaysPerPageWidth, whenPrinted));
    printed->addRow(label(QStringLiteral("Graphs per Page Height"), whenPrinted),
        WithUpDown(neGraphsPerPageHeight, udGraphsPerPageHeight, whenPrinted));
    // Added without a label, the check box spans both columns of the form.
    printed->addRow(cbUsePageScaling);
    // The widest label sets the width for both groups: with size hints of 150, 190 and 120 every
    // label gets at least 190. This has to come after the last label is made.
    int labelWidth = 0;
    for (QLabel* each : labels)
        labelWidth = std::max(labelWidth, each->sizeHint().width());
    for (QLabel* each : labels)
        each->setMinimumWidth(labelWidth);

    // A second "..." for the default directory; the Files tab it belongs to is
    // hidden, and on this tab it has no field of its own, so it is not shown.
    SpeedButton1 = EllipsisButton(tsSerialPlot);
    SpeedButton1->hide();

    Memo1 = ReadOnlyMemo(
        {QStringLiteral("The \"On Screen\" values scale the serial plot on the screen, and on "
                        "the printer when \"Use Printer Scaling\" is not ticked. Larger values "
                        "zoom in, smaller values zoom out. Each graph shows \"Days per Graph\" "
                        "days; further graphs are drawn below it."),
            QStringLiteral("The \"When Printed\" values scale the printed plot when \"Use Printer "
                           "Scaling\" is ticked.")},
        tsSerialPlot);

    auto* layout = new QVBoxLayout(tsSerialPlot);
    layout->addWidget(onScreen);
    layout->addWidget(whenPrinted);
    // The memo takes the height left over, so the two groups above keep their natural size.
    layout->addWidget(Memo1, 1);
}

void TfOptions::BuildEPRTab()
{
    cbUseEPR = new QCheckBox(QStringLiteral("Interact with the Electronic Patient Record Database"), tsEPR);
    edtEPRConnectionString = new QLineEdit(tsEPR);
    edtDemographicConnectionString = new QLineEdit(tsEPR);
    // Connection strings are never shown.
    edtEPRConnectionString->setEchoMode(QLineEdit::Password);
    // The echo mode changes only what is drawn; text() still gives the real string, so filling and
    // storing work as with any other edit.
    edtDemographicConnectionString->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(tsEPR);
    layout->addWidget(cbUseEPR);
    layout->addWidget(new QLabel(QStringLiteral("EPR Connection String"), tsEPR));
    layout->addWidget(edtEPRConnectionString);
    layout->addWidget(new QLabel(QStringLiteral("Demographic Database Connection String"), tsEPR));
    layout->addWidget(edtDemographicConnectionString);
    layout->addStretch(1);
}

void TfOptions::initialise()
{
    // Null means that no recent-file counts are being edited; filling and storing both test for
    // it.
    FRecentFiles = nullptr;
}

int TfOptions::ShowModal(IRecentFileCounts* recentFiles)
{
    // Has to be set before FormShow, which reads the counts through it. The object is not owned
    // and must live until the dialog closes, as OK writes through the same pointer. Null is
    // allowed and leaves the two count fields blank.
    FRecentFiles = recentFiles;
    FormShow();
    return TVaskForm::ShowModal();
}

void TfOptions::FormShow()
{
    // Each showing starts on the Internet tab, whichever tab was open when the dialog last closed.
    OptionsPC->setCurrentWidget(tsinternet);
    Excel->setVisible(TarvoOptions().checkUIMode(uimResearch));
    lMode->hide();
    ccbUIMode->hide();
    mrugrp->hide();
    // The two timepoint boxes are hidden but still filled and stored, so an OK writes back the
    // settings they were given.
    cbTimepointV1->hide();
    cbTimepointV2->hide();
    // The tabs are hidden, not removed, so their fields stay usable for ShowOptionsInForm and
    // StoreOptionsFromForm. They are looked up by widget, so the order of the addTab calls may
    // change without touching this.
    for (QWidget* hidden : {tsGeneral, Files, tsEPR})
        OptionsPC->setTabVisible(OptionsPC->indexOf(hidden), false);
    OptionsPC->setTabVisible(OptionsPC->indexOf(tsinternet), true);
    ShowOptionsInForm();
}

void TfOptions::ShowOptionsInForm()
{
    // Read-only references: filling the form changes no option.
    const TProgramOptions& program = ProgramOptions();
    const TTarvoOptions& display = TarvoOptions();
    edtpersonalfile->setText(program.InternetPersonalDetailsFilename());
    edtwebserviceurl->setText(program.InternetWebServiceURL());
    // Without a counts object the fields are cleared, so that numbers from an earlier showing do
    // not stay behind.
    if (FRecentFiles) {
        MRUShow->SetIntegerValue(FRecentFiles->MaxMRUDisplayCount());
        MRUStore->SetIntegerValue(FRecentFiles->MaxMRUStoreCount());
    } else {
        MRUShow->clear();
        MRUStore->clear();
    }
    ccbUIMode->setCurrentIndex(ccbUIMode->findText(UIModeToString(display.GetUIMode())));
    // Version 0 ticks "None" and 1 ticks "Excel 97"; any other value ticks neither of them.
    ExcelNone->setChecked(program.ExcelVersion == 0);
    Excel97->setChecked(program.ExcelVersion == 1);
    edtDefaultDirectory->setText(program.DefaultDirectory);
    edtPrefix->setText(program.FilePrefix);
    cbReverseOrder->setChecked(program.ReversePrinting);
    cbPrintSafe->setChecked(program.PrintCompatibility);
    cbHideComplexScores->setChecked(display.HideComplexScores());
    cbHourlyErrorBars->setChecked(display.HideHourlyErrorBars());
    cbTimepointV1->setChecked(display.HideTimepointV195Line());
    cbTimepointV2->setChecked(display.HideTimepointV295Line());
    neCMsPerDay->SetFloatValue(display.SPCMsPerDay());
    neCMsPerReading->SetFloatValue(display.SPCMsPerReadingInterval());
    neDaysPerGraph->SetIntegerValue(display.SPDaysPerPage());
    neDaysPerPageWidth->SetIntegerValue(display.SPDaysPerPageWidth());
    neGraphsPerPageHeight->SetIntegerValue(display.SPGraphsPerPageHeight());
    cbUsePageScaling->setChecked(display.SPUsePageScaling());
    // StoreOptionsFromForm tests the same switch. With it off the three EPR fields are neither
    // filled nor stored, so their blank contents cannot replace the saved connection strings.
    if (EPRUserInterfaceSwitch()) {
        cbUseEPR->setChecked(program.UseEPR());
        edtEPRConnectionString->setText(program.EPRConnectionString());
        edtDemographicConnectionString->setText(program.DemographicConnectionString());
    }
}

void TfOptions::StoreOptionsFromForm()
{
    TProgramOptions& program = ProgramOptions();
    TTarvoOptions& display = TarvoOptions();
    // With neither button ticked the stored version stays as it is, so a value other than 0 and 1
    // is not overwritten by a form that could not show it.
    if (ExcelNone->isChecked())
        program.ExcelVersion = 0;
    else if (Excel97->isChecked())
        program.ExcelVersion = 1;
    // Follows the test in ShowOptionsInForm: without a counts object the fields were cleared, and
    // there is nothing to write them to.
    if (FRecentFiles) {
        FRecentFiles->SetMaxMRUDisplayCount(MRUShow->IntegerValue());
        FRecentFiles->SetMaxMRUStoreCount(MRUStore->IntegerValue());
    }
    // The directory is kept with its trailing backslash, even when it was typed without one;
    // SpeedButton1Click takes it off again for the folder dialog.
    program.DefaultDirectory = AddTrailingBackslash(edtDefaultDirectory->text());
    program.FilePrefix = edtPrefix->text();
    program.ReversePrinting = cbReverseOrder->isChecked();
    program.PrintCompatibility = cbPrintSafe->isChecked();
    display.SetHideComplexScores(cbHideComplexScores->isChecked());
    display.SetHideHourlyErrorBars(cbHourlyErrorBars->isChecked());
    display.SetHideTimepointV195Line(cbTimepointV1->isChecked());
    display.SetHideTimepointV295Line(cbTimepointV2->isChecked());
    // The two scales are fractional and are stored as the edits give them, narrowed to float. The
    // lower limit of 1 applies only to the whole numbers below.
    display.SetSPCMsPerDay(float(neCMsPerDay->FloatValue()));
    display.SetSPCMsPerReadingInterval(float(neCMsPerReading->FloatValue()));
    // The up-downs go down to 0, and more can be typed than they allow, so the limit is applied
    // here: 0 and -4 are stored as 1, while 7 stays 7.
    display.SetSPDaysPerPage(AtLeastOne(neDaysPerGraph->IntegerValue()));
    display.SetSPDaysPerPageWidth(AtLeastOne(neDaysPerPageWidth->IntegerValue()));
    display.SetSPGraphsPerPageHeight(AtLeastOne(neGraphsPerPageHeight->IntegerValue()));
    display.SetSPUsePageScaling(cbUsePageScaling->isChecked());
    // The edits may be stored here because the same switch let ShowOptionsInForm fill them.
    if (EPRUserInterfaceSwitch()) {
        program.SetEPRConnectionString(edtEPRConnectionString->text());
        program.SetDemographicConnectionString(edtDemographicConnectionString->text());
        program.SetUseEPR(cbUseEPR->isChecked());
    }
    try {
        display.SetUIMode(StringToUIMode(ccbUIMode->currentText()));
    } catch (const Exception&) {
        display.SetUIMode(uimBasic);
    }
    program.SetInternetPersonalDetailsFilename(edtpersonalfile->text());
    // Blanks around the address, easily picked up when pasting, are cut off; the file name above
    // is stored exactly as it stands in the edit.
    program.SetInternetWebServiceURL(Trim(edtwebserviceurl->text()));
    // Comes last, when the connection strings and the EPR switch from the form are already in
    // place.
    program.getEPROptionsFromDatabase();
}

void TfOptions::OKClick()
{
    // Storing goes first, so that mrOk is answered only when it went through without an error.
    StoreOptionsFromForm();
    done(mrOk);
}

void TfOptions::sbchoosepersonalfileClick()
{
    // The dialog starts from the name now in the edit. The choice changes only the edit and
    // reaches the options on OK; a cancelled dialog leaves it alone. Qt gives paths with forward
    // slashes, hence the conversion to the platform's own separators.
    QFileDialog& dialog = OpenKPDDialog();
    dialog.selectFile(edtpersonalfile->text());
    if (ExecuteFileDialog(dialog))
        edtpersonalfile->setText(QDir::toNativeSeparators(dialog.selectedFiles().value(0)));
}

void TfOptions::SpeedButton1Click()
{
    // The folder dialog gets the directory without its trailing backslash, and the chosen one gets
    // it back, so the edit holds the same form that StoreOptionsFromForm keeps. Cancelling leaves
    // the edit unchanged.
    BrowseFolder1->SetDirectory(RemoveTrailingBackslash(edtDefaultDirectory->text()));
    if (BrowseFolder1->Execute())
        edtDefaultDirectory->setText(AddTrailingBackslash(BrowseFolder1->Directory()));
}

void TfOptions::cbUseEPRClick(bool checked)
{
    // Taking the tick away leaves both strings in their edits, so that ticking the box again finds
    // them there.
    if (!checked)
        return;
    const THourglass hourglass(*this);
    // Only an empty edit gets the built-in string. A string that was loaded or typed stays, and
    // the two edits are decided separately.
    if (edtEPRConnectionString->text().isEmpty())
        edtEPRConnectionString->setText(BuiltInEPRConnectionString());
    if (edtDemographicConnectionString->text().isEmpty())
        edtDemographicConnectionString->setText(BuiltInDemographicConnectionString());
}
