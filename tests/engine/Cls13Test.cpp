#include "engine/Cls13.h"

#include "engine/Errors.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tallywick {
namespace {

// The numbers that the empty-stack errors carry: 0x800403F3 and 0x800403F4.
constexpr std::int32_t kPopOnEmpty = -2147220493;
constexpr std::int32_t kGetPopValueOnEmpty = -2147220492;

template <typename T> T As(const TaggedValue& value) {
    EXPECT_TRUE(std::holds_alternative<T>(value));
    return std::holds_alternative<T>(value) ? std::get<T>(value) : T{};
}

void ExpectProgramError(auto&& action, std::int32_t number, const std::string& description) {
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.Number(), number);
        EXPECT_EQ(error.Description(), description);
    }
}

TEST(Cls13, EmptyStackRaisesNumberedErrorsAndStaysEmpty) {
    Cls13 stack;
    EXPECT_EQ(stack.StackSize(), 0);
    EXPECT_EQ(stack.Capacity(), 0);
    ExpectProgramError([&] { stack.Pop(); }, kPopOnEmpty, "Pop method invoked on empty stack");
    ExpectProgramError([&] { stack.GetPopValue(); }, kGetPopValueOnEmpty,
                       "GetPopValue method invoked on empty stack");
    EXPECT_EQ(stack.StackSize(), 0);
}

TEST(Cls13, CapacityGrowsInStepsOfTenAndKeepsItemsInOrder) {
    Cls13 stack;
    for (int i = 1; i <= 10; ++i) {
        stack.Push(static_cast<double>(i));
    }
    EXPECT_EQ(stack.Capacity(), 10);
    stack.Push(11.0);
    EXPECT_EQ(stack.Capacity(), 20);
    for (int i = 11; i >= 1; --i) {
        EXPECT_EQ(As<double>(stack.Pop()), i);
    }
    for (int i = 0; i < 10; ++i) {
        stack.Push(0.0);
    }
    EXPECT_EQ(stack.Capacity(), 20) << "popping never shrinks and pushing reuses positions";
    stack.Push(0.0);
    stack.Push(0.0);
    stack.Push(0.0);
    EXPECT_EQ(stack.Capacity(), 20);
}

TEST(Cls13, PopRemovesTopAndGetPopValueOnlyReadsIt) {
    Cls13 stack;
    stack.Push(1.0);
    stack.Push(2.0);
    stack.Push(3.0);
    EXPECT_EQ(As<double>(stack.Pop()), 3.0);
    EXPECT_EQ(As<double>(stack.Pop()), 2.0);
    EXPECT_EQ(As<double>(stack.GetPopValue()), 1.0);
    EXPECT_EQ(As<double>(stack.GetPopValue()), 1.0);
    EXPECT_EQ(stack.StackSize(), 1);
}

TEST(Cls13, ItemsAreCopiesOfTheCallersVariables) {
    Cls13 stack;
    std::string sToken = "SIN";
    float sngX = 2.5f;
    stack.Push(sToken);
    stack.Push(sngX);
    sToken = "COS";
    sngX = 7.0f;
    EXPECT_EQ(As<float>(stack.Pop()), 2.5f);
    EXPECT_EQ(As<std::string>(stack.Pop()), "SIN");
}

TEST(Cls13, ItemsKeepTheirKind) {
    Cls13 stack;
    stack.Push(std::int16_t{1});
    stack.Push(1.0f);
    stack.Push(1.0);
    EXPECT_EQ(As<double>(stack.Pop()), 1.0);
    EXPECT_EQ(As<float>(stack.Pop()), 1.0f);
    EXPECT_EQ(As<std::int16_t>(stack.Pop()), 1);
}

TEST(Cls13, PushAfterEmptyingReusesTheFirstPosition) {
    Cls13 stack;
    stack.Push(std::string("("));
    stack.Pop();
    ExpectProgramError([&] { stack.Pop(); }, kPopOnEmpty, "Pop method invoked on empty stack");
    stack.Push(std::string("+"));
    EXPECT_EQ(stack.StackSize(), 1);
    EXPECT_EQ(stack.Capacity(), 10);
    EXPECT_EQ(As<std::string>(stack.GetPopValue()), "+");
}

