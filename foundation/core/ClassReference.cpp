/*
 * Checks an object through the reference's dynamic cast, which a null object never passes, so null
 * is reported as "nil".
 */
#include "foundation/core/ClassReference.h"

#include "foundation/core/Exceptions.h"

void CheckClassOf(const QString& what, const TObject* o, const TClassReference& expected)
{
    if (expected.Matches(o))
        return;
    const QString actual = o ? o->ClassName() : QStringLiteral("nil");
    throw Exception(what + QStringLiteral(" is of class ") + actual + QStringLiteral(", but should be of ")
        + expected.Name());
}
