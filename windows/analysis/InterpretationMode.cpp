/*
 * Shows and edits interpretation settings in a tabbed dialog. Most controls are bound through
 * three tables, FFlags, FLimits and FErrors, whose rows join a control to the settings field it
 * shows and the setter that takes its value back. The constructor runs the page builders, which
 * fill the tables once; setInterpretation then copies the given settings into FInterpretation and
 * loads the controls from that copy, and getInterpretation writes the controls into the copy and
 * hands it to the caller. Reading type, linearity, work exposures and measures have no table row,
 * so both methods treat them by hand and must be changed together.
 */
#include "windows/analysis/InterpretationMode.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskListBox.h"
#include "record/ReadingTypes.h"
#include "record/TarvoOptions.h"
#include "windows/base/HelpPages.h"
#include "windows/base/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The up-downs' range; a value typed outside it is kept.
constexpr int UpDownMax = 10000;

// Decimal random errors are written with as many digits as a stored single
// needs, so that reading the dialog back never rounds them.
const QString DecimalErrorFormat = QStringLiteral("%.7g");

TNumericEdit* NumberEdit(QWidget* parent)
{
    auto* edit = new TNumericEdit(parent);
    edit->setMaximumWidth(70);
    return edit;
}

// A numeric edit with its up-down on one line.
QWidget* WithUpDown(TNumericEdit* edit, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit);
    layout->addWidget(new TUpDown(*edit, 0, UpDownMax, row));
    // The stretch takes the spare width, so the up-down stays right beside its edit.
    layout->addStretch(1);
    return row;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // A QLabel guesses the format of its text by default; plain text shows the caption exactly as
    // written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A panel of the first page, its controls one under the other.
QVBoxLayout* PanelLayout(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 2, 8, 2);
    return layout;
}

// Maps the three-valued setting to a tristate box. tsNotSure leaves the switch and becomes the
// partial tick; LinearValue is the exact reverse, so a box the user leaves alone gives back the
// value it was loaded with.
Qt::CheckState LinearState(T3S value)
{
    switch (value) {
    case tsYes:
        return Qt::Checked;
    case tsNo:
        return Qt::Unchecked;
    case tsNotSure:
        break;
    }
    return Qt::PartiallyChecked;
}

// The partial tick is a real answer here, not a missing one: it is stored as tsNotSure.
T3S LinearValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return tsYes;
    case Qt::Unchecked:
        return tsNo;
    case Qt::PartiallyChecked:
        break;
    }
    return tsNotSure;
}

} // namespace

