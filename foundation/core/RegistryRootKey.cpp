/*
 * Holds one process-wide root path and lets a guard replace it temporarily; nested guards must end
 * in reverse order.
 */
#include "foundation/core/RegistryRootKey.h"

QString& RegistryRootKey()
{
    static QString root = QStringLiteral("\\SOFTWARE\\TARVO\\");
    return root;
}

TRegistryRootSwitch::TRegistryRootSwitch(const QString& root)
    : FPrevious(RegistryRootKey())
{
    RegistryRootKey() = root;
}

TRegistryRootSwitch::~TRegistryRootSwitch()
{
    RegistryRootKey() = FPrevious;
}
