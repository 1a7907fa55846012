// The module's resources, published to the kernel's loader under the module's handle.
#include "platform/kernel/modules/modules.h"
#include "platform/user/dialogs.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

// An array declared without a bound has no sizeof here, so each one comes with its length in a
// separate variable. kEntries copies these lengths when it is initialised, so they must be set by
// constant initialisation; otherwise the initialisation order between source files could leave a 0
// in the table.
extern const unsigned char kTextStampIcon[];
extern const unsigned long kTextStampIconSize;
extern const unsigned char kImageStampIcon[];
extern const unsigned long kImageStampIconSize;
extern const unsigned char kBrightnessIcon[];
extern const unsigned long kBrightnessIconSize;
extern const unsigned char kContrastIcon[];
extern const unsigned long kContrastIconSize;
extern const unsigned char kColourWheel[];
extern const unsigned long kColourWheelSize;
extern const unsigned char kZoomOutUpBitmap[];
extern const unsigned long kZoomOutUpBitmapSize;
extern const unsigned char kZoomOutDownBitmap[];
extern const unsigned long kZoomOutDownBitmapSize;
extern const unsigned char kZoomInUpBitmap[];
extern const unsigned long kZoomInUpBitmapSize;
extern const unsigned char kZoomInDownBitmap[];
extern const unsigned long kZoomInDownBitmapSize;

namespace {

// Each row is type, id, address and size. The RT_DIALOG rows point at user::DialogTemplate
// objects, not at packed Win32 templates, and their size covers the object alone, not the control
// rows it refers to. Taking the address is valid even before the template's own initialiser has
// run.
const DodResourceEntry kEntries[] = {
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_TEXTSTAMP), kTextStampIcon, kTextStampIconSize},
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_IMAGESTAMP), kImageStampIcon, kImageStampIconSize},
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_BRIGHTNESS), kBrightnessIcon, kBrightnessIconSize},
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_CONTRAST), kContrastIcon, kContrastIconSize},
    {RT_RCDATA, MAKEINTRESOURCEW(IDR_COLORWHEEL), kColourWheel, kColourWheelSize},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_COLORADJ), &kColourAdjustTemplate, sizeof(kColourAdjustTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_BRIGHTCONT), &kBrightContrastTemplate, sizeof(kBrightContrastTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_AUTOENHANCE), &kAutoEnhanceTemplate, sizeof(kAutoEnhanceTemplate)},
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_ZOOMOUT_UP), kZoomOutUpBitmap, kZoomOutUpBitmapSize},
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_ZOOMOUT_DOWN), kZoomOutDownBitmap, kZoomOutDownBitmapSize},
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_ZOOMIN_UP), kZoomInUpBitmap, kZoomInUpBitmapSize},
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_ZOOMIN_DOWN), kZoomInDownBitmap, kZoomInDownBitmapSize},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_BMPSTAMP), &kBmpStampTemplate, sizeof(kBmpStampTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_TEXTSTAMP), &kTextStampTemplate, sizeof(kTextStampTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_STAMPS), &kStampsTemplate, sizeof(kStampsTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_FILEPREVIEW), &kFilePreviewTemplate, sizeof(kFilePreviewTemplate)},
};

} // namespace

// The unmangled name and default visibility let the table be found by name from outside the
// module, even in a build that hides symbols by default. The count is computed from the array, now
// 16 rows, so it follows when rows are added.
extern "C" __attribute__((visibility("default")))
const DodResourceTable DodModuleResources = {kEntries, sizeof(kEntries) / sizeof(kEntries[0])};
