#pragma once

#include <QString>

// The help pages of the windows, all under one address. Every window that has
// a page of its own adds it here.
namespace HelpPages {

// Where every help page lives.
inline QString Base()
{
    return QStringLiteral("https://www.tarvo.example/help/");
}

// The main window.
inline QString MainWindow()
{
    return Base() + QStringLiteral("mainwindow.html");
}

// Any child window without a page of its own.
inline QString ChildWindow()
{
    return Base() + QStringLiteral("windows.html");
}

// The warning about a record the analysis cannot show.
inline QString RecordProblems()
{
    return Base() + QStringLiteral("recordproblems.html");
}

// The dialog that chooses the analysis settings.
inline QString InterpretationMode()
{
    return Base() + QStringLiteral("interpretationmode.html");
}

// The window of the wake-to-wake interpreter's marginal decisions.
inline QString MarginalDecisions()
{
    return Base() + QStringLiteral("marginaldecisions.html");
}

// The comment dialogs: dated comments and exclusion ranges, a blow's comment.
inline QString CommentDialogs()
{
    return Base() + QStringLiteral("comments.html");
}

// The dialog of an expert opinion with its score.
inline QString OpinionDialog()
{
    return Base() + QStringLiteral("opinion.html");
}

// The statement that accepts all outlying readings.
inline QString OutlyingReadings()
{
    return Base() + QStringLiteral("outlyingreadings.html");
}

// The window of a record's exclusions and comments with their paper trail.
inline QString CommentsWindow()
{
    return Base() + QStringLiteral("commentswindow.html");
}

// The settings of adding the standard event times.
inline QString StandardEventTimes()
{
    return Base() + QStringLiteral("standardeventtimes.html");
}

// The daily graph window of a record.
inline QString DailyGraph()
{
    return Base() + QStringLiteral("dailygraph.html");
}

// The serial plot of a record.
inline QString SerialPlot()
{
    return Base() + QStringLiteral("serialplot.html");
}

// The patient demographics editor, its agent and work exposure dialogs.
inline QString PatientDemographics()
{
    return Base() + QStringLiteral("patientdemographics.html");
}

// The weekly data sheet.
inline QString DataSheet()
{
    return Base() + QStringLiteral("datasheet.html");
}

// The log-on to the record server.
inline QString ServerLogin()
{
    return Base() + QStringLiteral("serverlogin.html");
}

// The connection checker.
inline QString ConnectionChecker()
{
    return Base() + QStringLiteral("connectionchecker.html");
}

// The address of the record server, from the connection checker.
inline QString ServerAddress()
{
    return Base() + QStringLiteral("serveraddress.html");
}

// The imports of readings from meters and from other programs' files.
inline QString MeterImports()
{
    return Base() + QStringLiteral("meterimports.html");
}

// The window of the full patient report.
inline QString TarvoReport()
{
    return Base() + QStringLiteral("tarvoreport.html");
}

// The report of all open records of one patient joined into one.
inline QString CombinedReport()
{
    return Base() + QStringLiteral("combinedreport.html");
}

// Common header data set on several records at once.
inline QString ManyPatientDataEntry()
{
    return Base() + QStringLiteral("manypatientdataentry.html");
}

// Opening records from the record server, and why one could not be opened.
inline QString OpenFromServer()
{
    return Base() + QStringLiteral("openfromserver.html");
}

// Choosing the current server patient.
inline QString ChooseServerPatient()
{
    return Base() + QStringLiteral("chooseserverpatient.html");
}

// A server patient's audit-scheme details.
inline QString AuditSchemeDetails()
{
    return Base() + QStringLiteral("auditschemedetails.html");
}

// Choosing the server patient whose audit-scheme details to see, or a new one.
inline QString AuditSchemePatients()
{
    return Base() + QStringLiteral("auditschemepatients.html");
}

// Saving records, and why one could not be saved.
inline QString SavingRecords()
{
    return Base() + QStringLiteral("savingrecords.html");
}

// The wizard of a record whose patient the record server does not know yet.
inline QString NewInternetRecord()
{
    return Base() + QStringLiteral("newinternetrecord.html");
}

// Moving a server record to another server patient.
inline QString SaveToDifferentServerPatient()
{
    return Base() + QStringLiteral("savetodifferentpatient.html");
}

// Removing patients and records from the personal-details file.
inline QString RemovePatientsAndRecords()
{
    return Base() + QStringLiteral("removepatientsandrecords.html");
}

// The audit scheme's report of the current server patient.
inline QString AuditPatientReport()
{
    return Base() + QStringLiteral("auditpatientreport.html");
}

// The audit scheme's report of the clinic over a period.
inline QString AuditCentreReport()
{
    return Base() + QStringLiteral("auditcentrereport.html");
}

// Importing another personal-details file into the user's own.
inline QString ImportPatientDetails()
{
    return Base() + QStringLiteral("importpatientdetails.html");
}

// Exporting identities into a new personal-details file.
inline QString ExportPatientDetails()
{
    return Base() + QStringLiteral("exportpatientdetails.html");
}

// Sharing a personal-details file with co-workers.
inline QString SharingPatientDetails()
{
    return Base() + QStringLiteral("sharingpatientdetails.html");
}

// Uploading the record files of the older beta version to the record server.
inline QString BetaFiles()
{
    return Base() + QStringLiteral("betafiles.html");
}

} // namespace HelpPages
