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
    {
        Cls13::Run<std::int16_t> integers(stack);
        ASSERT_TRUE(integers.Top(code));
        EXPECT_EQ(code, 7);
        integers.Pop();
        EXPECT_FALSE(integers.Top(code)); // a 64-bit float on top
    }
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
    EXPECT_FALSE(Cls13::Run<std::int16_t>(empty).Top(code));
    EXPECT_FALSE(empty.MapDouble([](double v) { return v; }));
    EXPECT_EQ(empty.StackSize(), 0);
}

// A run must leave the stack as the general operations would have: the same items, count and
// capacity, across the growth of the capacity and the moves of the bytes, and hand over between
// itself and the general operations wherever it is paused.
TEST(Cls13, RunsKeepCountCapacityAndItemsOfTheGeneralOperations) {
    constexpr int kDepth = 1000; // well past the inline bytes and several moves
    Cls13 stack;
    {
        Cls13::Run<std::int16_t> run(stack);
        for (int i = 0; i < kDepth; ++i) {
            run.Push(static_cast<std::int16_t>(i));
        }
        std::int16_t top = 0;
        ASSERT_TRUE(run.Top(top));
        EXPECT_EQ(top, kDepth - 1);
        run.Pop();
        run.Pause();
        EXPECT_EQ(stack.StackSize(), kDepth - 1);
        EXPECT_EQ(stack.Capacity(), kDepth);
        EXPECT_EQ(As<std::int16_t>(stack.Pop()), kDepth - 2);
        stack.Push(2.5); // the run sees what the general push left
        run.Resume();
        EXPECT_FALSE(run.Top(top));
        EXPECT_EQ(As<double>(stack.GetPopValue()), 2.5); // a paused read, then the run again
        run.Pause();
        stack.Pop();
        run.Resume();
        run.Push(-1);
        run.Push(-2);
    } // ends unpaused: the stack is brought up to date
    EXPECT_EQ(stack.StackSize(), kDepth);
    EXPECT_EQ(stack.Capacity(), kDepth);
    EXPECT_EQ(As<std::int16_t>(stack.Pop()), -2);
    EXPECT_EQ(As<std::int16_t>(stack.Pop()), -1);
    for (int i = kDepth - 3; i >= 0; --i) {
        ASSERT_EQ(As<std::int16_t>(stack.Pop()), i);
    }
    EXPECT_EQ(stack.Capacity(), kDepth);

    // A run's pushes grow the capacity in steps of ten, as Push does.
    Cls13 counted;
    {
        Cls13::Run<double> run(counted);
        for (int i = 0; i < 21; ++i) {
            run.Push(i);
        }
    }
    EXPECT_EQ(counted.StackSize(), 21);
    EXPECT_EQ(counted.Capacity(), 30);
}

// The capacity's steps of ten as the general push keeps them.
std::int32_t CapacityFor(std::int32_t count) {
    return (count + 9) / 10 * 10;
}

// A run of n pushes of T after k floats, ended, then one general push of each kind, and every
// item popped again in order: run under AddressSanitizer, a push that writes past the room
// (by a whole item or by part of one) is a heap overflow.
template <typename T> void RunEndingAfter(int floats, int n) {
    Cls13 stack;
    for (int i = 0; i < floats; ++i) {
        stack.Push(static_cast<float>(i));
    }
    {
        Cls13::Run<T> run(stack);
        for (int i = 0; i < n; ++i) {
            run.Push(static_cast<T>(i % 1000));
        }
    }
    ASSERT_EQ(stack.StackSize(), floats + n);
    ASSERT_EQ(stack.Capacity(), CapacityFor(floats + n));
    stack.Push(static_cast<T>(-1));
    stack.Push(-2.0f);
    ASSERT_EQ(stack.Capacity(), CapacityFor(floats + n + 2));
    ASSERT_EQ(As<float>(stack.Pop()), -2.0f);
    ASSERT_EQ(As<T>(stack.Pop()), static_cast<T>(-1));
    for (int i = n - 1; i >= 0; --i) {
        ASSERT_EQ(As<T>(stack.Pop()), static_cast<T>(i % 1000)) << "floats " << floats;
    }
    for (int i = floats - 1; i >= 0; --i) {
        ASSERT_EQ(As<float>(stack.Pop()), static_cast<float>(i));
    }
}

// Every edge of the room and of the capacity that a run meets: each growth step's first and
// last push, for both kinds a run takes, with the items starting at every offset that a float
// (five bytes) can leave against the run's item size, and runs that end exactly at the room.
TEST(Cls13, RunsMeetEveryEdgeOfTheRoomAndTheCapacity) {
    constexpr int kLongest = 700; // past four growths of the room for either kind
    for (int floats = 0; floats < 9; ++floats) {
        for (int n = 0; n <= kLongest; ++n) {
            RunEndingAfter<double>(floats, n);
            if (floats < 3) {
                RunEndingAfter<std::int16_t>(floats, n);
            }
            if (testing::Test::HasFatalFailure()) {
                FAIL() << n << " pushes after " << floats << " floats";
            }
        }
    }
}

// A step that throws has already taken its operands, as the pops it stands for would have.
TEST(Cls13, RunStepThatThrowsHasPoppedItsOperands) {
    Cls13 stack;
    stack.Push(1.0);
    stack.Push(2.0);
    stack.Push(3.0);
    const auto fail = [](auto...) -> double {
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    };
    EXPECT_THROW(stack.MapDouble(fail), ArithmeticError);
    EXPECT_EQ(stack.StackSize(), 2);
    EXPECT_THROW(stack.CombineDoubles(fail), ArithmeticError);
    EXPECT_EQ(stack.StackSize(), 0);
    EXPECT_EQ(stack.Capacity(), 10);
}

} // namespace
} // namespace tallywick
