/*
 * Passes both ways of giving up a form on to the process-wide cache.
 */
#include "foundation/ui/CachedForm.h"

TCachedForm::TCachedForm(QWidget* parent)
    : QDialog(parent)
{ }

void TCachedForm::FreeForm()
{
    GlobalFormCache().FreeForm(this);
}

void TCachedForm::ActuallyFreeForm()
{
    GlobalFormCache().ActuallyFreeForm(this);
}
