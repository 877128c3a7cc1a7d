#pragma once

#include "foundation/core/TObject.h"

#include <QString>

#include <typeinfo>
#include <utility>

// A class named at run time, as the lists' class self-checks take them:
// its name as messages print it, and a test whether an object is of that
// class or of a descendant.
class TClassReference
{
public:
    template <class C> static TClassReference Of()
    {
        return TClassReference(
            ClassNameOf(typeid(C)), [](const TObject* o) { return dynamic_cast<const C*>(o) != nullptr; });
    }

    const QString& Name() const { return FName; }
    bool Matches(const TObject* o) const { return FMatches(o); }

private:
    using MatchFunction = bool (*)(const TObject*);
    TClassReference(QString name, MatchFunction matches)
        : FName(std::move(name))
        , FMatches(matches)
    { }

    QString FName;
    MatchFunction FMatches;
};

// Raises the plain exception "<what> is of class <actual>, but should be of
// <expected>" unless o is of class expected or a descendant.
void CheckClassOf(const QString& what, const TObject* o, const TClassReference& expected);