// Items of every kind, texts among them, come back in order and of their kind, also across
// the moves of the storage out of the object and then onto huge pages (twice: over half a
// megabyte of items), and after pops and pushes in between.
TEST(Cls13, MixedKindsComeBackInOrderAcrossGrowth) {
    Cls13 stack;
    constexpr int kItems = 120000;
    const auto item = [](int i) -> TaggedValue {
        switch (i % 4) {
        case 0:
            return static_cast<std::int16_t>(i);
        case 1:
            return static_cast<float>(i) + 0.5f;
        case 2:
            return static_cast<double>(i) + 0.25;
        default:
            return std::string(static_cast<std::size_t>(i % 40), 'a') + std::to_string(i);
        }
    };
    for (int i = 0; i < kItems; ++i) {
        stack.Push(item(i));
        if (i % 7 == 6) {
            EXPECT_EQ(stack.Pop(), item(i)); // and push it again
            stack.Push(item(i));
        }
    }
    EXPECT_EQ(stack.StackSize(), kItems);
    EXPECT_EQ(stack.Capacity(), kItems);
    for (int i = kItems - 1; i >= 0; --i) {
        ASSERT_EQ(stack.GetPopValue(), item(i)) << i;
        ASSERT_EQ(stack.Pop(), item(i)) << i;
    }
    EXPECT_EQ(stack.StackSize(), 0);
    ExpectProgramError([&] { stack.Pop(); }, kPopOnEmpty, "Pop method invoked on empty stack");
}

TEST(Cls13, DeepStackStaysConsistent) {
    Cls13 stack;
    constexpr int kDepth = 200000;
    for (int i = 0; i < kDepth; ++i) {
        stack.Push(static_cast<double>(i));
    }
    EXPECT_EQ(stack.StackSize(), kDepth);
    EXPECT_EQ(stack.Capacity(), kDepth);
    for (int i = kDepth - 1; i >= 0; --i) {
        ASSERT_EQ(As<double>(stack.Pop()), i);
    }
}

// The evaluator's and converter's fast paths must leave the stack exactly as the pops and the
// push they stand for, and touch nothing when the top items are of another kind.
TEST(Cls13, FastPathsActOnlyOnTheirKindAndKeepCountAndCapacity) {
    Cls13 stack;
    for (int i = 0; i < 10; ++i) {
        stack.Push(static_cast<double>(i)); // fills the first ten of capacity
    }
    stack.Push(std::int16_t{7});
    EXPECT_EQ(stack.Capacity(), 20);

    double a = 0;
    double b = 0;
    EXPECT_FALSE(stack.TopDoubles(a, b)); // an integer on top
    EXPECT_FALSE(stack.CombineDoubles([](double, double) { return 0.0; }));
    EXPECT_FALSE(stack.MapDouble([](double v) { return v; }));
    std::int16_t code = 0;
    ASSERT_TRUE(stack.TopInteger(code));
    EXPECT_EQ(code, 7);
    ASSERT_TRUE(stack.PopInteger());
    EXPECT_FALSE(stack.TopInteger(code)); // a 64-bit float on top
    EXPECT_FALSE(stack.PopInteger());
    EXPECT_EQ(stack.StackSize(), 10);

    ASSERT_TRUE(stack.TopDoubles(a, b));
    EXPECT_EQ(a, 8.0);
    EXPECT_EQ(b, 9.0);
    ASSERT_TRUE(stack.CombineDoubles([](double x, double y) { return x - y; }));
    ASSERT_TRUE(stack.MapDouble([](double v) { return -v; }));
    EXPECT_EQ(stack.StackSize(), 9);
    EXPECT_EQ(stack.Capacity(), 20); // the capacity never shrinks
    EXPECT_EQ(As<double>(stack.Pop()), 1.0);
    EXPECT_EQ(As<double>(stack.Pop()), 7.0); // the item below is untouched

    stack.Push(1.5f); // a 32-bit float below a 64-bit one is not a pair of doubles
    stack.Push(2.0);
    EXPECT_FALSE(stack.TopDoubles(a, b));
    EXPECT_FALSE(stack.CombineDoubles([](double x, double y) { return x + y; }));
    EXPECT_EQ(As<double>(stack.Pop()), 2.0);
    EXPECT_EQ(As<float>(stack.Pop()), 1.5f);

    Cls13 empty;
    EXPECT_FALSE(empty.TopInteger(code));
    EXPECT_FALSE(empty.PopInteger());
    EXPECT_FALSE(empty.MapDouble([](double v) { return v; }));
    EXPECT_EQ(empty.StackSize(), 0);
}

} // namespace
} // namespace tallywick
