/*
 * Lends out dialog forms and keeps them for reuse. CreateForm looks for a free form of the exact
 * class, and otherwise builds one and finds it a place; FreeForm marks it free again and stamps it
 * with a running count that later decides which form is replaced. Form code can call back into the
 * cache, so entries are brought up to date before a form is initialised or destroyed.
 */
#include "foundation/ui/FormCache.h"

#include "foundation/ui/CachedForm.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>
#include <typeindex>

TFormCache::~TFormCache()
{
    while (!FFormList.empty()) {
        // The form outlives its entry by one step, so its destructor meets a list without it.
        const std::unique_ptr<TCachedForm> form = std::move(FFormList.back().Form);
        FFormList.pop_back();
    }
}

std::vector<TFormCache::TEntry>::iterator TFormCache::Find(const TCachedForm* form)
{
    return std::find_if(
        FFormList.begin(), FFormList.end(), [form](const TEntry& entry) { return entry.Form.get() == form; });
}

std::unique_ptr<TCachedForm> TFormCache::Remove(std::vector<TEntry>::iterator entry)
{
    std::unique_ptr<TCachedForm> form = std::move(entry->Form);
    FFormList.erase(entry);
    return form;
}

TCachedForm* TFormCache::CreateForm(const std::type_info& formClass, const TFormFactory& make)
{
    std::optional<size_t> candidate;
    quint64 oldest = std::numeric_limits<quint64>::max();
    for (size_t index = 0; index < FFormList.size(); ++index) {
        TEntry& entry = FFormList[index];
        if (entry.InUse || !entry.Form)
            continue;
        const TCachedForm& cached = *entry.Form;
        // typeid of the object gives its real class, so a form of a derived class is no match.
        if (std::type_index(typeid(cached)) == std::type_index(formClass)) {
            // Marked before initialise() runs, so that a nested CreateForm cannot hand out the
            // same form.
            entry.InUse = true;
            TCachedForm* form = entry.Form.get();
            try {
                form->initialise();
            } catch (...) {
                FreeForm(form);
                throw;
            }
            return form;
        }
        // Free forms stamped 5, 2 and 9 make the one with 2 the candidate.
        if (entry.LastUsed < oldest) {
            candidate = index;
            oldest = entry.LastUsed;
        }
    }

    std::unique_ptr<TCachedForm> form = make();
    // If this throws, the new form is freed and the list is untouched by it. A nested CreateForm
    // may change the list here, hence the fresh checks of count and candidate below.
    form->initialise();
    TCachedForm* handedOut = form.get();
    if (Count() != FMaximumCacheSize) {
        FFormList.push_back({0, std::move(form), true});
    } else if (candidate && *candidate < FFormList.size() && !FFormList[*candidate].InUse) {
        TEntry& entry = FFormList[*candidate];
        std::swap(entry.Form, form);
        entry.InUse = true;
        // `form` now holds the replaced form, freed on leaving.
    } else {
        // Full with every form in use: the form lives outside the cache and is
        // freed when it is given back.
        form.release();
    }
    return handedOut;
}

void TFormCache::FreeForm(TCachedForm* form)
{
    const auto entry = Find(form);
    if (entry == FFormList.end()) {
        delete form;
        return;
    }
    // Happens after the maximum was lowered while forms were in use.
    if (Count() > FMaximumCacheSize) {
        Remove(entry);
        return;
    }
    entry->InUse = false;
    entry->LastUsed = ++FUseCount;
}

void TFormCache::ActuallyFreeForm(TCachedForm* form)
{
    const auto entry = Find(form);
    if (entry == FFormList.end())
        delete form;
    else
        Remove(entry);
}

void TFormCache::SetMaximumCacheSize(int value)
{
    FMaximumCacheSize = value;
    size_t index = 0;
    // After a removal the next entry slides into this index, so it only advances past forms in
    // use. Free forms go in list order, not by age.
    while (Count() > FMaximumCacheSize && index < FFormList.size()) {
        if (FFormList[index].InUse)
            ++index;
        else
            Remove(FFormList.begin() + qsizetype(index));
    }
}

int TFormCache::ActiveCount() const
{
    return int(
        std::count_if(FFormList.begin(), FFormList.end(), [](const TEntry& entry) { return entry.InUse; }));
}

namespace {

TFormCache* globalFormCache = nullptr;

void FreeGlobalFormCache()
{
    delete globalFormCache;
    // Cleared only after the delete, so a form's destructor still reaches this cache instead of
    // making a new one. A second call then deletes null, which does nothing.
    globalFormCache = nullptr;
}

} // namespace

TFormCache& GlobalFormCache()
{
    if (!globalFormCache) {
        globalFormCache = new TFormCache;
        // A running program frees the forms while its windows still exist; a
        // program that never ran an event loop frees them as it closes down.
        if (auto* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, &FreeGlobalFormCache);
        qAddPostRoutine(&FreeGlobalFormCache);
    }
    return *globalFormCache;
}
