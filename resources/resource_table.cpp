// The module's resources, published to the kernel's loader under the module's handle.
#include "platform/kernel/modules/modules.h"
#include "platform/user/dialogs.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

extern const unsigned char kTextStampIcon[];
extern const unsigned long kTextStampIconSize;
extern const unsigned char kImageStampIcon[];
extern const unsigned long kImageStampIconSize;
extern const user::DialogTemplate kBmpStampTemplate;
extern const user::DialogTemplate kFilePreviewTemplate;

namespace {

const DodResourceEntry kEntries[] = {
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_TEXTSTAMP), kTextStampIcon, kTextStampIconSize},
    {RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_IMAGESTAMP), kImageStampIcon, kImageStampIconSize},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_BMPSTAMP), &kBmpStampTemplate, sizeof(kBmpStampTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_TEXTSTAMP), &kTextStampTemplate, sizeof(kTextStampTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_STAMPS), &kStampsTemplate, sizeof(kStampsTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_FILEPREVIEW), &kFilePreviewTemplate, sizeof(kFilePreviewTemplate)},
};

} // namespace

extern "C" __attribute__((visibility("default")))
const DodResourceTable DodModuleResources = {kEntries, sizeof(kEntries) / sizeof(kEntries[0])};
