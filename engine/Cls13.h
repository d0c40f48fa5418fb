#pragma once

#include "TaggedValue.h"

#include <cstdint>
#include <vector>

namespace tallywick {

// Last-in, first-out stack of tagged values. Every item is an independent copy of what was
// pushed. The logical capacity grows in steps of 10 and never shrinks; popped positions keep
// their old items until a later push overwrites them.
class Cls13 {
public:
    std::int32_t StackSize() const noexcept { return lngCount; }
    std::int32_t Capacity() const noexcept { return lngCapacity; }

    void Push(const TaggedValue& Value);
    void Push(TaggedValue&& Value);

    // Both raise ProgramError on an empty stack and leave the stack as it was. GetPopValue
    // hands out the top item itself, valid until the next push; copy it to keep it longer.
    TaggedValue Pop();
    const TaggedValue& GetPopValue() const;

private:
    TaggedValue& NextSlot();

    std::vector<TaggedValue> varItems; // index 0 holds position 1
    std::int32_t lngCapacity = 0;
    std::int32_t lngCount = 0;
};

} // namespace tallywick
