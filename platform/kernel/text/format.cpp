// The formatting engine. A conversion ("%-8.2f") is parsed into a Conversion; its argument is taken from the
// list in order and checked for kind, and the rendered text goes to a Sink that stores what fits and counts
// the rest. Widths and precisions are saturated so that a format from a file cannot ask for more work
// than the destination can hold.
#include "platform/kernel/text/format.h"

#include "platform/kernel/text/textcodec.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kernel {
namespace {

using Kind = FormatArg::Kind;

// Widths and precisions beyond these are treated as these, so that a format read from a file cannot
// make FormatToString allocate without bound.
constexpr int kMaxPrecision = 512;
constexpr int kMaxWidth = 65536;

// Writes into a fixed buffer while counting the full length the text needs. The capacity includes
// the terminator; with capacity 0 nothing is stored, which is how FormatToString measures.
class Sink {
public:
    Sink(wchar_t* out, size_t capacity) : m_out(out), m_capacity(capacity) {}

    void Put(wchar_t c) { PutRepeated(c, 1); }

    void PutRepeated(wchar_t c, size_t n) {
        // The + 1 keeps the last slot for the terminator: capacity 4 stores at indexes 0 to 2.
        // With capacity 0 the test fails at once, so a null buffer is not touched.
        for (size_t i = 0; i < n && m_length + i + 1 < m_capacity; ++i)
            m_out[m_length + i] = c;
        // Grows by the full count even when characters were dropped; later text then fails the
        // bounds test too and cannot fill a gap.
        m_length += n;
    }

    void Put(std::wstring_view text) {
        for (size_t i = 0; i < text.size() && m_length + i + 1 < m_capacity; ++i)
            m_out[m_length + i] = text[i];
        m_length += text.size();
    }

    // Returns the uncut length: "hello" with capacity 4 leaves "hel" and returns 5, so a result of
    // at least the capacity means truncation.
    size_t Finish() {
        if (m_capacity > 0)
            m_out[m_length < m_capacity ? m_length : m_capacity - 1] = L'\0';
        return m_length;
    }

private:
    wchar_t* m_out;
    size_t m_capacity;
    size_t m_length = 0;
};

// For integers only Char, Short, LongLong and Pointer change the width; the others mean 32 bits.
// Wide matters for text alone.
enum class Size { Default, Char, Short, Long, LongLong, Pointer, Wide };

struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    // -1 means no precision was given, which differs from 0: zero with precision 0 prints no
    // digits.
    int precision = -1;
    Size size = Size::Default;
    wchar_t conversion = 0;
};

