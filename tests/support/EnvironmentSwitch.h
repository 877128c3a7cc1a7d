#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets an environment variable, or unsets it for no value, for the life of
// the object; then puts back what was there before.
class TEnvironmentSwitch
{
public:
    TEnvironmentSwitch(const char* name, const std::optional<QByteArray>& value)
        : FName(name)
        , FPrevious(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        Set(value);
    }
    ~TEnvironmentSwitch() { Set(FPrevious); }
    TEnvironmentSwitch(const TEnvironmentSwitch&) = delete;
    TEnvironmentSwitch& operator=(const TEnvironmentSwitch&) = delete;

private:
    void Set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(FName, *value);
        else
            qunsetenv(FName);
    }

    const char* FName;
    std::optional<QByteArray> FPrevious;
};
