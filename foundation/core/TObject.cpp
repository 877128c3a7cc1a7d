/*
 * Turns the run-time type of an object into the bare class name that messages print, by demangling
 * it and cutting away its qualification.
 */
#include "foundation/core/TObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

TObject::~TObject() = default;

QString TObject::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

QString ClassNameOf(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
    // Strip namespaces and template arguments: messages name the bare class.
    const qsizetype angle = name.indexOf(u'<');
    // Arguments go first, since they may hold "::" themselves: a::B<c::D> becomes a::B, then B.
    if (angle >= 0)
        name.truncate(angle);
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    if (scope >= 0)
        name = name.mid(scope + 2);
    return name;
}
