// CString members against tables of inputs and the results the framework documents.
#include "platform/afx/core/cstring.h"
#include "platform/kernel/text/textcodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a string printable in failure messages, since gtest streams narrow text.
std::string Utf8(const CString& s) {
    return kernel::ToUtf8(s.Str());
}

// The edit takes its string by value, so a case can change it in place and return it, or return
// what a const member yields.
struct EditCase {
    const char* label;
    const wchar_t* input;
    std::function<CString(CString)> edit;
    const wchar_t* expected;
};

void RunEditCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        CString result = c.edit(CString(c.input));
        EXPECT_TRUE(result == c.expected) << c.label << ": got \"" << Utf8(result) << "\"";
    }
}

// A string argument is a set of characters in no particular order: the set =- strips -= from the
// front and =- from the back. Stripping stops at the first character outside the set, which keeps
// the inner x of axbxx, and an empty set strips nothing.
TEST(CStringEdit, TrimVariants) {
    RunEditCases({
        {"Trim whitespace", L" \t\r\n ab c \v\f", [](CString s) { return s.Trim(); }, L"ab c"},
        {"TrimLeft whitespace", L"  ab  ", [](CString s) { return s.TrimLeft(); }, L"ab  "},
        {"TrimRight whitespace", L"  ab  ", [](CString s) { return s.TrimRight(); }, L"  ab"},
        {"Trim all whitespace", L" \t ", [](CString s) { return s.Trim(); }, L""},
        {"Trim char", L"xxabxx", [](CString s) { return s.Trim(L'x'); }, L"ab"},
        {"TrimRight char keeps inner", L"axbxx", [](CString s) { return s.TrimRight(L'x'); }, L"axb"},
        {"Trim set", L"-=ab=-", [](CString s) { return s.Trim(L"=-"); }, L"ab"},
        {"TrimLeft set", L"\\/path\\", [](CString s) { return s.TrimLeft(L"\\/"); }, L"path\\"},
        {"TrimRight set", L"dir\\\\", [](CString s) { return s.TrimRight(L"\\"); }, L"dir"},
        {"Trim empty set", L" a ", [](CString s) { return s.Trim(L""); }, L" a "},
        {"Trim empty string", L"", [](CString s) { return s.Trim(); }, L""},
    });
}

// Out-of-range arguments are clamped rather than refused. Mid(4, 10) on six characters yields the
// two that remain. A negative first becomes 0 without shortening the count, so Mid(-2, 2) gives ab
// and not an empty string.
TEST(CStringEdit, MidLeftRightClampToTheString) {
    RunEditCases({
        {"Mid inside", L"abcdef", [](CString s) { return s.Mid(2, 3); }, L"cde"},
        {"Mid to end", L"abcdef", [](CString s) { return s.Mid(4); }, L"ef"},
        {"Mid count past end", L"abcdef", [](CString s) { return s.Mid(4, 10); }, L"ef"},
        {"Mid at length", L"abc", [](CString s) { return s.Mid(3); }, L""},
        {"Mid beyond length", L"abc", [](CString s) { return s.Mid(7, 2); }, L""},
        {"Mid negative first", L"abc", [](CString s) { return s.Mid(-2, 2); }, L"ab"},
        {"Mid negative count", L"abc", [](CString s) { return s.Mid(1, -1); }, L""},
        {"Left inside", L"abc", [](CString s) { return s.Left(2); }, L"ab"},
        {"Left beyond", L"abc", [](CString s) { return s.Left(9); }, L"abc"},
        {"Left negative", L"abc", [](CString s) { return s.Left(-1); }, L""},
        {"Right inside", L"abc", [](CString s) { return s.Right(2); }, L"bc"},
        {"Right beyond", L"abc", [](CString s) { return s.Right(9); }, L"abc"},
        {"Right zero", L"abc", [](CString s) { return s.Right(0); }, L""},
    });
}

