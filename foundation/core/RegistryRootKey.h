#pragma once

#include <QString>

// The key below which the settings store keeps the program's sections,
// "\SOFTWARE\TARVO\" (a leading and a trailing backslash, so a section path
// follows it directly). Every store operation reads it afresh.
QString& RegistryRootKey();

// Switches the registry root for the guard's life and restores the previous
// one however the scope ends (the options loader reads "dbpath" below
// "\SOFTWARE\TARVODB\" this way).
class TRegistryRootSwitch
{
public:
    explicit TRegistryRootSwitch(const QString& root);
    ~TRegistryRootSwitch();
    TRegistryRootSwitch(const TRegistryRootSwitch&) = delete;
    TRegistryRootSwitch& operator=(const TRegistryRootSwitch&) = delete;

private:
    QString FPrevious;
};
