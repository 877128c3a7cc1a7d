#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// What changed in an observed source. lntBatch: anything may have changed,
// reread everything. lntFreeing: the source is being destroyed and must not be
// used once the call returns.
enum TListNotificationType : uint8_t { lntAdd, lntEdit, lntInsert, lntDelete, lntBatch, lntFreeing };

// A client callback: a member function taking a TListNotificationType, bound
// to one object. Two callbacks are equal when both the method and the bound
// object are equal, so the same method of two objects gives two clients:
//
//   notifier.RegisterClient(TListNotificationFunction(this, &TGrid::ListChanged));
class TListNotificationFunction
{
public:
    TListNotificationFunction() = default;

    template <class C, class M>
    TListNotificationFunction(C* object, void (M::*method)(TListNotificationType))
        : FObject(static_cast<M*>(object))
        , FClass(typeid(M))
        , FInvoke(&Invoke<M>)
    {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the object's class");
        static_assert(sizeof(method) <= sizeof(FMethod));
        std::memcpy(FMethod.data(), &method, sizeof(method));
    }

    bool IsAssigned() const { return FInvoke != nullptr; }
    void operator()(TListNotificationType lnt) const { FInvoke(FObject, FMethod, lnt); }

    friend bool operator==(const TListNotificationFunction& a, const TListNotificationFunction& b)
    {
        return a.FObject == b.FObject && a.FClass == b.FClass && a.FMethod == b.FMethod;
    }

private:
    // Room for a member function pointer of any class (two words on the Itanium ABI).
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M> static void Invoke(void* object, const MethodBytes& bytes, TListNotificationType lnt)
    {
        void (M::*method)(TListNotificationType);
        std::memcpy(&method, bytes.data(), sizeof(method));
        (static_cast<M*>(object)->*method)(lnt);
    }

    void* FObject = nullptr;
    std::type_index FClass = typeid(void);
    MethodBytes FMethod{};
    void (*FInvoke)(void*, const MethodBytes&, TListNotificationType) = nullptr;
};