// The tab widget must stay declared before the pages in the class, because members are initialised
// in the order of declaration and the pages take it as their parent. FInterpretation is made here
// too, so setInterpretation has a container to copy into from the start.
TfInterpretationMode::TfInterpretationMode(QWidget* parent)
    : TVaskForm(parent)
    , pcInterpretation(new QTabWidget(this))
    , tsInterpretation(new QWidget(pcInterpretation))
    , tsResearch(new QWidget(pcInterpretation))
    , tsResearch2(new QWidget(pcInterpretation))
    , tsMeasures(new QWidget(pcInterpretation))
    , bOk(new QPushButton(tr("&Ok"), this))
    , bCancel(new QPushButton(tr("&Cancel"), this))
    , bHelp(new QPushButton(tr("&Help"), this))
    , FInterpretation(std::make_unique<TInterpretationContainer>())
{
    setWindowTitle(QStringLiteral("Please select the desired \"Interpretation\" Mode"));
    SetHelpUrl(HelpPages::InterpretationMode());
    // The builders must run once only: each appends rows to the control tables, and a second run
    // would bind further controls to the same settings.
    BuildInterpretationPage();
    BuildResearchPage();
    BuildResearch2Page();
    BuildMeasuresPage();
    pcInterpretation->addTab(tsInterpretation, QStringLiteral("\"Interpretation\""));
    pcInterpretation->addTab(tsResearch, QStringLiteral("Research"));
    pcInterpretation->addTab(tsResearch2, QStringLiteral("Research 2"));
    pcInterpretation->addTab(tsMeasures, QStringLiteral("Measures"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {bOk, bCancel, bHelp}) {
        button->setMinimumWidth(75);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcInterpretation, 1);
    layout->addLayout(buttons);
    resize(434, 405);

    bOk->setDefault(true);
    // Ok only ends the dialog with its result. No settings leave the dialog until the caller asks
    // for them with getInterpretation.
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    BindHelpButton(bHelp);
}

TfInterpretationMode::~TfInterpretationMode() = default;

// Makes a check box and its FFlags row, which is all that is needed for the box to be loaded and
// read back. The box is not put in a layout; the caller must do that.
QCheckBox* TfInterpretationMode::AddFlag(const QString& caption, QWidget* parent,
    bool TInterpretationSettings::*field, void (TInterpretation::*set)(bool))
{
    auto* box = new QCheckBox(caption, parent);
    FFlags.push_back({box, field, set});
    return box;
}

// Adds one grid row: a check box or plain label in column 0, an optional label in column 1, the
// edit with its up-down in column 2. The edit is created here and handed back through the
// reference parameter. With a null flag the row has no check box, setFlag is not used and the
// result is null.
QCheckBox* TfInterpretationMode::AddLimit(QGridLayout& grid, const QString& caption, const QString& label,
    TNumericEdit*& edit, bool TInterpretationSettings::*flag, void (TInterpretation::*setFlag)(bool),
    int32_t TInterpretationSettings::*limit, void (TInterpretation::*setLimit)(int32_t))
{
    // The page is found through the grid, so the grid must already be installed on its page, as
    // both callers do by passing the page to its constructor.
    QWidget* page = grid.parentWidget();
    QCheckBox* box = flag ? AddFlag(caption, page, flag, setFlag) : nullptr;
    edit = NumberEdit(page);
    FLimits.push_back({edit, limit, setLimit});
    // A new QGridLayout already counts one row, so the first limit lands in row 1 and row 0 stays
    // empty. Later calls append below whatever was added last, so the order of the calls is the
    // order on the page.
    const int row = grid.rowCount();
    if (box)
        grid.addWidget(box, row, 0);
    else
        grid.addWidget(new QLabel(caption, page), row, 0);
    // Without a label column 1 stays empty, and the edit still lines up with the others in column
    // 2.
    if (!label.isEmpty())
        grid.addWidget(new QLabel(label, page), row, 1);
    grid.addWidget(WithUpDown(edit, page), row, 2);
    return box;
}

// Makes an edit for a float setting and its FErrors row. Whether it takes whole numbers or
// decimals is not settled here, since that depends on the reading type; setInterpretation sets the
// mode at each load. The caller places the edit.
TNumericEdit* TfInterpretationMode::AddError(
    QWidget* parent, float TInterpretationSettings::*field, void (TInterpretation::*set)(float))
{
    TNumericEdit* edit = NumberEdit(parent);
    edit->SetFloatFormat(DecimalErrorFormat);
    FErrors.push_back({edit, field, set});
    return edit;
}

// Builds the first page from separate panels, so that FormShow can hide the two advanced ones as a
// whole. The page layout has no spacing and a hidden widget takes no room in it, so the remaining
// panels close up.
void TfInterpretationMode::BuildInterpretationPage()
{
    using S = TInterpretationSettings;
    using I = TInterpretation;
    QWidget* page = tsInterpretation;
    ptopmargin = new QWidget(page);
    ptopmargin->setFixedHeight(6);

    padvancedmode = new QWidget(page);
    cbReadingTypes = new QComboBox(padvancedmode);
    QStringList names;
    // The position in the combo box is used as the number of the reading type, in both directions.
    // The names must therefore come in the order of KDFReadingType, starting at 0.
    FillReadingTypeStrings(names);
    cbReadingTypes->addItems(names);
    cbReadingTypes->setMaxVisibleItems(10);
    cbLinear = new QCheckBox(QStringLiteral("Linear"), padvancedmode);
    // The third state is needed to show tsNotSure.
    cbLinear->setTristate(true);
    cbExcludeReadings = AddFlag(QStringLiteral("Exclude bad quality readings"), padvancedmode,
        &S::FExcludeReadings, &I::SetExcludeReadings);
    auto* readingType = new QHBoxLayout;
    readingType->addWidget(new QLabel(QStringLiteral("Reading Type"), padvancedmode));
    readingType->addWidget(cbReadingTypes);
    readingType->addStretch(1);
    QVBoxLayout* advanced = PanelLayout(padvancedmode);
    advanced->addLayout(readingType);
    advanced->addWidget(cbLinear);
    advanced->addWidget(cbExcludeReadings);

    pbasicmode = new QWidget(page);
    cbExcludeRanges = AddFlag(
        QStringLiteral("Exclude marked ranges"), pbasicmode, &S::FExcludeRanges, &I::SetExcludeRanges);
    cbDay = AddFlag(QStringLiteral("Pseudo Day Interpret"), pbasicmode, &S::FDay, &I::SetDay);
    QVBoxLayout* basic = PanelLayout(pbasicmode);
    basic->addWidget(cbExcludeRanges);
    basic->addWidget(cbDay);

    padvancedmode2 = new QWidget(page);
    cb252 = AddFlag(
        QStringLiteral("Convert into 2 rest days 5 work days format"), padvancedmode2, &S::FTFT, &I::SetTFT);
    PanelLayout(padvancedmode2)->addWidget(cb252);

    pbasicmode2 = new QWidget(page);
    // The list starts empty. Its rows depend on the settings and are made anew by
    // setInterpretation.
    clbWorkExposures = new TVaskCheckListBox(pbasicmode2);
    QVBoxLayout* exposures = PanelLayout(pbasicmode2);
    exposures->addWidget(new QLabel(QStringLiteral("Work Exposures"), pbasicmode2));
    exposures->addWidget(clbWorkExposures, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(ptopmargin);
    layout->addWidget(padvancedmode);
    layout->addWidget(pbasicmode);
    layout->addWidget(padvancedmode2);
    layout->addWidget(pbasicmode2, 1);
}

// Lays out the limits from top to bottom in the order of the calls. Rows are never numbered by
// hand except where a control spans the grid.
void TfInterpretationMode::BuildResearchPage()
{
    using S = TInterpretationSettings;
    using I = TInterpretation;
    QWidget* page = tsResearch;
    auto* grid = new QGridLayout(page);
    const QString limitAt = QStringLiteral("Limit at");
    cbCurbLongRest = AddLimit(*grid, QStringLiteral("Limit long rest periods"), limitAt, neCurbLongRestAt,
        &S::FCurbLongRest, &I::SetCurbLongRest, &S::FCurbLongRestAt, &I::SetCurbLongRestAt);
    cbcurblongwork = AddLimit(*grid, QStringLiteral("Limit long work periods"), limitAt, neCurbLongWorkAt,
        &S::FCurbLongWork, &I::SetCurbLongWork, &S::FCurbLongWorkAt, &I::SetCurbLongWorkAt);
    cbCurbReadings = AddLimit(*grid, QStringLiteral("Limit readings per day"), QStringLiteral("# readings"),
        neCurbReadingsAt, &S::FCurbReadings, &I::SetCurbReadings, &S::FCurbReadingsAt, &I::SetCurbReadingsAt);
    cbcurbrestdays = AddLimit(*grid, QStringLiteral("Limit rest days"), limitAt, necurbrestdaysat,
        &S::FCurbRestDays, &I::SetCurbRestDays, &S::FCurbRestDaysAt, &I::SetCurbRestDaysAt);
    cbcurbworkdays = AddLimit(*grid, QStringLiteral("Limit work days"), limitAt, necurbworkdaysat,
        &S::FCurbWorkDays, &I::SetCurbWorkDays, &S::FCurbWorkDaysAt, &I::SetCurbWorkDaysAt);

    cbWakeBed =
        AddFlag(QStringLiteral("Start days on Wake and end on Bed"), page, &S::FWakeBed, &I::SetWakeBed);
    // The row is fetched once, before anything is added to it, because rowCount grows with each
    // addition. After the five limits in rows 1 to 5 it is 6: the box goes to row 6, its
    // explanation to row 7, and the next limit to row 8.
    int row = grid->rowCount();
    grid->addWidget(cbWakeBed, row, 0, 1, 3);
    grid->addWidget(
        WrappedLabel(QStringLiteral("\"Days\" are Midnight to Midnight or Wake to Bed if ticked"), page),
        row + 1, 0, 1, 3);

    cbreadingsperday = AddLimit(*grid, QStringLiteral("Exclude days with few readings"), QString(),
        neReadingsPerDay, &S::FExcludeDaysWithFewReadings, &I::SetExcludeDaysWithFewReadings,
        &S::FExcludeDaysWithFewReadingsAt, &I::SetExcludeDaysWithFewReadingsAt);
    cblefttrimlongoffs = AddLimit(*grid, QStringLiteral("Left Trim Long Offs"), QStringLiteral("Trim at"),
        neLeftTrimLongOffsAt, &S::FLeftTrimLongOffs, &I::SetLeftTrimLongOffs, &S::FLeftTrimLongOffsAt,
        &I::SetLeftTrimLongOffsAt);
    // This length has no switch of its own, hence the null flag and setter; the null result is not
    // kept.
    AddLimit(*grid, QStringLiteral("Long off length"), QString(), neLongOffLength, nullptr, nullptr,
        &S::FLongOffLength, &I::SetLongOffLength);
    grid->setColumnStretch(2, 1);
    // Gives the spare height to an empty row below the last one, so the controls stay together at
    // the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

// Works as the first research page does, with the random error and its three decimal edits added
// below the limits.
void TfInterpretationMode::BuildResearch2Page()
{
    using S = TInterpretationSettings;
    using I = TInterpretation;
    QWidget* page = tsResearch2;
    auto* grid = new QGridLayout(page);
    cbleftcurblongrest = AddLimit(*grid, QStringLiteral("Left limit long rest periods"), QString(),
        neLeftCurbLongRestAt, &S::FLeftCurbLongRest, &I::SetLeftCurbLongRest, &S::FLeftCurbLongRestAt,
        &I::SetLeftCurbLongRestAt);
    cbleftcurblongwork = AddLimit(*grid, QStringLiteral("Left limit long work periods"), QString(),
        neLeftCurbLongWorkAt, &S::FLeftCurbLongWork, &I::SetLeftCurbLongWork, &S::FLeftCurbLongWorkAt,
        &I::SetLeftCurbLongWorkAt);
    cbcurblongdayshift = AddLimit(*grid, QStringLiteral("Limit conseuctive day shifts"), QString(),
        necurblongdayshiftat, &S::FCurbLongDayShifts, &I::SetCurbLongDayShifts, &S::FCurbLongDayShiftsAt,
        &I::SetCurbLongDayShiftsAt);
    cbcurblongafternoonshift = AddLimit(*grid, QStringLiteral("Limit consecutive afternoon shifts"),
        QString(), necurblongafternoonshiftat, &S::FCurbLongAfternoonShifts, &I::SetCurbLongAfternoonShifts,
        &S::FCurbLongAfternoonShiftsAt, &I::SetCurbLongAfternoonShiftsAt);
    cbcurblongnightshift = AddLimit(*grid, QStringLiteral("Limit conseuctive night shifts"), QString(),
        necurblongnightshiftat, &S::FCurbLongNightShifts, &I::SetCurbLongNightShifts,
        &S::FCurbLongNightShiftsAt, &I::SetCurbLongNightShiftsAt);
    cbCurbReadingsRandomly = AddLimit(*grid, QStringLiteral("Limit readings per day randomly"), QString(),
        neCurbReadingsRandomlyAt, &S::FCurbReadingsRandomly, &I::SetCurbReadingsRandomly,
        &S::FCurbReadingsRandomlyAt, &I::SetCurbReadingsRandomlyAt);

    cbrandomerrorabsolute = AddFlag(QStringLiteral("Add a random absolute value to all readings"), page,
        &S::FRandomErrorAbsolute, &I::SetRandomErrorAbsolute);
    nerandomerrorabsolutelowerrange =
        AddError(page, &S::FRandomErrorAbsoluteLowerRange, &I::SetRandomErrorAbsoluteLowerRange);
    nerandomerrorabsoluteupperrange =
        AddError(page, &S::FRandomErrorAbsoluteUpperRange, &I::SetRandomErrorAbsoluteUpperRange);
    nerandomerrorabsolutesteps = AddError(page, &S::FRandomErrorAbsoluteStep, &I::SetRandomErrorAbsoluteStep);
    // The three edits share one line of their own instead of grid columns, so their widths do not
    // disturb the limits above. The leading space indents them under their check box.
    auto* range = new QHBoxLayout;
    range->addSpacing(20);
    range->addWidget(new QLabel(QStringLiteral("From -ve:"), page));
    range->addWidget(nerandomerrorabsolutelowerrange);
    range->addWidget(new QLabel(QStringLiteral("to +ve:"), page));
    range->addWidget(nerandomerrorabsoluteupperrange);
    range->addWidget(new QLabel(QStringLiteral("in steps of:"), page));
    range->addWidget(nerandomerrorabsolutesteps);
    range->addStretch(1);
    // Six limits fill rows 1 to 6, so the box goes to row 7, the range line to row 8 and the note
    // to row 9.
    int row = grid->rowCount();
    grid->addWidget(cbrandomerrorabsolute, row, 0, 1, 3);
    grid->addLayout(range, row + 1, 0, 1, 3);
    grid->addWidget(WrappedLabel(QStringLiteral("These happen after the Limiting long periods. Used in "
                                                "conjunction  these can be used to pick out a middle "
                                                "section of work / rest periods"),
                        page),
        row + 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(grid->rowCount(), 1);
}

// Row numbers in this list stand for reading types, as in the combo box of the first page, so the
// two rely on the same order of names.
void TfInterpretationMode::BuildMeasuresPage()
{
    clbMeasures = new TVaskCheckListBox(tsMeasures);
    QStringList names;
    FillReadingTypeStrings(names);
    for (const QString& name : names)
        clbMeasures->AddItem(name);
    auto* layout = new QVBoxLayout(tsMeasures);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Exclude readings that do not have all of the following spirometry measures"),
        tsMeasures));
    layout->addWidget(clbMeasures, 1);
}

// The new container must come first, because setInterpretation loads the controls from whatever
// FInterpretation holds. References taken from the former container are dead afterwards.
void TfInterpretationMode::initialise()
{
    FInterpretation = std::make_unique<TInterpretationContainer>();
    setInterpretation(FInterpretation->Locked());
    pcInterpretation->setCurrentIndex(0);
}

// Can be called repeatedly: table controls are overwritten, the exposure rows are rebuilt and the
// measure ticks are set both ways, so nothing from an earlier load shows through.
void TfInterpretationMode::setInterpretation(const TInterpretationReadOnly& Interpretation)
{
    TInterpretation& own = FInterpretation->Editable();
    own.Copy(Interpretation);
    // Read after the copy, so the controls show what the dialog itself holds and will later hand
    // back.
    const TInterpretationSettings& settings = own.Settings();

    cbReadingTypes->setCurrentIndex(int(settings.FReadingType));
    cbLinear->setCheckState(LinearState(settings.FLinear));
    // The dot binds tighter than the member-pointer operator, so this reads the settings field
    // that flag.Field points to.
    for (const TFlagControl& flag : FFlags)
        flag.Box->setChecked(settings.*flag.Field);
    for (const TLimitControl& limit : FLimits)
        limit.Edit->SetIntegerValue(settings.*limit.Field);
    // The mode follows the settings being loaded. Choosing another type in the combo box does not
    // change it, since nothing is connected to that box.
    const TNEEntryType errorMode = settings.FReadingType == ortPEF ? neetInteger : neetFloat;
    for (const TErrorControl& error : FErrors) {
        // The mode is set before the value, so that the value is entered under the mode it will be
        // edited in.
        error.Edit->SetMode(errorMode);
        error.Edit->SetValue(settings.*error.Field);
    }

    // Emptied first, as a second load would otherwise append to the old rows. Row i must be
    // exposure i, because getInterpretation writes the ticks back by position.
    clbWorkExposures->clear();
    const TWorkExposureListReadOnly& exposures = own.WorkExposuresReadOnly();
    for (int i = 0; i < exposures.Count(); ++i) {
        clbWorkExposures->AddItem(exposures.getWorkExposureReadOnly(i).Description());
        clbWorkExposures->SetChecked(i, exposures.getWorkExposureReadOnly(i).Included());
    }
    for (KDFReadingType type : EnumValues<KDFReadingType>())
        clbMeasures->SetChecked(int(type), settings.FMustHaveMeasures.Contains(type));
}

// Expects that setInterpretation or initialise has loaded the controls, since it overwrites the
// dialog's copy with whatever they show. The caller's object is touched only by the final copy.
void TfInterpretationMode::getInterpretation(TInterpretation& Interpretation)
{
    // Editing the dialog's copy instead of the caller's object keeps the data that has no control
    // here.
    TInterpretation& own = FInterpretation->Editable();
    {
        // The inner block ends the bracket before the copy below, so the caller receives settings
        // whose update is finished.
        TUpdateBracket<TInterpretation> bracket(own);
        // A combo box with nothing selected has index -1, which max turns into 0, the first
        // reading type, instead of casting a negative number to the enumeration.
        own.SetReadingType(TarvoOptions().checkUIMode(uimResearch)
                ? static_cast<KDFReadingType>(std::max(cbReadingTypes->currentIndex(), 0))
                : ortPEF);
        own.SetLinear(LinearValue(cbLinear->checkState()));
        // The setters run in the order in which the builders registered the boxes. The parentheses
        // around the member pointer are required, because a call binds tighter.
        for (const TFlagControl& flag : FFlags)
            (own.*flag.Set)(flag.Box->isChecked());
        for (const TLimitControl& limit : FLimits)
            (own.*limit.Set)(limit.Edit->IntegerValue());
        for (const TErrorControl& error : FErrors)
            (own.*error.Set)(float(error.Edit->Value()));

        // Only the tick is written back; the other data of an exposure stays as it was copied in.
        TWorkExposureList& exposures = own.WorkExposures();
        // The smaller count keeps the index valid on both sides. With three exposures and two
        // rows, exposures 0 and 1 are written and the third keeps its tick.
        const int count = std::min(exposures.Count(), clbWorkExposures->count());
        for (int i = 0; i < count; ++i)
            exposures.getWorkExposure(i).SetIncluded(clbWorkExposures->Checked(i));

        // The set is built from nothing, so a measure the user unticked drops out without being
        // removed explicitly.
        TReadingTypeSet measures;
        for (KDFReadingType type : EnumValues<KDFReadingType>())
            if (clbMeasures->Checked(int(type)))
                measures.Include(type);
        own.SetMustHaveMeasures(measures);
    }
    Interpretation.Copy(own);
}

// The mode is asked for at each show, so a change of mode takes effect the next time the dialog
// appears.
void TfInterpretationMode::FormShow()
{
    const bool research = TarvoOptions().checkUIMode(uimResearch);
    // The tabs are hidden, not removed: the pages keep their place and their controls, which
    // getInterpretation still reads.
    for (QWidget* page : {tsResearch, tsResearch2, tsMeasures})
        pcInterpretation->setTabVisible(pcInterpretation->indexOf(page), research);
    padvancedmode->setVisible(research);
    padvancedmode2->setVisible(research);
    pcInterpretation->setCurrentIndex(0);
    bOk->setFocus();
}

// Tabs and panels are settled before the base class handles the event.
void TfInterpretationMode::showEvent(QShowEvent* event)
{
    FormShow();
    TVaskForm::showEvent(event);
}
