// The custom-name table, the USB file list and the schedule as their read
// routines gather them from the device: the header, the entries, the lengths
// they announce and the reads those lengths lead to.

#include "link/cmd_lists.h"
#include "link/cmd_names.h"
#include "link/list_layouts.h"
#include "model/job_view.h"
#include "model/model_range.h"
#include "scripted_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const Byte routine = in.byte();
    const Byte blocks = in.byte();
    ScriptedLink scripted(in);
    FuzzCommand c;
    const Word blockSize = Word(16 + blocks % 32 * 16);
    const QString text = QStringLiteral("Read");
    switch (routine % 3) {
    case 0: {
        tag_KSMCustName record;
        (void)ReadCustomNames(c.link, c.request, 0xF101, record, 0xF90000, blockSize, TWindowHandle(), c.status, text);
        break;
    }
    case 1: {
        // No catalogue: the list's place is the capability record's, its block
        // size the link's.
        TModelView view;
        view.range.RAM_DSP_USBListAddr = 0x300000;
        const TModelViewScope scope(&view);
        c.shared.PackageDataLen = blockSize;
        tag_KSMUSBList record;
        (void)ReadUsbList(c.link, c.request, 0xF200, record, 0, TWindowHandle(), c.status, text);
        break;
    }
    default: {
        tag_KSMSchedule record;
        (void)ReadSchedule(c.link, c.request, 0xF101, record, 0x89, TWindowHandle(), c.status, text);
        break;
    }
    }
    return 0;
}
