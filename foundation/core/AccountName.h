#pragma once

#include <QString>

// The account the program runs under: the user name of the effective user and,
// as its domain, the machine's host name. Both are left empty when the user
// cannot be looked up.
void GetAccountNameAndDomain(QString& name, QString& domain);

// "domain/user", or "/" alone when the account cannot be looked up.
QString GetCurrentAccountName();
