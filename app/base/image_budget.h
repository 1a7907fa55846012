// The memory an image may take once decoded: the image library refuses larger ones before it
// allocates anything. The host's settings file can raise (or lower) the library's default, for a
// user who opens very large scans on a machine that holds them.
#pragma once

namespace host {

// Section "Images", key "MaxDecodeMegabytes"; a missing, zero or negative value keeps the default.
void ApplyImageBudgetSetting();

} // namespace host
