#pragma once

// Appends postfix tokens, each followed by its blank, to the caller's text through a small block
// of its own, so that a token costs a few stores rather than two calls into std::string.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tallywick {

// A token of at most seven characters with its blank, padded to eight bytes, so that it is
// copied with one fixed-size store whatever its length.
struct PaddedToken {
    std::array<char, 8> bytes{};
    std::size_t size = 0; // the token and its blank

    constexpr PaddedToken() = default;
    constexpr explicit PaddedToken(std::string_view token) : size(token.size() + 1) {
        for (std::size_t i = 0; i < token.size(); ++i) {
            bytes[i] = token[i];
        }
        bytes[token.size()] = ' ';
    }
};

class PostfixWriter {
public:
    explicit PostfixWriter(std::string& out) : out_(out) {}
    PostfixWriter(const PostfixWriter&) = delete;
    PostfixWriter& operator=(const PostfixWriter&) = delete;

    void Write(const PaddedToken& token) {
        if (used_ + sizeof token.bytes > kBlock) {
            Flush();
        }
        std::memcpy(block_.data() + used_, token.bytes.data(), sizeof token.bytes);
        used_ += token.size;
    }

    // Any token, such as a number exactly as typed.
    void Write(std::string_view token) {
        if (std::endian::native == std::endian::little && token.size() < 8) {
            // Gathered into one word: cheaper than a call to memcpy for a few bytes.
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < token.size(); ++i) {
                word |= std::uint64_t{static_cast<unsigned char>(token[i])} << (8 * i);
            }
            if (used_ + 8 > kBlock) {
                Flush();
            }
            std::memcpy(block_.data() + used_, &word, 8);
            used_ += token.size();
            block_[used_++] = ' ';
            return;
        }
        if (used_ + token.size() + 1 > kBlock) {
            Flush();
            if (token.size() + 1 > kBlock) {
                out_.append(token).push_back(' ');
                return;
            }
        }
        std::memcpy(block_.data() + used_, token.data(), token.size());
        used_ += token.size();
        block_[used_++] = ' ';
    }

    // A one-character token, such as a lone digit: two stores.
    void WriteChar(char c) {
        if (used_ + 2 > kBlock) {
            Flush();
        }
        block_[used_] = c;
        block_[used_ + 1] = ' ';
        used_ += 2;
    }

    // A token of fewer than eight characters whose storage has at least eight bytes to read.
    void WriteShort(std::string_view token) {
        if (used_ + 8 > kBlock) {
            Flush();
        }
        std::memcpy(block_.data() + used_, token.data(), 8);
        used_ += token.size();
        block_[used_++] = ' ';
    }

    // Hands what is pending to the caller's text; call before the text is read.
    void Flush() {
        out_.append(block_.data(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kBlock = 1024;

    std::string& out_;
    std::array<char, kBlock> block_;
    std::size_t used_ = 0;
};

} // namespace tallywick
