#pragma once

// Hands postfix tokens, each followed by its blank, to a sink through a small block of its own,
// so that a token costs a few stores rather than a call, and the sink gets whole tokens.

#include "engine/PostfixSink.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The block is the owner's, so that the writer itself is a few pointers, held in registers
// while the writer is a local (engine/README.md, rule 1).
class PostfixWriter {
public:
    static constexpr std::size_t kBlock = 1024;
    using Block = std::array<char, kBlock>;

    PostfixWriter(PostfixSink& out, Block& block)
        : out_(out), begin_(block.data()), end_(begin_ + kBlock), at_(begin_) {}
    PostfixWriter(const PostfixWriter&) = delete;
    PostfixWriter& operator=(const PostfixWriter&) = delete;

    void Write(const PaddedToken& token) {
        Room(sizeof token.bytes);
        std::memcpy(at_, token.bytes.data(), sizeof token.bytes);
        at_ += token.size;
    }

    // Any token, such as a number exactly as typed.
    void Write(std::string_view token) {
        if (std::endian::native == std::endian::little && token.size() < 8) {
            // Gathered into one word: cheaper than a call to memcpy for a few bytes.
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < token.size(); ++i) {
                word |= std::uint64_t{static_cast<unsigned char>(token[i])} << (8 * i);
            }
            Room(8);
            std::memcpy(at_, &word, 8);
            at_ += token.size();
            *at_++ = ' ';
            return;
        }
        at_ = WriteLong(out_, begin_, at_, token);
    }

    // A one-character token, such as a lone digit: two stores.
    void WriteChar(char c) {
        Room(2);
        at_[0] = c;
        at_[1] = ' ';
        at_ += 2;
    }

    // A token of fewer than eight characters whose storage has at least eight bytes to read.
    void WriteShort(std::string_view token) {
        Room(8);
        std::memcpy(at_, token.data(), 8);
        at_ += token.size();
        *at_++ = ' ';
    }

    // Hands what is pending to the sink; call once the last token is written.
    void Flush() { at_ = Handed(out_, begin_, at_); }

private:
    // Writes a token of eight characters or more and returns where the block ends now; the
    // writer's fields by value (engine/README.md, rule 1).
    static char* WriteLong(PostfixSink& out, char* begin, char* at, std::string_view token) {
        if (static_cast<std::size_t>(at - begin) + token.size() + 1 > kBlock) {
            at = Handed(out, begin, at);
            if (token.size() + 1 > kBlock) {
                out.AppendToken(token);
                return at;
            }
        }
        std::memcpy(at, token.data(), token.size());
        at += token.size();
        *at++ = ' ';
        return at;
    }

    // Hands the block's tokens to the sink and returns where the empty block starts; out of
    // line, the fields by value (engine/README.md, rule 1).
    [[gnu::noinline]] static char* Handed(PostfixSink& out, char* begin, char* at) {
        if (at != begin) {
            out.Append(std::string_view(begin, static_cast<std::size_t>(at - begin)));
        }
        return begin;
    }

    // Flushes unless bytes more fit in the block.
    void Room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - at_) < bytes) {
            Flush();
        }
    }

    PostfixSink& out_;
    char* const begin_;
    char* const end_;
    char* at_;
};

} // namespace tallywick
