#pragma once

#include <QString>

// Root of the program's class hierarchy. ClassName() gives the class's own
// name as the program's messages print it ("TVaskList", "TOneWayAnova").
class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject();

    QString ClassName() const;
};

// The unqualified name of a C++ type as ClassName() reports it.
QString ClassNameOf(const std::type_info& type);
