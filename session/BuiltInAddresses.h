#pragma once

#include <QString>

// The program's built-in addresses: each is the default of a setting of the
// program options, never used behind the setting's back.

// The record server: "https://www.tarvo.example/cgi-bin/tarvoserver.exe/BIN".
QString BuiltInWebServiceURL();

// The EPR database and the hospital demographics database, as ODBC
// connection strings of the FreeTDS driver naming the catalogs "peakflow" and
// "Demographics" on a placeholder hospital server "EPRSERVER" that the
// administrator replaces. They hold no login: the EPR link adds its own.
QString BuiltInEPRConnectionString();
QString BuiltInDemographicConnectionString();
