#include "Cls13.h"

#include "Errors.h"

#include <limits>

namespace tallywick {

TaggedValue& Cls13::NextSlot() {
    if (lngCount == std::numeric_limits<std::int32_t>::max()) {
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    }
    ++lngCount;
    if (lngCount > lngCapacity) {
        lngCapacity += 10;
        // The logical capacity grows by 10, but the storage grows geometrically underneath,
        // so that a deep stack costs linear time rather than a copy every ten pushes.
        const auto wanted = static_cast<std::size_t>(lngCapacity);
        if (varItems.capacity() < wanted) {
            varItems.reserve(wanted + wanted / 2);
        }
        varItems.resize(wanted);
    }
    return varItems[static_cast<std::size_t>(lngCount - 1)];
}

void Cls13::Push(const TaggedValue& Value) {
    NextSlot() = Value;
}

void Cls13::Push(TaggedValue&& Value) {
    NextSlot() = std::move(Value);
}

TaggedValue Cls13::Pop() {
    if (lngCount <= 0) {
        throw ProgramError(kErrPopEmpty, "Pop method invoked on empty stack");
    }
    TaggedValue top = varItems[static_cast<std::size_t>(lngCount - 1)];
    --lngCount;
    return top;
}

const TaggedValue& Cls13::GetPopValue() const {
    if (lngCount <= 0) {
        throw ProgramError(kErrGetPopValueEmpty, "GetPopValue method invoked on empty stack");
    }
    return varItems[static_cast<std::size_t>(lngCount - 1)];
}

} // namespace tallywick
