#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tallywick {

// The program counts its own error numbers from this base.
inline constexpr std::uint32_t kErrorBase = 0x80040000u;

inline constexpr std::int32_t ErrorNumber(std::uint32_t code) {
    return static_cast<std::int32_t>(kErrorBase + code);
}

inline constexpr std::int32_t kErrBadToken = ErrorNumber(1002);         // 0x800403EA
inline constexpr std::int32_t kErrPopEmpty = ErrorNumber(1011);         // 0x800403F3
inline constexpr std::int32_t kErrGetPopValueEmpty = ErrorNumber(1012); // 0x800403F4

// An error the program raises itself: an empty-stack access or a token the evaluator does not know.
class ProgramError : public std::runtime_error {
public:
    ProgramError(std::int32_t number, const std::string& description)
        : std::runtime_error(description), number_(number), description_(description) {}

    std::int32_t Number() const noexcept { return number_; }
    // Kept apart from what(), which ends at the first NUL that a bad token may hold.
    const std::string& Description() const noexcept { return description_; }

private:
    std::int32_t number_;
    std::string description_;
};

// A floating-point step that cannot give a finite value, or a failing mathematical function.
class ArithmeticError : public std::runtime_error {
public:
    enum class Kind { Overflow, InvalidOperation }; // a zero divisor is a domain failure

    explicit ArithmeticError(Kind kind) : std::runtime_error(DescriptionOf(kind)), kind_(kind) {}

    Kind GetKind() const noexcept { return kind_; }

    static const char* DescriptionOf(Kind kind) noexcept {
        switch (kind) {
        case Kind::Overflow:
            return "Overflow";
        case Kind::InvalidOperation:
            return "Invalid operation";
        }
        return "Arithmetic error";
    }

private:
    Kind kind_;
};

} // namespace tallywick
