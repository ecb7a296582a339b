#pragma once
// Helpers for records that are written to files as raw little-endian byte images.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "file records are raw little-endian images of the in-memory structs");

// Asserts at compile time that a file record has the given size and can be copied as bytes.
#define VERLANTO_RECORD(Type, bytes)                                                               \
    static_assert(sizeof(Type) == (bytes), #Type " has the wrong size");                           \
    static_assert(std::is_trivially_copyable_v<Type>, #Type " must be a plain record");            \
    static_assert(std::is_standard_layout_v<Type>, #Type " must have a standard layout")

#define VERLANTO_FIELD(Type, field, offset)                                                        \
    static_assert(offsetof(Type, field) == (offset), #Type "::" #field " is at the wrong offset")

// A short string as stored in records: a length byte and Capacity bytes of 8-bit text.
// Bytes after the length are kept as they were read (see base/ShortText.h for QString text).
template <std::size_t Capacity> struct ShortString {
    static_assert(Capacity <= 255);
    std::uint8_t Length;
    char Chars[Capacity];

    std::string str() const { return std::string(Chars, std::min<std::size_t>(Length, Capacity)); }

    // Stores text cut to Capacity characters.
    void assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), Capacity);
        std::memcpy(Chars, text.data(), n);
        std::memset(Chars + n, 0, Capacity - n);
        Length = static_cast<std::uint8_t>(n);
    }
};