// Replace, Remove, Insert and Delete change the string and return a number, so their cases return
// s separately, while MakeUpper and MakeLower return the string itself. MakeUpper maps character
// by character, so the sharp s stays as it is instead of becoming SS.
TEST(CStringEdit, ReplaceRemoveInsertDelete) {
    RunEditCases({
        {"Replace string", L"a.b.c",
         [](CString s) {
             s.Replace(L".", L"::");
             return s;
         },
         L"a::b::c"},
        {"Replace non-overlapping", L"aaaa",
         [](CString s) {
             // The search resumes behind each match, so aaaa holds two matches and not three.
             s.Replace(L"aa", L"b");
             return s;
         },
         L"bb"},
        {"Replace with empty", L"x-y-z",
         [](CString s) {
             s.Replace(L"-", L"");
             return s;
         },
         L"xyz"},
        {"Replace with null", L"x-y",
         [](CString s) {
             s.Replace(L"-", nullptr);
             return s;
         },
         L"xy"},
        {"Replace empty old", L"abc",
         [](CString s) {
             // An empty search text counts as no match; otherwise it would match at each position.
             s.Replace(L"", L"z");
             return s;
         },
         L"abc"},
        {"Replace growing", L"ab",
         [](CString s) {
             // Inserted text is not searched again. If it were, replacing b with bb would keep
             // finding its own result.
             s.Replace(L"b", L"bb");
             return s;
         },
         L"abb"},
        {"Replace char", L"a\\b\\c",
         [](CString s) {
             s.Replace(L'\\', L'/');
             return s;
         },
         L"a/b/c"},
        {"Remove", L"a b c",
         [](CString s) {
             s.Remove(L' ');
             return s;
         },
         L"abc"},
        {"Insert char", L"ac",
         [](CString s) {
             s.Insert(1, L'b');
             return s;
         },
         L"abc"},
        {"Insert past end", L"ab",
         [](CString s) {
             // An index past the end is brought back to the length, so the text is appended; a
             // negative one, as in the next case, becomes 0.
             s.Insert(9, L"cd");
             return s;
         },
         L"abcd"},
        {"Insert negative", L"cd",
         [](CString s) {
             s.Insert(-3, L"ab");
             return s;
         },
         L"abcd"},
        {"Delete inside", L"abcdef",
         [](CString s) {
             s.Delete(1, 2);
             return s;
         },
         L"adef"},
        {"Delete past end", L"abcdef",
         [](CString s) {
             s.Delete(4, 10);
             return s;
         },
         L"abcd"},
        {"Delete beyond", L"abc",
         [](CString s) {
             // Deleting from beyond the end removes nothing, while a count that runs over the end,
             // as in the case before, is cut to what is there.
             s.Delete(5);
             return s;
         },
         L"abc"},
        {"MakeUpper", L"stra\u00dfe \u00e9t\u00e9", [](CString s) { return s.MakeUpper(); },
         L"STRA\u00dfE \u00c9T\u00c9"},
        {"MakeLower", L"\u00c9T\u00c9 ABC", [](CString s) { return s.MakeLower(); }, L"\u00e9t\u00e9 abc"},
        {"SpanIncluding", L"123abc", [](CString s) { return s.SpanIncluding(L"0123456789"); }, L"123"},
        {"SpanExcluding", L"name.ext", [](CString s) { return s.SpanExcluding(L"."); }, L"name"},
    });
}

TEST(CStringEdit, ReplaceAndRemoveReportTheirCounts) {
    CString s(L"a.b.c.");
    // Three dots become a--b--c--, which explains the six dashes removed next and leaves abc.
    EXPECT_EQ(s.Replace(L".", L"--"), 3);
    EXPECT_EQ(s.Remove(L'-'), 6);
    EXPECT_EQ(s.Replace(L"x", L"y"), 0);
    // Insert and Delete return the new length, not the number of characters moved: 12abc has 5,
    // and removing three leaves bc with 2.
    EXPECT_EQ(s.Insert(0, L"12"), 5);
    EXPECT_EQ(s.Delete(0, 3), 2);
}

// The expected value is an index from the beginning of the text, even when the search starts
// further in, and -1 when nothing is found.
struct FindCase {
    const char* label;
    const wchar_t* text;
    std::function<int(const CString&)> find;
    int expected;
};