class ArgList {
public:
    ArgList(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    // The next argument, or nullptr when the list is exhausted.
    const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

// Accepts null, so the result of ArgList::Next can be passed in directly when the list has run
// out.
bool IsInteger(const FormatArg* a) {
    return a && (a->kind == Kind::Signed || a->kind == Kind::Unsigned || a->kind == Kind::WideChar);
}

int ParseNumber(const wchar_t*& p) {
    long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + (*p - L'0');
        // Clamping after each digit prevents overflow while still consuming the whole number:
        // "99999999999" gives 65536. No digits give 0, so "%.f" has precision 0.
        if (value > kMaxWidth)
            value = kMaxWidth;
        ++p;
    }
    return static_cast<int>(value);
}

// Flags may come in any order and repeat. They must be read before the width, so that in "%08d"
// the 0 is a flag and the width is 8.
void ParseFlags(const wchar_t*& p, Conversion& conv) {
    for (;; ++p) {
        switch (*p) {
        case L'-':
            conv.left = true;
            break;
        case L'+':
            conv.plus = true;
            break;
        case L' ':
            conv.space = true;
            break;
        case L'#':
            conv.alternate = true;
            break;
        case L'0':
            conv.zero = true;
            break;
        default:
            return;
        }
    }
}

// A '*' takes an integer argument; a negative width means left alignment, a negative precision none.
void ParseWidthAndPrecision(const wchar_t*& p, Conversion& conv, ArgList& args) {
    if (*p == L'*') {
        ++p;
        const FormatArg* a = args.Next();
        // The wider type lets the most negative int be negated below. An argument of the wrong
        // kind is used up and gives width 0.
        long long w = IsInteger(a) ? static_cast<int32_t>(a->i) : 0;
        // A width of -8 means left alignment in 8 columns; |= keeps a '-' flag that was already
        // given.
        conv.left |= w < 0;
        conv.width = static_cast<int>(std::min<long long>(w < 0 ? -w : w, kMaxWidth));
    } else {
        conv.width = ParseNumber(p);
    }
    if (*p != L'.')
        return;
    ++p;
    if (*p == L'*') {
        ++p;
        const FormatArg* a = args.Next();
        long long prec = IsInteger(a) ? static_cast<int32_t>(a->i) : -1;
        conv.precision = prec < 0 ? -1 : static_cast<int>(std::min<long long>(prec, kMaxPrecision));
    } else {
        conv.precision = std::min(ParseNumber(p), kMaxPrecision);
    }
}

void ParseSize(const wchar_t*& p, Conversion& conv) {
    std::wstring_view rest(p);
    auto take = [&](std::wstring_view prefix, Size size) {
        if (!rest.starts_with(prefix))
            return false;
        p += prefix.size();
        conv.size = size;
        return true;
    };
    // The chain stops at the first match, so longer prefixes must come before their shorter
    // beginnings: I64 before I, ll before l, hh before h.
    take(L"I64", Size::LongLong) || take(L"I32", Size::Long) || take(L"ll", Size::LongLong) ||
        take(L"hh", Size::Char) || take(L"h", Size::Short) || take(L"l", Size::Long) ||
        take(L"w", Size::Wide) || take(L"I", Size::Pointer) || take(L"z", Size::Pointer) ||
        take(L"t", Size::Pointer) || take(L"j", Size::LongLong) || take(L"L", Size::LongLong);
}

// Pads the body to the width. Zero padding goes after the sign and radix prefix (signLength chars).
void Emit(Sink& sink, const Conversion& conv, std::wstring_view body, size_t signLength, bool zeroPad) {
    size_t width = static_cast<size_t>(conv.width);
    size_t pad = body.size() < width ? width - body.size() : 0;
    // Left alignment is tested first and so overrides zero padding.
    if (conv.left) {
        sink.Put(body);
        sink.PutRepeated(L' ', pad);
    } else if (zeroPad) {
        // For "-42" in width 6 with signLength 1 this writes '-', three zeros and then 42, giving
        // "-00042".
        sink.Put(body.substr(0, signLength));
        sink.PutRepeated(L'0', pad);
        sink.Put(body.substr(signLength));
    } else {
        sink.PutRepeated(L' ', pad);
        sink.Put(body);
    }
}

uint64_t TruncateUnsigned(uint64_t v, Size size) {
    switch (size) {
    case Size::Char:
        return static_cast<uint8_t>(v);
    case Size::Short:
        return static_cast<uint16_t>(v);
    case Size::LongLong:
    case Size::Pointer:
        return v;
    // Default, Long and Wide all land here: 'l' means 32 bits, as on Windows, whatever the size of
    // long on the host.
    default:
        return static_cast<uint32_t>(v);
    }
}

int64_t TruncateSigned(uint64_t v, Size size) {
    switch (size) {
    case Size::Char:
        return static_cast<int8_t>(v);
    case Size::Short:
        return static_cast<int16_t>(v);
    case Size::LongLong:
    case Size::Pointer:
        return static_cast<int64_t>(v);
    // The cast brings the sign back from the low bits: 4294967295 prints as -1 with %d, and 200 as
    // -56 with %hhd.
    default:
        return static_cast<int32_t>(v);
    }
}

std::wstring Digits(uint64_t v, unsigned radix, bool upper) {
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring out;
    // The loop runs at least once, so 0 gives "0" rather than an empty string.
    do {
        out.insert(out.begin(), digits[v % radix]);
        v /= radix;
    } while (v != 0);
    return out;
}

void FormatInteger(Sink& sink, const Conversion& conv, const FormatArg& arg) {
    wchar_t c = conv.conversion;
    bool isSigned = c == L'd' || c == L'i';
    uint64_t bits = arg.u;
    bool negative = false;
    if (isSigned) {
        int64_t v = TruncateSigned(bits, conv.size);
        negative = v < 0;
        // Negating as unsigned gives the right magnitude even for the smallest 64-bit value, where
        // a signed negation would overflow.
        bits = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
        bits = TruncateUnsigned(bits, conv.size);
    }
    unsigned radix = c == L'o' ? 8 : (c == L'x' || c == L'X') ? 16 : 10;
    std::wstring digits = (bits == 0 && conv.precision == 0) ? L"" : Digits(bits, radix, c == L'X');
    // Precision is a minimum digit count, not counting the sign: "%.5d" of -42 gives "-00042".
    if (conv.precision > 0 && digits.size() < static_cast<size_t>(conv.precision))
        digits.insert(0, conv.precision - digits.size(), L'0');
    // Only adds a zero when the digits do not already start with one, so "%#.0o" of 0 still prints
    // "0".
    if (c == L'o' && conv.alternate && (digits.empty() || digits[0] != L'0'))
        digits.insert(0, 1, L'0');
    std::wstring prefix;
    if (negative)
        prefix = L"-";
    else if (isSigned && conv.plus)
        prefix = L"+";
    else if (isSigned && conv.space)
        prefix = L" ";
    // Zero gets no radix prefix. Hex values are unsigned, so no sign is overwritten here.
    if (radix == 16 && conv.alternate && bits != 0)
        prefix = c == L'X' ? L"0X" : L"0x";
    // An explicit precision switches the '0' flag off: "%08.3d" of 5 is "005" with five spaces
    // before it.
    Emit(sink, conv, prefix + digits, prefix.size(), conv.zero && conv.precision < 0);
}

void FormatPointer(Sink& sink, const Conversion& conv, const FormatArg& arg) {
    std::wstring digits = Digits(arg.u, 16, true);
    // Pointers are padded to two digits per byte, 16 on a 64-bit build, with no 0x prefix.
    digits.insert(0, sizeof(void*) * 2 - digits.size(), L'0');
    Emit(sink, conv, digits, 0, false);
}

// Leaves the digits to snprintf but withholds the width and the '-' and '0' flags, which Emit
// applies as it does for the other conversions.
void FormatDouble(Sink& sink, const Conversion& conv, double value) {
    char format[16] = "%";
    size_t n = 1;
    for (auto [on, flag] : {std::pair{conv.plus, '+'}, {conv.space, ' '}, {conv.alternate, '#'}})
        if (on)
            format[n++] = flag;
    format[n++] = '.';
    format[n++] = '*';
    format[n++] = static_cast<char>(conv.conversion);
    format[n] = '\0';
    int precision = conv.precision < 0 ? 6 : conv.precision;
    char stackBuffer[128];
    int length = std::snprintf(stackBuffer, sizeof stackBuffer, format, precision, value);
    std::string text;
    // snprintf returns the length it needed, so a long result, such as %f of 1e300, is formatted
    // again into a string of that size. The extra character is for the terminator and is dropped
    // afterwards.
    if (length >= static_cast<int>(sizeof stackBuffer)) {
        text.resize(static_cast<size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), format, precision, value);
        text.resize(static_cast<size_t>(length));
    } else {
        text.assign(stackBuffer, length > 0 ? static_cast<size_t>(length) : 0);
    }
    std::wstring body(text.begin(), text.end());
    size_t signLength = (!body.empty() && (body[0] == L'-' || body[0] == L'+' || body[0] == L' ')) ? 1 : 0;
    // Hex floats carry 0x after the sign, and zeros must go behind it: for "-0x1p+0" the prefix is
    // 3 characters.
    if ((conv.conversion == L'a' || conv.conversion == L'A') && body.size() >= signLength + 2)
        signLength += 2;
    // Infinity and NaN minus themselves give NaN, which is not equal to 0, so they are padded with
    // spaces even under the '0' flag.
    bool finite = value - value == 0;
    Emit(sink, conv, body, signLength, conv.zero && finite);
}

