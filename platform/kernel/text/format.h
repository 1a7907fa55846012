// Wide-character formatting with the platform's printf semantics: %s is a wide string, %S a narrow
// (UTF-8) one, %c a wide character, %ld is 32 bits, %I64d and %lld are 64 bits. Every conversion is
// checked against the arguments actually passed: a conversion with no argument left, or with an
// argument of an incompatible kind, prints nothing. Formats may come from text files, so a bad format
// can never read past the arguments or write past the destination.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace kernel {

struct FormatArg {
    enum class Kind { Signed, Unsigned, Double, WideString, NarrowString, WideChar, Pointer };
    Kind kind = Kind::Signed;
    union {
        int64_t i;
        uint64_t u;
        double d;
        const wchar_t* ws;
        const char* ns;
        const void* p;
    };
    FormatArg() : i(0) {}
};

FormatArg MakeFormatArg(bool v);
FormatArg MakeFormatArg(char v);
FormatArg MakeFormatArg(signed char v);
FormatArg MakeFormatArg(unsigned char v);
FormatArg MakeFormatArg(short v);
FormatArg MakeFormatArg(unsigned short v);
FormatArg MakeFormatArg(int v);
FormatArg MakeFormatArg(unsigned int v);
FormatArg MakeFormatArg(long v);
FormatArg MakeFormatArg(unsigned long v);
FormatArg MakeFormatArg(long long v);
FormatArg MakeFormatArg(unsigned long long v);
FormatArg MakeFormatArg(wchar_t v);
FormatArg MakeFormatArg(char16_t v);
FormatArg MakeFormatArg(char32_t v);
FormatArg MakeFormatArg(float v);
FormatArg MakeFormatArg(double v);
FormatArg MakeFormatArg(long double v);
FormatArg MakeFormatArg(const wchar_t* v);
FormatArg MakeFormatArg(wchar_t* v);
FormatArg MakeFormatArg(const char* v);
FormatArg MakeFormatArg(char* v);
FormatArg MakeFormatArg(const void* v);
FormatArg MakeFormatArg(std::nullptr_t);
FormatArg MakeFormatArg(const std::wstring& v);

// Handles and other object pointers print with %p.
template <class T>
requires(!std::is_same_v<std::remove_cv_t<T>, wchar_t> &&
         !std::is_same_v<std::remove_cv_t<T>, char>) FormatArg MakeFormatArg(T* v) {
    return MakeFormatArg(static_cast<const void*>(v));
}

template <class E>
requires std::is_enum_v<E> FormatArg MakeFormatArg(E v) {
    return MakeFormatArg(static_cast<long long>(v));
}

// Writes at most capacity-1 characters and a terminator (capacity 0 writes nothing); returns the
// length of the full result as if unbounded, so callers can detect truncation.
size_t FormatInto(wchar_t* out, size_t capacity, const wchar_t* format, const FormatArg* args, size_t count);
std::wstring FormatToString(const wchar_t* format, const FormatArg* args, size_t count);

template <class... A> std::wstring FormatString(const wchar_t* format, const A&... args) {
    const FormatArg packed[sizeof...(A) + 1] = {MakeFormatArg(args)...};
    return FormatToString(format, packed, sizeof...(A));
}

template <class... A>
size_t FormatBounded(wchar_t* out, size_t capacity, const wchar_t* format, const A&... args) {
    const FormatArg packed[sizeof...(A) + 1] = {MakeFormatArg(args)...};
    return FormatInto(out, capacity, format, packed, sizeof...(A));
}

// The platform's wsprintf never writes more than this many characters, terminator included.
constexpr size_t kWsprintfLimit = 1024;

} // namespace kernel

#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif

// Returns the number of characters stored, terminator excluded; text beyond the bound is cut. An array
// destination bounds the output by its size, a bare pointer by the platform's limit.
template <class Out, class... A>
requires std::is_convertible_v<Out&, wchar_t*>
int wsprintfW(Out&& out, const wchar_t* format, const A&... args) {
    using Target = std::remove_reference_t<Out>;
    size_t bound = kernel::kWsprintfLimit;
    if constexpr (std::is_array_v<Target>)
        bound = std::extent_v<Target> < bound ? std::extent_v<Target> : bound;
    size_t full = kernel::FormatBounded(static_cast<wchar_t*>(out), bound, format, args...);
    return static_cast<int>(full < bound ? full : bound - 1);
}
#define wsprintf wsprintfW

// The safe-CRT form: text that does not fit leaves an empty destination and returns -1.
template <class... A> int swprintf_s(wchar_t* out, size_t capacity, const wchar_t* format, const A&... args) {
    if (out == nullptr || capacity == 0 || format == nullptr)
        return -1;
    size_t full = kernel::FormatBounded(out, capacity, format, args...);
    if (full >= capacity) {
        out[0] = L'\0';
        return -1;
    }
    return static_cast<int>(full);
}

template <size_t N, class... A> int swprintf_s(wchar_t (&out)[N], const wchar_t* format, const A&... args) {
    return swprintf_s(static_cast<wchar_t*>(out), N, format, args...);
}

// Stores at most maxCount characters (or as many as fit with _TRUNCATE); returns -1 when cut. An
// overlong result without _TRUNCATE leaves an empty destination, as the safe CRT does.
template <class... A>
int _snwprintf_s(wchar_t* out, size_t capacity, size_t maxCount, const wchar_t* format, const A&... args) {
    if (out == nullptr || capacity == 0 || format == nullptr)
        return -1;
    size_t limit = maxCount == _TRUNCATE || maxCount >= capacity ? capacity : maxCount + 1;
    size_t full = kernel::FormatBounded(out, limit, format, args...);
    if (full < limit)
        return static_cast<int>(full);
    if (maxCount != _TRUNCATE && maxCount >= capacity)
        out[0] = L'\0';
    return -1;
}

template <size_t N, class... A>
int _snwprintf_s(wchar_t (&out)[N], size_t maxCount, const wchar_t* format, const A&... args) {
    return _snwprintf_s(static_cast<wchar_t*>(out), N, maxCount, format, args...);
}
