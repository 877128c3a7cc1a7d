/*
 * Copies the options to and from the settings store, single values mostly as text and the pick
 * lists as a tree of sub-keys. Loading starts from the defaults and lets each readable value
 * replace its own, so one bad entry does not cost the others. Saving uses the same sections and
 * value names, so a name or text form changed on one side has to change on the other too.
 */
#include "session/TarvoOptionsRegistry.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FormatSettings.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/StringRoutines.h"
#include "record/TarvoOptions.h"
#include "record/UIModeTexts.h"
#include "session/YesNoSettings.h"

#include <QLocale>

#include <exception>
#include <memory>

namespace {

const QString AnalysisSection = QStringLiteral("Options\\Analysis");
const QString OptionsSection = QStringLiteral("Options");
const QString KeyNameValuesSection = QStringLiteral("Options\\KeyNameValues");

// Takes the plain key name. A backslash separates the levels of a section, so an unescaped name
// such as A\B would be stored as key B below key A.
QString KeySection(const QString& section, const QString& keyName)
{
    return section + u'\\' + EscapeKeyName(keyName);
}

QString ValuesSection(const QString& keySection)
{
    return keySection + QStringLiteral("\\values");
}

// Reals in the user's number format, as the options dialog shows them.
QString RealToText(float value)
{
    TFormatSettings settings;
    // TextToReal parses with the same locale, so the separator has to match: under a locale with a
    // decimal comma, 2.5 is stored as "2,5".
    settings.DecimalSeparator = QLocale().decimalPoint().at(0);
    return FloatToStr(value, settings);
}

float TextToReal(const QString& text)
{
    bool ok = false;
    const float value = QLocale().toFloat(text, &ok);
    // The failure has to be thrown, since the exception is what keeps LoadAnalysisValue from
    // calling the setter; the 0 that toFloat returns would otherwise replace the default.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

// Reads one text value of the analysis section (empty when missing) and
// converts it; a failure leaves the option as it was.
template <class Convert, class Set> void LoadAnalysisValue(const QString& name, Convert convert, Set set)
{
    // Loading, converting and setting share one guard, in that order, so a converter that throws
    // leaves set uncalled. A missing real arrives as empty text, which TextToReal rejects, and so
    // keeps its default.
    GuardedRead([&] { set(convert(ProgramInformation().LoadString(AnalysisSection, name, QString()))); });
}

} // namespace

void LoadOptionsFromRegistry(TTarvoOptions& options)
{
    // Has to come before the reads: whatever a failed read leaves untouched is the value set here.
    options.SetDefault();
    TTarvoOptions& o = options;
    LoadAnalysisValue("HideComplexScores", YesNoToBoolean, [&o](bool v) { o.SetHideComplexScores(v); });
    LoadAnalysisValue("HideHourlyErrorBars", YesNoToBoolean, [&o](bool v) { o.SetHideHourlyErrorBars(v); });
    LoadAnalysisValue(
        "HideTimepointV195Line", YesNoToBoolean, [&o](bool v) { o.SetHideTimepointV195Line(v); });
    LoadAnalysisValue(
        "HideTimepointV295Line", YesNoToBoolean, [&o](bool v) { o.SetHideTimepointV295Line(v); });
    LoadAnalysisValue("SerialPlotCentimetresPerDay", TextToReal, [&o](float v) { o.SetSPCMsPerDay(v); });
    LoadAnalysisValue("SerialPlotCentimetresPerReadingInterval", TextToReal,
        [&o](float v) { o.SetSPCMsPerReadingInterval(v); });
    // The stored names and the setters differ: "PerScreen" belongs to SPDaysPerPage, and "PerPage"
    // on the next line to SPDaysPerPageWidth. SaveOptionsToRegistry pairs them the same way;
    // changing one side alone would exchange the two settings.
    LoadAnalysisValue("SerialPlotDaysPerScreen", StrToInt, [&o](int32_t v) { o.SetSPDaysPerPage(v); });
    LoadAnalysisValue("SerialPlotDaysPerPage", StrToInt, [&o](int32_t v) { o.SetSPDaysPerPageWidth(v); });
    LoadAnalysisValue(
        "SerialPlotGraphsPerPage", StrToInt, [&o](int32_t v) { o.SetSPGraphsPerPageHeight(v); });
    LoadAnalysisValue("SerialPlotUsePageScaling", YesNoToBoolean, [&o](bool v) { o.SetSPUsePageScaling(v); });
    GuardedRead([&o] {
        o.SetUIMode(StringToUIMode(ProgramInformation().LoadString(OptionsSection, "UIMode", QString())));
    });
    LoadKeyNameValues(o.KeyNameValues(), KeyNameValuesSection);
}

void SaveOptionsToRegistry(const TTarvoOptions& options)
{
    // The values are written one after another, so an exception on the way leaves the earlier ones
    // new and the later ones as they were.
    TProgramInformation& store = ProgramInformation();
    store.SaveString(AnalysisSection, "HideComplexScores", BooleanToYesNo(options.HideComplexScores()));
    store.SaveString(AnalysisSection, "HideHourlyErrorBars", BooleanToYesNo(options.HideHourlyErrorBars()));
    store.SaveString(
        AnalysisSection, "HideTimepointV195Line", BooleanToYesNo(options.HideTimepointV195Line()));
    store.SaveString(
        AnalysisSection, "HideTimepointV295Line", BooleanToYesNo(options.HideTimepointV295Line()));
    store.SaveString(AnalysisSection, "SerialPlotCentimetresPerDay", RealToText(options.SPCMsPerDay()));
    store.SaveString(AnalysisSection, "SerialPlotCentimetresPerReadingInterval",
        RealToText(options.SPCMsPerReadingInterval()));
    store.SaveString(AnalysisSection, "SerialPlotDaysPerScreen", IntToStr(options.SPDaysPerPage()));
    store.SaveString(AnalysisSection, "SerialPlotDaysPerPage", IntToStr(options.SPDaysPerPageWidth()));
    store.SaveString(AnalysisSection, "SerialPlotGraphsPerPage", IntToStr(options.SPGraphsPerPageHeight()));
    store.SaveString(AnalysisSection, "SerialPlotUsePageScaling", BooleanToYesNo(options.SPUsePageScaling()));
    store.SaveString(OptionsSection, "UIMode", UIModeToString(options.GetUIMode()));
    SaveKeyNameValues(options.KeyNameValues(), KeyNameValuesSection);
}

void LoadKeyNameValues(TKeyNameValuesList& list, const QString& section)
{
    QStringList keys;
    ProgramInformation().LoadKeyNames(section, keys);
    for (const QString& key : keys) {
        // The unique_ptr frees a half-loaded item if a read throws; release hands it to the list
        // only once it is complete.
        auto item = std::make_unique<TKeyNameValues>();
        // The key is unescaped here because LoadKeyNameValue escapes it again when it builds the
        // section; passing it on as listed would escape it twice.
        LoadKeyNameValue(*item, section, UnescapeKeyName(key));
        list.Add(item.release());
    }
}

void SaveKeyNameValues(const TKeyNameValuesList& list, const QString& section)
{
    for (int i = 0; i < list.Count(); ++i)
        SaveKeyNameValue(*list.getByIndex(i), section);
}

void LoadKeyNameValue(TKeyNameValues& item, const QString& section, const QString& keyName)
{
    const TProgramInformation& store = ProgramInformation();
    const QString keySection = KeySection(section, keyName);
    item.SetKeyName(keyName);
    // A flag stored as text keeps the pick list open rather than stopping the load.
    GuardedRead([&] { item.SetRestrictEntry(store.LoadBoolean(keySection, "restrict", false)); });
    QStringList values;
    store.LoadValueNames(ValuesSection(keySection), values);
    // The allowed values are the names of the entries, so their text is never read. They are added
    // to item without clearing it first, which suits the new item LoadKeyNameValues passes.
    for (const QString& value : values)
        item.AddValue(value);
}

void SaveKeyNameValue(const TKeyNameValues& item, const QString& section)
{
    TProgramInformation& store = ProgramInformation();
    const QString keySection = KeySection(section, item.KeyName());
    store.SaveBoolean(keySection, "restrict", item.RestrictEntry());
    // The allowed value becomes the entry's name and its text stays empty, the form
    // LoadKeyNameValue expects. Entries stored earlier are not removed, so a value dropped from
    // the list comes back at the next load.
    for (int i = 0; i < item.GetCount(); ++i)
        store.SaveString(ValuesSection(keySection), item.getValue(i), QString());
}
