/*
 * Turns a device's firmware reply and its catalogue model into the lines of the firmware page.
 * versionModelInfoOf looks up the MCU's KSM_Type in the shared model catalogue under its mutex and
 * copies the model's flags. buildVersionBlock then writes the device lines, the MCU and DSP
 * sections, the FPGA and sending-card sections the flags turn on, and the note from noteText.
 * Labels pass through _() as the lines are built, so they are in the language in force at that
 * moment.
 */
#include "ui/shell/version_lines.h"

#include "model/catalog.h"
#include "model/format_text.h"
#include "model/translation.h"
#include "ui/common/caption.h"
#include "ui/common/text_marker.h"

#include <mutex>

namespace {

// A title ends in ": " with nothing after it, while valueLine puts two spaces between the label
// and the value.
QString titleLine(const char *chip)
{
    return _(chip) + QStringLiteral(": ");
}

QString valueLine(const char *label, const QString &value)
{
    return _(label) + QStringLiteral(":  ") + value;
}

QString areaText(bool factory)
{
    return factory ? _("Factory firmware area") : _("Update firmware area");
}

// A chip's lines below its title: "Unknown" when it did not answer, else its
// version and, for chips that boot from two areas, the area it runs from.
void chipLines(QStringList &lines, bool failed, const tag_KSMVersion &version, bool withArea,
               bool factoryArea)
{
    if (failed) {
        lines << _("Unknown");
        return;
    }
    lines << valueLine(N_("Version"), version.Firmware_Version);
    if (withArea)
        lines << valueLine(N_("Firmware area"), areaText(factoryArea));
}

// The check against this program comes first and wins. Take funCodePC 0x83 and functions 0x1F: bit
// 7 is set, supportedBits is 3+1 = 4, and 0x1F >> 4 = 1, which is above 0, so the program note is
// returned. With funCodeMCU 0x05, functions 0x0F masks to 5 and gives no note, but functions 0x0A
// masks to 0 and gives the firmware note. A model whose two codes are 0 never gets a note.
QString noteText(const tag_KSMFirmware &firmware, const VersionModelInfo &model)
{
    const QString processor = _("Video processor");
    const int functions = firmware.MCU_Version.Firmware_Function;
    if ((model.funCodePC & 0x80) != 0) {
        const int supportedBits = (model.funCodePC & 7) + 1;
        if ((functions >> supportedBits) > 0)
            return Format(_("%s functionality has been updated and cannot be supported by the "
                            "current software. It is recommended to update the %s software."),
                          {processor, QString::fromLatin1(MainWindowTitle)});
    }
    if (model.funCodeMCU > 0 && (functions & model.funCodeMCU) != model.funCodeMCU)
        return Format(_("%s functionality has been updated. It is recommended to upgrade the "
                        "latest %s firmware."),
                      {processor, model.name});
    return {};
}

} // namespace

VersionModelInfo versionModelInfoOf(const tag_KSMFirmware &firmware)
{
    VersionModelInfo info;
    info.name = _("Unknown");
    if (firmware.MCU_Failed)
        return info;
    // The lock covers every read of the model node and is released at return.
    std::lock_guard<std::recursive_mutex> lock(ModelCatalogMutex());
    Byte ksmClass = 0;
    const pugi::xml_node model = FindModelNode(ModelCatalogNode, firmware.MCU_Version.KSM_Type, ksmClass);
    if (!model)
        return info;
    info.name = XmlAttrString(model, "KSM_Name", info.name);
    info.dsp2 = XmlAttrBool(model, "Enable_DSP2", false);
    info.fpga1 = XmlAttrBool(model, "Enable_FPGA1", false);
    info.fpga2 = XmlAttrBool(model, "Enable_FPGA2", false);
    info.fpga3 = XmlAttrBool(model, "Enable_FPGA3", false);
    info.txc1 = XmlAttrBool(model, "Enable_TXC1", false);
    info.txc2 = XmlAttrBool(model, "Enable_TXC2", false);
    info.barCode = XmlAttrBool(model, "Enable_BarCode", false);
    info.funCodePC = XmlAttrInt(model, "FunCode_PC", 0);
    info.funCodeMCU = XmlAttrInt(model, "FunCode_MCU", 0);
    return info;
}

VersionBlock buildVersionBlock(const tag_KSMFirmware &firmware, const VersionModelInfo &model,
                               Word protocol)
{
    VersionBlock block;
    QStringList &lines = block.lines;
    lines << valueLine(N_("Device type"), model.name);
    lines << valueLine(N_("Device ID"), QString::number(firmware.Address_No));
    // The bar code is shown only for models that enable it, only when the MCU answered, and only
    // when the code is exactly 16 characters long.
    if (model.barCode && !firmware.MCU_Failed && firmware.BarCode_Data.size() == 16)
        lines << valueLine(N_("Device bar-code"), firmware.BarCode_Data);

    lines << titleLine(N_("MCU"));
    chipLines(lines, firmware.MCU_Failed, firmware.MCU_Version, true,
              firmware.MCU_Version.Firmware_Location == 0);

    lines << titleLine(model.dsp2 ? N_("DSP1") : N_("DSP"));
    chipLines(lines, firmware.DSP1_Failed, firmware.DSP1_Version, false, false);
    // The DSP's software and hardware lines appear only for protocol family 0 and only when the
    // DSP answered.
    if (!firmware.DSP1_Failed && protocol == 0) {
        lines << valueLine(N_("Software Version"), QString::number(firmware.DSP1_Version.Software_Version));
        lines << valueLine(N_("Hardware Version"), QString::number(firmware.DSP1_Version.Hardware_Version));
    }

    if (model.fpga1) {
        // A lone FPGA is titled plainly; it is numbered only when a second or third FPGA exists.
        lines << titleLine(model.fpga2 || model.fpga3 ? N_("FPGA1") : N_("FPGA"));
        chipLines(lines, firmware.FPGA1_Failed, firmware.FPGA1_Version, false, false);
    }
    if (model.fpga2) {
        lines << titleLine(N_("FPGA2"));
        chipLines(lines, firmware.FPGA2_Failed, firmware.FPGA2_Version, false, false);
    }
    if (model.fpga3) {
        lines << titleLine(N_("FPGA3"));
        chipLines(lines, firmware.FPGA3_Failed, firmware.FPGA3_Version, false, false);
    }
    // The sending cards report their boot area as 7 for the factory one.
    if (model.txc1) {
        // Protocol 0 always titles the first card "FPGA", and protocols 1 to 3 number it when a
        // second card exists. Above 3 no title line is written, so the card's lines follow the
        // previous section directly.
        if (protocol == 0)
            lines << titleLine(N_("FPGA"));
        else if (protocol <= 3)
            lines << titleLine(model.txc2 ? N_("FPGA1") : N_("FPGA"));
        chipLines(lines, firmware.Txc1_Failed, firmware.Txc1_Version, true,
                  firmware.Txc1_Version.Firmware_Location == 7);
    }
    if (model.txc2) {
        lines << titleLine(N_("FPGA2"));
        chipLines(lines, firmware.Txc2_Failed, firmware.Txc2_Version, true,
                  firmware.Txc2_Version.Firmware_Location == 7);
    }

    const QString note = noteText(firmware, model);
    if (!note.isEmpty())
        block.note = _("Note: ") + note;
    return block;
}
