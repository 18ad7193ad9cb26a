#include "jobs/job_logo.h"
#include "jobs/logo_image.h"
#include "model/catalog.h"

#include <gtest/gtest.h>

// Every shipped model with a boot logo must be able to take a custom picture:
// a pixel format the device defines, and room for it in the sectors the job
// erases (flash is written only after an erase).
TEST(ShippedCatalogLogo, EveryCustomLogoHasAFormatAndFitsItsSectors)
{
    InstallModelCatalogue(LoadModelCatalogue());
    int logos = 0;
    for (pugi::xml_node classNode : ModelCatalogNode.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                if (!model.attribute("Enable_LOGO").as_bool())
                    continue;
                const Word type = static_cast<Word>(model.attribute("KSM_Type").as_int());
                SCOPED_TRACE(type);
                TLogoLayout layout;
                ASSERT_TRUE(ReadLogoLayout(type, layout));
                ASSERT_TRUE(layout.grayType == 0 || layout.grayType == 1);
                const std::uint32_t pixels =
                    LogoPixelDataSize(layout.width, layout.height, layout.grayType);
                const std::size_t data =
                    BuildLogoHeader(layout.width, layout.height, pixels, layout.grayType).size() + pixels;
                EXPECT_TRUE(LogoFitsFlash(layout.signalAddr, layout.dataAddr, layout.sectors, data));
                ++logos;
            }
    EXPECT_GT(logos, 0);
}
