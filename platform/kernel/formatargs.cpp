// Packing of call arguments into the tagged values the formatter checks conversions against.
#include "platform/kernel/format.h"

namespace kernel {
namespace {

// Sets the kind and its matching 64-bit member together. The original width isn't recorded: a
// short and a long long of value -1 give the same result.
FormatArg Signed(int64_t v) {
    FormatArg a;
    a.kind = FormatArg::Kind::Signed;
    a.i = v;
    return a;
}

FormatArg Unsigned(uint64_t v) {
    FormatArg a;
    a.kind = FormatArg::Kind::Unsigned;
    a.u = v;
    return a;
}

FormatArg WideChar(uint64_t v) {
    FormatArg a;
    a.kind = FormatArg::Kind::WideChar;
    a.u = v;
    return a;
}

} // namespace

FormatArg MakeFormatArg(bool v) {
    return Signed(v ? 1 : 0);
}
FormatArg MakeFormatArg(char v) {
    return Signed(v);
}
FormatArg MakeFormatArg(signed char v) {
    return Signed(v);
}
FormatArg MakeFormatArg(unsigned char v) {
    // Widens without a sign: byte 0xFF becomes 255, where the signed char overload would store -1
    // for the same bits.
    return Unsigned(v);
}
FormatArg MakeFormatArg(short v) {
    return Signed(v);
}
FormatArg MakeFormatArg(unsigned short v) {
    return Unsigned(v);
}
FormatArg MakeFormatArg(int v) {
    return Signed(v);
}
FormatArg MakeFormatArg(unsigned int v) {
    return Unsigned(v);
}
FormatArg MakeFormatArg(long v) {
    return Signed(v);
}
FormatArg MakeFormatArg(unsigned long v) {
    return Unsigned(v);
}
FormatArg MakeFormatArg(long long v) {
    return Signed(v);
}
FormatArg MakeFormatArg(unsigned long long v) {
    return Unsigned(v);
}
FormatArg MakeFormatArg(wchar_t v) {
    // Going through uint32_t stops sign extension where wchar_t is signed: the value -1 becomes
    // 0xFFFFFFFF, not sixteen F digits.
    return WideChar(static_cast<uint32_t>(v));
}
FormatArg MakeFormatArg(char16_t v) {
    return WideChar(v);
}
FormatArg MakeFormatArg(char32_t v) {
    return WideChar(v);
}

FormatArg MakeFormatArg(double v) {
    FormatArg a;
    a.kind = FormatArg::Kind::Double;
    a.d = v;
    return a;
}

FormatArg MakeFormatArg(float v) {
    return MakeFormatArg(static_cast<double>(v));
}
FormatArg MakeFormatArg(long double v) {
    // Narrowing to double drops precision and range that only long double has.
    return MakeFormatArg(static_cast<double>(v));
}

FormatArg MakeFormatArg(const wchar_t* v) {
    FormatArg a;
    a.kind = FormatArg::Kind::WideString;
    a.ws = v;
    return a;
}

FormatArg MakeFormatArg(wchar_t* v) {
    // The cast selects the const overload; without it the call would pick this one again and
    // recurse forever.
    return MakeFormatArg(static_cast<const wchar_t*>(v));
}
FormatArg MakeFormatArg(const std::wstring& v) {
    // The length isn't passed along, so an embedded null can't be told from the end of the text.
    return MakeFormatArg(v.c_str());
}

FormatArg MakeFormatArg(const char* v) {
    FormatArg a;
    a.kind = FormatArg::Kind::NarrowString;
    a.ns = v;
    return a;
}

FormatArg MakeFormatArg(char* v) {
    return MakeFormatArg(static_cast<const char*>(v));
}

// Other object pointers, such as int*, land here rather than at bool, because conversion to a void
// pointer ranks higher.
FormatArg MakeFormatArg(const void* v) {
    FormatArg a;
    a.kind = FormatArg::Kind::Pointer;
    a.p = v;
    return a;
}

// Without this overload a plain nullptr would be ambiguous among the pointer overloads.
FormatArg MakeFormatArg(std::nullptr_t) {
    return MakeFormatArg(static_cast<const void*>(nullptr));
}

} // namespace kernel
