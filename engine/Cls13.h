#pragma once

#include "engine/Errors.h"
#include "engine/HugePages.h"
#include "engine/TaggedValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tallywick {

// Last-in, first-out stack of tagged values. Every item is an independent copy of what was
// pushed. The logical capacity grows in steps of 10 and never shrinks.
//
// Both engine runs push and pop on every token, and a deep expression pushes an item per
// character, so the stack is built for that: it is inline, the first items live inside the
// object, and an item is stored as its number followed by one byte that names its kind: three
// bytes for a 16-bit integer, nine for a 64-bit float, rather than a 40-byte tagged value.
// Texts, which only callers outside the engine push, wait in a store of their own, in the same
// order. Beyond the object the bytes go to the heap, which doubles in place where it can, so a
// deep stack costs linear time and little memory that is new to the process.
class Cls13 {
public:
    Cls13() = default;
    Cls13(const Cls13&) = delete;
    Cls13& operator=(const Cls13&) = delete;

    std::int32_t StackSize() const noexcept { return lngCount; }
    std::int32_t Capacity() const noexcept { return lngCapacity; }

    void Push(const TaggedValue& Value) {
        std::visit([this](const auto& v) { PushItem(v); }, Value);
    }
    void Push(TaggedValue&& Value) {
        std::visit([this](auto&& v) { PushItem(std::move(v)); }, std::move(Value));
    }

    // The same for a value whose kind the caller knows, without building a tagged value.
    void Push(std::int16_t Value) { Write(Kind::Integer, Value); }
    void Push(float Value) { Write(Kind::Single, Value); }
    void Push(double Value) { Write(Kind::Double, Value); }

private:
    enum class Kind : std::uint8_t { Integer, Single, Double, Text };

    template <typename T> static constexpr Kind KindOf() noexcept {
        static_assert(std::is_same_v<T, std::int16_t> || std::is_same_v<T, double>);
        return std::is_same_v<T, double> ? Kind::Double : Kind::Integer;
    }

    // Hands an item to visitor: its kind, and the offset of its number in the bytes. A text is
    // what text() gives, so that a pop can move it out and a look cannot.
    template <typename Visitor, typename TextOf>
    decltype(auto) Hand(Kind kind, std::size_t at, Visitor& visitor, TextOf&& text) const {
        switch (kind) {
        case Kind::Integer:
            return visitor(Read<std::int16_t>(at));
        case Kind::Single:
            return visitor(Read<float>(at));
        case Kind::Double:
            return visitor(Read<double>(at));
        default:
            return visitor(text());
        }
    }

public:
    // Pop and GetPopValue that hand the top item to visitor as what it is: a std::int16_t, float,
    // double or std::string. They raise the same errors.
    template <typename Visitor> decltype(auto) PopWith(Visitor&& visitor) {
        if (lngCount <= 0) {
            throw ProgramError(kErrPopEmpty, "Pop method invoked on empty stack");
        }
        const Kind kind = TopKind();
        --lngCount;
        top_ -= 1 + SizeOf(kind);
        return Hand(kind, top_, visitor,
                    [this]() -> std::string&& { return std::move(texts_[--textCount_]); });
    }

    template <typename Visitor> decltype(auto) VisitTop(Visitor&& visitor) const {
        if (lngCount <= 0) {
            throw ProgramError(kErrGetPopValueEmpty, "GetPopValue method invoked on empty stack");
        }
        const Kind kind = TopKind();
        return Hand(kind, top_ - 1 - SizeOf(kind), visitor,
                    [this]() -> const std::string& { return texts_[textCount_ - 1]; });
    }