TEST(CStringSearch, FindVariants) {
    // The start index is included in the search, so starting at 3 finds the slash at 3. Searching
    // two from 5 skips the match at 4 and reports 8. An empty text is found at the start index
    // itself, and a start that is negative or past the end gives -1.
    const FindCase cases[] = {
        {"char", L"a/b/c", [](const CString& s) { return s.Find(L'/'); }, 1},
        {"char from start", L"a/b/c", [](const CString& s) { return s.Find(L'/', 2); }, 3},
        {"char start at hit", L"a/b/c", [](const CString& s) { return s.Find(L'/', 3); }, 3},
        {"char missing", L"abc", [](const CString& s) { return s.Find(L'z'); }, -1},
        {"char start past end", L"abc", [](const CString& s) { return s.Find(L'a', 5); }, -1},
        {"char negative start", L"abc", [](const CString& s) { return s.Find(L'a', -1); }, -1},
        {"string", L"one two two", [](const CString& s) { return s.Find(L"two"); }, 4},
        {"string from start", L"one two two", [](const CString& s) { return s.Find(L"two", 5); }, 8},
        {"string missing", L"abc", [](const CString& s) { return s.Find(L"abcd"); }, -1},
        {"empty string", L"abc", [](const CString& s) { return s.Find(L"", 1); }, 1},
        {"string start past end", L"abc", [](const CString& s) { return s.Find(L"c", 4); }, -1},
        {"ReverseFind", L"a\\b\\c", [](const CString& s) { return s.ReverseFind(L'\\'); }, 3},
        {"ReverseFind missing", L"abc", [](const CString& s) { return s.ReverseFind(L'.'); }, -1},
        {"FindOneOf", L"name.ext", [](const CString& s) { return s.FindOneOf(L"\\/."); }, 4},
        {"FindOneOf none", L"name", [](const CString& s) { return s.FindOneOf(L"\\/"); }, -1},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.find(CString(c.text)), c.expected) << c.label;
}

