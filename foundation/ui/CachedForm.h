#pragma once

#include "foundation/ui/FormCache.h"

#include <QDialog>

// A dialog form taken from and given back to the global form cache, best
// through a TFormLease (below):
//
//   TFormLease<TMyDialog> form;
//   ... set its fields, show it, read its results ...
//
// A form the cache knows is never deleted directly. A reused form keeps the
// state its controls had when it was given back, so initialise() must put
// every control back to its starting state; the cache runs it once for each
// CreateForm, on a new form and on a reused one alike.
class TCachedForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCachedForm(QWidget* parent = nullptr);

    template <class T> static T* CreateForm() { return GlobalFormCache().CreateForm<T>(); }
    // Gives the form back to the cache; the form must not be used afterwards.
    virtual void FreeForm();
    // Frees the form for good; the form must not be used afterwards.
    void ActuallyFreeForm();

protected:
    friend class TFormCache;
    // Puts a new or reused form into its starting state.
    virtual void initialise() { }
};

// Borrows a form of class T from the form cache for its own lifetime and gives
// it back at its end, also when the scope is left by an exception.
template <class T> class TFormLease
{
public:
    TFormLease()
        : FForm(TCachedForm::CreateForm<T>())
    { }
    ~TFormLease() { FForm->FreeForm(); }
    TFormLease(const TFormLease&) = delete;
    TFormLease& operator=(const TFormLease&) = delete;

    T& operator*() const { return *FForm; }
    T* operator->() const { return FForm; }

private:
    T* FForm;
};