    // A stretch of pushes, pops and in-place steps on items of one kind, such as the converter's
    // whole pass over an entry (16-bit integers) or the evaluator's run of arithmetic (64-bit
    // floats), each the same as the general operation. A run keeps the top, the count and how
    // many pushes are left before the room or the logical capacity must grow in fields of its
    // own, held in registers while the run is a local (engine/README.md, rule 1). The stack is
    // up to date again when the run ends or is paused; use nothing else of it meanwhile.
    template <typename T> class Run {
    public:
        explicit Run(Cls13& stack) noexcept : stack_(stack) { Resume(); }
        ~Run() {
            if (!paused_) {
                Pause();
            }
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // Brings the stack up to date, for other operations of the stack until Resume. A run
        // left paused, also by an error of those operations, leaves the stack as they left it.
        void Pause() noexcept {
            stack_.top_ = static_cast<std::size_t>(top_ - stack_.bytes_);
            stack_.lngCount = count_;
            paused_ = true;
        }

        void Resume() noexcept {
            top_ = stack_.bytes_ + stack_.top_;
            count_ = stack_.lngCount;
            const std::size_t room = (stack_.room_ - stack_.top_) / kItem;
            const auto capacity = static_cast<std::size_t>(stack_.lngCapacity - count_);
            left_ = room < capacity ? room : capacity;
            paused_ = false;
        }

        // The top item when it is of the run's kind, as VisitTop would hand it out.
        bool Top(T& value) const noexcept {
            if (count_ <= 0 || top_[-1] != kKind) {
                return false;
            }
            std::memcpy(&value, top_ - kItem, sizeof value);
            return true;
        }

        // Pops the item that Top has just handed out.
        void Pop() noexcept {
            top_ -= kItem;
            --count_;
            ++left_; // one item less frees both an item of room and one of capacity
        }

        void Push(T value) {
            if (left_ == 0) {
                PushGrowing(stack_, top_, count_, value);
                Resume();
                return;
            }
            Put(value);
        }

        // When the top item is of the run's kind v: pops it and pushes map(v), as a pop and a
        // push would. If map throws, v is already gone.
        template <typename F> bool Map(F&& map) {
            T value;
            if (!Top(value)) {
                return false;
            }
            Pop();
            Restore(map(value));
            return true;
        }

        // When the two top items are of the run's kind, a (below) and b (on top): pops both and
        // pushes combine(a, b), as two pops and a push would. If combine throws, both are
        // already gone.
        template <typename F> bool Combine(F&& combine) {
            T b;
            if (count_ < 2 || !Top(b) || *(top_ - kItem - 1) != kKind) {
                return false;
            }
            Pop();
            T a;
            std::memcpy(&a, top_ - kItem, sizeof a);
            Pop();
            Restore(combine(a, b));
            return true;
        }

    private:
        static constexpr std::size_t kItem = 1 + sizeof(T);
        static constexpr auto kKind = static_cast<std::byte>(KindOf<T>());

        // A push into room that a pop has freed or that the stack had.
        void Put(T value) noexcept {
            top_[sizeof value] = kKind;
            Restore(value);
        }

        // A push of a value of the run's kind where Pop has just taken one: the kind that
        // the popped item left in place is right.
        void Restore(T value) noexcept {
            std::memcpy(top_, &value, sizeof value);
            top_ += kItem;
            ++count_;
            --left_;
        }

        // The general push grows the room or the capacity, or throws with the stack as it was.
        // The run's fields by value (engine/README.md, rule 1).
        static void PushGrowing(Cls13& stack, std::byte* top, std::int32_t count, T value) {
            stack.top_ = static_cast<std::size_t>(top - stack.bytes_);
            stack.lngCount = count;
            stack.Push(value);
        }

        Cls13& stack_;
        std::byte* top_ = nullptr;
        std::int32_t count_ = 0;
        std::size_t left_ = 0; // pushes before the room or the capacity must grow
        bool paused_ = false;
    };

    // The same steps for a caller without a run of its own, each the same as the general
    // operation whenever it applies, and false (the stack untouched) when it does not.
    //
    // The two top items when both are 64-bit floats: a below, b on top.
    bool TopDoubles(double& a, double& b) const noexcept {
        constexpr std::size_t kItem = 1 + sizeof(double);
        if (lngCount < 2 || TopKind() != Kind::Double ||
            bytes_[top_ - 1 - kItem] != static_cast<std::byte>(Kind::Double)) {
            return false;
        }
        b = Read<double>(top_ - kItem);
        a = Read<double>(top_ - 2 * kItem);
        return true;
    }

    template <typename Map> bool MapDouble(Map&& map) {
        return Run<double>(*this).Map(std::forward<Map>(map));
    }

    template <typename Combine> bool CombineDoubles(Combine&& combine) {
        return Run<double>(*this).Combine(std::forward<Combine>(combine));
    }

    // Both raise ProgramError on an empty stack and leave the stack as it was. Each hands out
    // its own copy of the top item; Pop moves a text out, since nothing can read it again.
    TaggedValue Pop() {
        return PopWith([](auto&& item) { return TaggedValue(std::forward<decltype(item)>(item)); });
    }

    TaggedValue GetPopValue() const {
        return VisitTop([](const auto& item) { return TaggedValue(item); });
    }

private:
    static constexpr std::size_t SizeOf(Kind kind) noexcept {
        constexpr std::size_t kSizes[] = {sizeof(std::int16_t), sizeof(float), sizeof(double), 0};
        return kSizes[static_cast<std::size_t>(kind)];
    }

    Kind TopKind() const noexcept { return static_cast<Kind>(bytes_[top_ - 1]); }

    template <typename T> T Read(std::size_t at) const noexcept {
        T value;
        std::memcpy(&value, bytes_ + at, sizeof value);
        return value;
    }

    template <typename T> void Write(Kind kind, T value) {
        std::byte* const at = NextItem(sizeof value);
        std::memcpy(at, &value, sizeof value);
        at[sizeof value] = static_cast<std::byte>(kind);
    }

    void PushItem(std::int16_t v) { Push(v); }
    void PushItem(float v) { Push(v); }
    void PushItem(double v) { Push(v); }
    template <typename Text> void PushItem(Text&& v) {
        if (textCount_ < texts_.size()) {
            texts_[textCount_] = std::forward<Text>(v);
        } else {
            texts_.emplace_back(std::forward<Text>(v));
        }
        ++textCount_;
        try {
            *NextItem(0) = static_cast<std::byte>(Kind::Text);
        } catch (...) {
            --textCount_;
            throw;
        }
    }

    // Room for one more item of size bytes and its kind; counts the item.
    std::byte* NextItem(std::size_t size) {
        if (top_ + size + 1 > room_) {
            Reserve(top_ + size + 1);
        }
        if (lngCount == lngCapacity) {
            // The count never passes the capacity, so this one test keeps both from wrapping.
            if (lngCapacity > std::numeric_limits<std::int32_t>::max() - 10) {
                throw ArithmeticError(ArithmeticError::Kind::Overflow);
            }
            lngCapacity += 10;
        }
        ++lngCount;
        std::byte* const at = bytes_ + top_;
        top_ += size + 1;
        return at;
    }

    // Doubles the storage, or more when one item needs it. The bytes are trivially copyable,
    // so the heap block can grow in place. A stack worth huge pages moves to a block on them, and
    // every growth after that moves again, so realloc only sees blocks that start at the bytes.
    void Reserve(std::size_t needed) {
        std::size_t next = room_ * 2;
        if (next < needed) {
            next = needed;
        }
        if (next >= kHugePageWorthwhile) {
            MoveToHugePages(next);
            return;
        }
        void* grown = heap_ ? std::realloc(heap_.get(), next) : std::malloc(next);
        if (!grown) {
            throw std::bad_alloc();
        }
        if (!heap_) {
            std::memcpy(grown, inline_, top_);
        }
        // realloc has already freed or kept the old block: let go of it without freeing it.
        (void)heap_.release();
        heap_.reset(static_cast<std::byte*>(grown));
        bytes_ = heap_.get();
        room_ = next;
    }

    // Bytes on huge pages from their first byte on, so that a deep stack faults in one huge page
    // per 2 MiB; only the pages that items reach are ever touched. The block is a whole number
    // of huge pages, one more than asked for, so that the bytes can start on a boundary.
    void MoveToHugePages(std::size_t next) {
        const std::size_t size = HugePageAllocation(next + kHugePage);
        std::unique_ptr<std::byte, Free> block(static_cast<std::byte*>(std::malloc(size)));
        if (!block) {
            throw std::bad_alloc();
        }
        const auto begin = reinterpret_cast<std::uintptr_t>(block.get());
        const std::size_t skip = (kHugePage - begin % kHugePage) % kHugePage;
        std::byte* const data = block.get() + skip;
        AdviseHugePages(data, size - skip);
        std::memcpy(data, bytes_, top_);
        heap_ = std::move(block);
        bytes_ = data;
        room_ = size - skip;
    }

    struct Free {
        void operator()(std::byte* p) const noexcept { std::free(p); }
    };

    static constexpr std::size_t kInlineBytes = 96; // ten 64-bit floats and their kinds at least

    std::byte inline_[kInlineBytes];
    std::unique_ptr<std::byte, Free> heap_;
    std::byte* bytes_ = inline_;
    std::size_t room_ = kInlineBytes;
    std::size_t top_ = 0;            // bytes in use
    std::vector<std::string> texts_; // the texts of the text items, bottom first
    std::size_t textCount_ = 0;
    std::int32_t lngCapacity = 0;
    std::int32_t lngCount = 0;
};

} // namespace tallywick
