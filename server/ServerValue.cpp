/*
 * Gives the codecs one set of functions for values whose type is known only at run time. A wire
 * type is turned into an empty variant value, and std::visit then picks the code for the
 * alternative held. The enum order must match the variant order, since the type number serves as
 * the variant index.
 */
#include "server/ServerValue.h"

#include <type_traits>

namespace {

// QString and QByteArray have a value_type as well, so they are excluded by name to count as
// single values.
template <typename T>
concept ServerArray = requires
{
    typename T::value_type;
}
&&!std::is_same_v<T, QString> && !std::is_same_v<T, QByteArray>;

template <size_t... I> TServerValue EmptyValueAt(size_t index, std::index_sequence<I...>)
{
    TServerValue result;
    ((index == I ? (result = TServerValue(std::in_place_index<I>), 0) : 0), ...);
    return result;
}

} // namespace

TServerValue EmptyValue(TWireType type)
{
    return EmptyValueAt(
        static_cast<size_t>(type), std::make_index_sequence<std::variant_size_v<TServerValue>>());
}

bool IsStructType(TWireType type)
{
    // Relies on the struct types standing together in the enum.
    return type >= TWireType::ttarvologininfo && type <= TWireType::ttarvouseractivity;
}

bool IsArrayType(TWireType type)
{
    // Relies on the array types standing last in the enum.
    return type >= TWireType::integers;
}

TWireType ArrayElementType(TWireType arrayType)
{
    switch (arrayType) {
    case TWireType::integers:
        return TWireType::Integer;
    case TWireType::ttarvoopenfiles:
        return TWireType::ttarvoopenfile;
    case TWireType::ttarvopersonaldetailsfilebackups:
        return TWireType::ttarvopersonaldetailsfilebackup;
    case TWireType::ttarvouseractivities:
        return TWireType::ttarvouseractivity;
    default:
        return arrayType;
    }
}

int ArrayCount(const TServerValue& array)
{
    return std::visit(
        [](const auto& value) {
            if constexpr (ServerArray<std::decay_t<decltype(value)>>)
                return value.Count();
            else
                return 0;
        },
        array);
}

TServerValue ArrayItem(const TServerValue& array, int index)
{
    return std::visit(
        [index](const auto& value) -> TServerValue {
            // A value that is not an array is returned whole, whatever the index.
            if constexpr (ServerArray<std::decay_t<decltype(value)>>)
                return value.Items(index);
            else
                return value;
        },
        array);
}

void ArrayAppend(TServerValue& array, const TServerValue& item)
{
    std::visit(
        [&item](auto& value) {
            using TArray = std::decay_t<decltype(value)>;
            // An item of another type makes std::get throw; a target that is not an array stays
            // unchanged.
            if constexpr (ServerArray<TArray>)
                value.Add(std::get<typename TArray::value_type>(item));
        },
        array);
}

qsizetype ArrayElementSize(TWireType arrayType)
{
    return std::visit(
        [](const auto& value) -> qsizetype {
            using TArray = std::decay_t<decltype(value)>;
            if constexpr (ServerArray<TArray>)
                return sizeof(typename TArray::value_type);
            else
                return sizeof(value);
        },
        EmptyValue(arrayType));
}
