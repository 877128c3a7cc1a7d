/*
 * Creates the feedback messages of an EPR operation, which the list owns from Add on, and joins
 * their texts: "a" and "b" give "a", CR LF, "b"; an empty list gives an empty string.
 */
#include "epr/DatabaseFeedback.h"

TDatabaseError::TDatabaseError(const QString& e, bool deleteonsave, bool combined, bool showstopper)
    : error(e)
    , deleteonsave(deleteonsave)
    , combined(combined)
    , showstopper(showstopper)
{ }

void TDatabaseErrorList::Add(const QString& e, bool deleteonsave, bool combined, bool showstopper)
{
    TVerySimpleListOf::Add(new TDatabaseError(e, deleteonsave, combined, showstopper));
}

QString TDatabaseErrorList::Text() const
{
    QString text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += getByIndex(i)->error;
    }
    return text;
}
