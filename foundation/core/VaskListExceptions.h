#pragma once

#include "foundation/core/Exceptions.h"

// An observable list refused an item because it equals one already stored.
class EVaskListDuplicateException : public EVaskListException
{
public:
    using EVaskListException::EVaskListException;
};

// An item edit collided with an edit of another item of the same list that is still open.
class EVaskListStartEditException : public EVaskListException
{
public:
    using EVaskListException::EVaskListException;
};

// A position outside a list's storage: "List index out of bounds (<position>)".
class EListError : public EVaskListException
{
public:
    explicit EListError(qsizetype index);
};