void FormatPadded(Sink& sink, const Conversion& conv, std::wstring_view text) {
    // For text the precision is a maximum: "%.3s" of "hello" gives "hel". Padding is applied after
    // the cut.
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
        text = text.substr(0, conv.precision);
    Emit(sink, conv, text, 0, false);
}

// An explicit size wins over the letter's case. Without one, %s and %c are wide and %S and %C
// narrow; %hs is narrow and %ls wide.
bool WantsNarrow(const Conversion& conv, bool upperCase) {
    if (conv.size == Size::Short)
        return true;
    if (conv.size == Size::Long || conv.size == Size::Wide)
        return false;
    return upperCase;
}

void FormatText(Sink& sink, const Conversion& conv, const FormatArg* arg) {
    bool narrow = WantsNarrow(conv, conv.conversion == L'S');
    // The string kind must match the width asked for, since one type cannot be read as the other;
    // a mismatch prints nothing, not even padding. A null string prints "(null)".
    if (narrow && arg && arg->kind == Kind::NarrowString)
        FormatPadded(sink, conv, arg->ns ? FromUtf8(arg->ns) : std::wstring(L"(null)"));
    else if (!narrow && arg && arg->kind == Kind::WideString)
        FormatPadded(sink, conv, arg->ws ? arg->ws : L"(null)");
}

