#include "jobs/flash_regions.h"
#include "model/catalog.h"

#include <gtest/gtest.h>

// Writing one region of a shipped model's flash must never erase another:
// the boot logo, the EDID block, the custom names, the user modes and every
// firmware image keep to sectors of their own.
TEST(ShippedCatalogFlash, NoTwoNamedRegionsOfAModelOverlap)
{
    const TModelCatalogue catalogue = LoadModelCatalogue();
    int models = 0;
    for (pugi::xml_node classNode : catalogue.classList.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                const std::vector<TFlashRegion> regions = ModelFlashRegions(model);
                const auto overlap = FirstOverlap(regions);
                EXPECT_FALSE(overlap) << model.attribute("KSM_Type").as_int() << ": "
                                      << overlap->first.name.toStdString() << " and "
                                      << overlap->second.name.toStdString();
                ++models;
            }
    EXPECT_GT(models, 0);
}

TEST(FlashRegions, ListsWhatAModelNamesAndFindsSharedSectors)
{
    const TModelCatalogue catalogue = LoadModelCatalogueFromText(R"(<?xml version="1.0"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="9"><KSM_List>
  <KSM KSM_Type="1" KSM_Protocol="0" Range_User_Count="8" Enable_LOGO="1" LOGO_Firmware_Signal="684032"
       LOGO_Firmware_Sector="17" Firmware_MCU_DSP1Addr="4194304" Firmware_MCU_DSPSector="768"
       Enable_DSP2="1" Firmware_MCU_DSP2Addr="6291456"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)", QStringLiteral("regions"));
    Byte cls = 0;
    const std::vector<TFlashRegion> regions = ModelFlashRegions(FindModelNode(catalogue.classList, 1, cls));
    const auto find = [&](const char *name) {
        for (const TFlashRegion &r : regions)
            if (r.name == QLatin1String(name))
                return r;
        ADD_FAILURE() << name;
        return TFlashRegion{};
    };
    EXPECT_EQ(find("logo").end, 0xA7000u + 17 * 4096u);
    EXPECT_EQ(find("user modes").begin, 0x99000u);
    EXPECT_EQ(find("user modes").end, 0xA1000u);
    EXPECT_EQ(find("DSP1").end, 0x400000u + 768 * 4096u); // the restoring erase
    // The logo reaches into the EDID block; the restoring DSP erase into DSP2.
    std::vector<TFlashRegion> logoAndEdid{find("logo"), find("EDID block")};
    EXPECT_TRUE(FirstOverlap(logoAndEdid));
    std::vector<TFlashRegion> dsps{find("DSP1"), find("DSP2")};
    EXPECT_TRUE(FirstOverlap(dsps));
    std::vector<TFlashRegion> apart{find("user modes"), find("EDID block"), find("DSP2")};
    EXPECT_FALSE(FirstOverlap(apart));
}
