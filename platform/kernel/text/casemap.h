// Unicode case mapping that does not depend on the process's locale (the C locale maps only ASCII).
#pragma once

namespace kernel {
wchar_t ToLowerChar(wchar_t c);
wchar_t ToUpperChar(wchar_t c);
bool IsLowerChar(wchar_t c);
} // namespace kernel