TEST(CStringSearch, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne) {
    CString text(L";;alpha;beta;;gamma;");
    std::vector<std::wstring> tokens;
    int pos = 0;
    // Tokenize moves pos behind the token it returns. The end is signalled by pos becoming -1, on
    // the call after the last token, so gamma is still collected. Testing pos rather than an empty
    // token is what the loop relies on.
    for (CString token = text.Tokenize(L";", pos); pos != -1; token = text.Tokenize(L";", pos))
        tokens.push_back(token.Str());
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"alpha", L"beta", L"gamma"}));

    // With no delimiters the rest is one token, and the loop still ends.
    pos = 2;
    // Position 2 is just past the two leading semicolons. The first call takes everything from
    // there, and the second finds nothing left, returns an empty string and sets pos to -1.
    EXPECT_TRUE(text.Tokenize(L"", pos) == L"alpha;beta;;gamma;");
    EXPECT_TRUE(text.Tokenize(L"", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

TEST(CStringCompare, CompareCollateAndOperators) {
    CString b(L"Beta");
    EXPECT_EQ(b.Compare(L"Beta"), 0);
    // Comparison goes by character code, so capital B (42 hex) sorts before small b (62 hex). Only
    // the sign of the result is checked, not its size.
    EXPECT_LT(b.Compare(L"beta"), 0);
    EXPECT_GT(b.Compare(L"Alpha"), 0);
    // When one string is a prefix of the other, the shorter one sorts first.
    EXPECT_LT(b.Compare(L"Beta2"), 0);
    EXPECT_EQ(b.CompareNoCase(L"bETA"), 0);
    EXPECT_GT(b.CompareNoCase(L"alpha"), 0);
    // Case folding has to reach beyond ASCII: both accented letters differ in case on the two
    // sides.
    EXPECT_EQ(CString(L"\u00c9t\u00e9").CompareNoCase(L"\u00e9T\u00c9"), 0);
    EXPECT_EQ(b.Collate(L"Beta"), 0);
    EXPECT_TRUE(b == L"Beta");
    // The literal on the left needs an operator outside the class, as a member of CString could
    // not take it as its left operand.
    EXPECT_TRUE(L"Beta" == b);
    EXPECT_TRUE(b != CString(L"beta"));
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(L"a" < CString(L"b"));
    EXPECT_TRUE(CString("caf\xc3\xa9") == L"caf\u00e9"); // narrow text is UTF-8
}

TEST(CStringCompare, ConcatenationAndIndexing) {
    CString s = CString(L"ab") + L"cd" + L'e';
    s = L'>' + s;
    s += CString(L"!");
    EXPECT_TRUE(s == L">abcde!");
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s[1], L'a');
    EXPECT_EQ(s.GetAt(6), L'!');
    s.SetAt(0, L'<');
    EXPECT_EQ(s[0], L'<');
    // A character with a number repeats the character, whereas text with a number, as on the next
    // line, takes that many characters from its start.
    EXPECT_EQ(CString(L'x', 3), CString(L"xxx"));
    EXPECT_TRUE(CString(L"abcdef", 3) == L"abc");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringBuffer, GetBufferAndReleaseBuffer) {
    CString s(L"keep");
    // The argument is a minimum capacity, and the string does not learn of writes made through the
    // pointer. ReleaseBuffer must therefore run before other members are used, so that the stored
    // length matches the text again.
    wchar_t* p = s.GetBuffer(520);
    EXPECT_EQ(p[0], L'k'); // the text stays in the buffer
    wcscpy(p, L"written by an API");
    s.ReleaseBuffer(); // -1 measures to the terminator
    EXPECT_TRUE(s == L"written by an API");

    // The pointer is fetched again because an earlier one need not be valid after ReleaseBuffer.
    // Asking for 10 does not cut the 17 characters already there; the NUL written at index 3 does
    // that.
    p = s.GetBuffer(10);
    p[3] = L'\0';
    s.ReleaseBuffer(); // cut at the first NUL
    EXPECT_TRUE(s == L"wri");

    // The length becomes 5 at once, leaving two new characters after wri with no promised content,
    // so both are filled before the release.
    p = s.GetBufferSetLength(5);
    p[3] = L'x';
    p[4] = L'y';
    s.ReleaseBuffer(5);
    EXPECT_TRUE(s == L"wrixy");

    s.GetBuffer(0);
    // The content is longer than 2 here, so the explicit length is what shortens it, with no NUL
    // written by the caller.
    s.ReleaseBuffer(2); // an explicit length keeps that many characters
    EXPECT_TRUE(s == L"wr");
}

TEST(CStringFormat, FormatTakesCStringArgumentsAsStrings) {
    CString name(L"photo");
    CString s;
    // A CString object is passed directly where %s expects text, without a cast to a pointer.
    s.Format(L"%s\\%s", static_cast<LPCWSTR>(L"dir"), name);
    EXPECT_TRUE(s == L"dir\\photo");
    // The temporary CString lives until the end of the full statement, so its text is still there
    // while Format reads it.
    s.Format(L"%s%s%i", CString(L"/tmp/LCThm"), L"/Thm", 3);
    EXPECT_TRUE(s == L"/tmp/LCThm/Thm3");
    // AppendFormat keeps the existing text and adds behind it; the width 2 pads 3 and 7 with a
    // blank each.
    s.AppendFormat(L", %2d-%2d-%4d", 3, 7, 2013);
    EXPECT_TRUE(s == L"/tmp/LCThm/Thm3,  3- 7-2013");
    // Rounding to two places turns 8.2667 into 8.27 and 11.6933 into 11.69. The long values need
    // %ld.
    s.Format(L"%.2fx%.2f %s (%ldx%ld %s)", 8.2667f, 11.6933f, CString(L"in"), 2480L, 3508L, CString(L"px"));
    EXPECT_TRUE(s == L"8.27x11.69 in (2480x3508 px)") << Utf8(s);
}

TEST(CStringFormat, AFormatWithMoreConversionsThanArgumentsPrintsNothingForThem) {
    // A format from a text file may ask for arguments that were not given.
    CString s;
    // The one argument serves the first %d; the second %d and the %s find none and add nothing,
    // while the literal text around them stays.
    s.Format(L"range %d to %d%s", 1);
    EXPECT_TRUE(s == L"range 1 to ") << Utf8(s);
    s.Format(L"%s and %d", 5, CString(L"x")); // wrong kinds print nothing
    EXPECT_TRUE(s == L" and ") << Utf8(s);
    // A null format leaves the string empty, discarding the earlier result.
    s.Format(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringResource, LoadStringUsesTheInstalledLoader) {
    CString s(L"before");
    // Until a loader is installed the call fails, and a failed load leaves the previous text in
    // place.
    EXPECT_FALSE(s.LoadString(7));
    EXPECT_TRUE(s == L"before");
    // The loader reports through its return value whether it knows the id, so an unknown id is
    // distinct from a string that is empty.
    AfxSetStringLoader([](UINT id, std::wstring& text) -> BOOL {
        if (id != 7)
            return FALSE;
        text = L"seven";
        return TRUE;
    });
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_TRUE(s == L"seven");
    // MAKEINTRESOURCEW packs the id into a pointer value. The constructor must recognise such a
    // value and load the string instead of reading memory at that address; with id 8 the loader
    // declines and the result is empty.
    EXPECT_TRUE(CString(MAKEINTRESOURCEW(7)) == L"seven");
    EXPECT_TRUE(CString(MAKEINTRESOURCEW(8)).IsEmpty());
    // The loader is global state, so it is taken out again for the tests that run later in the
    // same process.
    AfxSetStringLoader(nullptr);
}

} // namespace
