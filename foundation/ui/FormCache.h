#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class TCachedForm;

// Keeps up to MaximumCacheSize dialog forms alive, handed out or free, and
// hands a free form of exactly the class asked for back on the next request.
// When no form of that class is free, a new one is made and takes a new entry,
// or the entry of the free form of another class that was given back longest
// ago; with every entry in use it is not cached at all. The cache owns every
// form in it, handed out or not, and frees them all when it is destroyed.
class TFormCache
{
public:
    using TFormFactory = std::function<std::unique_ptr<TCachedForm>()>;

    TFormCache() = default;
    TFormCache(const TFormCache&) = delete;
    TFormCache& operator=(const TFormCache&) = delete;
    ~TFormCache();

    // A form of exactly `formClass`, handed out. `make` builds a new one when
    // none is free. The form's initialise() has run once, on a new form and on
    // a reused one alike.
    TCachedForm* CreateForm(const std::type_info& formClass, const TFormFactory& make);
    template <class T> T* CreateForm()
    {
        return static_cast<T*>(CreateForm(typeid(T), [] { return std::make_unique<T>(); }));
    }
    // Takes a handed-out form back; keeps it for reuse, or frees it when the
    // cache is above its maximum. A form the cache does not hold is freed.
    void FreeForm(TCachedForm* form);
    // Frees the form for good.
    void ActuallyFreeForm(TCachedForm* form);

    int MaximumCacheSize() const { return FMaximumCacheSize; }
    // Frees free forms at once while the cache is above the new maximum; forms
    // in use are freed as they come back.
    void SetMaximumCacheSize(int value);
    int Count() const { return int(FFormList.size()); }
    int ActiveCount() const;

private:
    struct TEntry
    {
        // Order in which the free forms were given back; 0 while never given back.
        quint64 LastUsed = 0;
        std::unique_ptr<TCachedForm> Form;
        bool InUse = false;
    };

    std::vector<TEntry>::iterator Find(const TCachedForm* form);
    // Takes the entry out of the list; the caller frees its form once the list is whole again.
    std::unique_ptr<TCachedForm> Remove(std::vector<TEntry>::iterator entry);

    std::vector<TEntry> FFormList;
    int FMaximumCacheSize = 10;
    quint64 FUseCount = 0;
};

// The process-wide cache every form class takes its forms from. It is made on
// first use and frees its forms when the application shuts down.
TFormCache& GlobalFormCache();
