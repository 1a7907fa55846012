// Packing of call arguments into the tagged values the formatter checks conversions against.
#include "platform/kernel/text/format.h"

namespace kernel {
namespace {

// A value of the kind in the union member that kind reads.
template <class T> FormatArg Tagged(FormatArg::Kind kind, T FormatArg::*member, T value) {
    // Kind and member must be passed as a matching pair, because a union keeps no record of which
    // member was written. The pairings are fixed here and in the helpers below, so a reader that
    // switches on kind reads the member that was stored.
    FormatArg a;
    a.kind = kind;
    a.*member = value;
    return a;
}

// Narrower signed values arrive widened to 64 bits with their sign, so a short of -1 is stored as
// -1, not as 65535.
FormatArg Signed(int64_t v) {
    return Tagged(FormatArg::Kind::Signed, &FormatArg::i, v);
}
FormatArg Unsigned(uint64_t v) {
    return Tagged(FormatArg::Kind::Unsigned, &FormatArg::u, v);
}
// Shares the member u with Unsigned; the kind alone tells a character from a number.
FormatArg WideChar(uint64_t v) {
    return Tagged(FormatArg::Kind::WideChar, &FormatArg::u, v);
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
// wchar_t is signed on some platforms. Going through uint32_t stops sign extension, so a value of
// -1 is stored as 0xFFFFFFFF and not as a full 64-bit pattern.
FormatArg MakeFormatArg(wchar_t v) {
    return WideChar(static_cast<uint32_t>(v));
}
FormatArg MakeFormatArg(char16_t v) {
    return WideChar(v);
}
FormatArg MakeFormatArg(char32_t v) {
    return WideChar(v);
}

FormatArg MakeFormatArg(double v) {
    return Tagged(FormatArg::Kind::Double, &FormatArg::d, v);
}

FormatArg MakeFormatArg(float v) {
    return MakeFormatArg(static_cast<double>(v));
}
FormatArg MakeFormatArg(long double v) {
    return MakeFormatArg(static_cast<double>(v));
}

FormatArg MakeFormatArg(const wchar_t* v) {
    return Tagged(FormatArg::Kind::WideString, &FormatArg::ws, v);
}

FormatArg MakeFormatArg(wchar_t* v) {
    return MakeFormatArg(static_cast<const wchar_t*>(v));
}
// Stores the string's own buffer pointer, not a copy, so the string must outlive the FormatArg and
// stay unmodified until formatting is done.
FormatArg MakeFormatArg(const std::wstring& v) {
    return MakeFormatArg(v.c_str());
}

FormatArg MakeFormatArg(const char* v) {
    return Tagged(FormatArg::Kind::NarrowString, &FormatArg::ns, v);
}

FormatArg MakeFormatArg(char* v) {
    return MakeFormatArg(static_cast<const char*>(v));
}

FormatArg MakeFormatArg(const void* v) {
    return Tagged(FormatArg::Kind::Pointer, &FormatArg::p, v);
}

// Without this overload a literal nullptr would be ambiguous between the wide, narrow and void
// pointer overloads.
FormatArg MakeFormatArg(std::nullptr_t) {
    return MakeFormatArg(static_cast<const void*>(nullptr));
}

} // namespace kernel