void FormatCharacter(Sink& sink, const Conversion& conv, const FormatArg* arg) {
    if (!IsInteger(arg))
        return;
    wchar_t c;
    if (WantsNarrow(conv, conv.conversion == L'C')) {
        // Only the low byte is used, and it is read as code page 1252: 0x80 becomes the euro sign.
        char byte = static_cast<char>(arg->u);
        c = FromCp1252(std::string_view(&byte, 1))[0];
    } else {
        c = static_cast<wchar_t>(static_cast<uint32_t>(arg->u));
    }
    // The view has an explicit length of 1, so even a zero character is written and counted.
    Emit(sink, conv, std::wstring_view(&c, 1), 0, false);
}

void FormatConversion(Sink& sink, const Conversion& conv, ArgList& args) {
    switch (conv.conversion) {
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X': {
        // The argument is taken before its kind is checked, so a mismatch prints nothing but
        // leaves later conversions with their own arguments.
        const FormatArg* a = args.Next();
        if (IsInteger(a) || (a && a->kind == Kind::Pointer))
            FormatInteger(sink, conv, *a);
        return;
    }
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A': {
        const FormatArg* a = args.Next();
        if (a && a->kind == Kind::Double)
            FormatDouble(sink, conv, a->d);
        return;
    }
    case L'p': {
        const FormatArg* a = args.Next();
        if (a && a->kind != Kind::Double)
            FormatPointer(sink, conv, *a);
        return;
    }
    case L's':
    case L'S':
        FormatText(sink, conv, args.Next());
        return;
    case L'c':
    case L'C':
        FormatCharacter(sink, conv, args.Next());
        return;
    case L'n':
        // Taken and dropped to keep the following arguments in step.
        args.Next();
        return; // never writes through an argument
    default:
        // An unknown letter is printed as it is and takes no argument: "%y" gives "y".
        sink.Put(conv.conversion);
        return;
    }
}

} // namespace

size_t FormatInto(wchar_t* out, size_t capacity, const wchar_t* format, const FormatArg* args, size_t count) {
    // A null buffer forces capacity 0, which turns the call into a pure measurement.
    Sink sink(out, out ? capacity : 0);
    if (format == nullptr)
        return sink.Finish();
    ArgList list(args, args ? count : 0);
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            sink.Put(*p++);
            continue;
        }
        ++p;
        if (*p == L'%') {
            sink.Put(*p++);
            continue;
        }
        Conversion conv;
        ParseFlags(p, conv);
        ParseWidthAndPrecision(p, conv, list);
        ParseSize(p, conv);
        // A format may end inside a conversion, as in "50%". Stopping here keeps the next step
        // from moving past the terminator; "50" is the result.
        if (*p == L'\0')
            break;
        conv.conversion = *p++;
        FormatConversion(sink, conv, list);
    }
    return sink.Finish();
}

std::wstring FormatToString(const wchar_t* format, const FormatArg* args, size_t count) {
    // The first pass only measures and the second writes, so both must see the same format and
    // arguments.
    size_t length = FormatInto(nullptr, 0, format, args, count);
    std::wstring result(length, L'\0');
    // The extra 1 covers the string's own terminator slot, where Finish writes the zero; without
    // it the last character would be cut.
    FormatInto(result.data(), length + 1, format, args, count);
    return result;
}

} // namespace kernel
