#pragma once

// Where the converter's postfix text goes, a piece at a time and in order: into a text, or
// straight into an evaluation, so that a long entry's postfix text is never held whole.

#include <string>
#include <string_view>

namespace tallywick {

class PostfixSink {
public:
    // Whole tokens, each followed by its blank.
    virtual void Append(std::string_view tokens) = 0;
    // One token, which its blank follows: a token too long to be copied into a piece.
    virtual void AppendToken(std::string_view token) = 0;

protected:
    PostfixSink() = default;
    PostfixSink(const PostfixSink&) = default;
    PostfixSink& operator=(const PostfixSink&) = default;
    ~PostfixSink() = default;
};

// Appends the pieces to a text.
class PostfixText final : public PostfixSink {
public:
    explicit PostfixText(std::string& text) : text_(text) {}

    void Append(std::string_view tokens) override { text_.append(tokens); }
    void AppendToken(std::string_view token) override { text_.append(token).push_back(' '); }

private:
    std::string& text_;
};

} // namespace tallywick
