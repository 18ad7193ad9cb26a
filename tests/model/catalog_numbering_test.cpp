// Received numbers against every model of the shipped catalogue: each model's
// windows, crop sources and EDID sources are reached by its family's numbers,
// and numbers for what the model lacks change nothing.

#include "model/catalog.h"
#include "model/device_lookup.h"
#include "model/factory_defaults.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/param_number_tables.h"
#include "model/param_numbering.h"

#include "model_state_guard.h"

#include <gtest/gtest.h>

namespace {

// Puts the shipped catalogue in force after the base fixture's set-up and releases it before the
// base teardown, the reverse of the set-up order.
class CatalogNumbering : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        InstallModelCatalogue(LoadModelCatalogue());
    }
    void TearDown() override
    {
        ReleaseModelCatalogue();
        ModelStateTest::TearDown();
    }
};

// One protocol family's setter together with its window, crop and EDID number tables, so the loops
// below run unchanged for each family.
struct FamilyNumbers {
    void (*set)(const tag_KSMRange &, Word, Word, TKSM_para &);
    const TWindowParamTable *windows;
    const TCropParamTable *crops;
    const TEdidParamTable *edids;
};

// Protocol 3 gets the P3 setter and tables and every other value gets the plain ones; the test
// sends protocol 0 elsewhere before calling this.
FamilyNumbers numbersOf(Word protocol)
{
    if (protocol == 3)
        return {SetParamByNumberP3, &WindowParamNumbersP3, &CropParamNumbersP3, &EdidParamNumbersP3};
    return {SetParamByNumber, &WindowParamNumbers, &CropParamNumbers, &EdidParamNumbers};
}

TEST_F(CatalogNumbering, EveryModelsWindowsCropsAndEdidsAreReached)
{
    int models = 0;
    for (pugi::xml_node classNode : ModelCatalogNode.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                const Word type = static_cast<Word>(model.attribute("KSM_Type").as_int());
                SCOPED_TRACE(type);
                // Loading the model's record into the session and shaping a fresh set to it must
                // give one window entry per Range_WinCount before any number is applied.
                LoadModelRange(session(), type, 0xFF, false);
                const tag_KSMRange &r = session().CurrentModelRange;
                ++models;
                TKSM_para para;
                ShapeParaToModel(session(), para);
                ASSERT_EQ(para.Window_ParaCount(), r.Range_WinCount);

                if (r.KSM_Protocol == 0) {
                    // Two windows, both reached; EDID of source ids 0 and 1.
                    SetParamByNumberP0(session().CurrentModelRange, 0, 1111, para);
                    // Number 19 writes window 2's width; on a one-window model the check below is
                    // skipped.
                    SetParamByNumberP0(session().CurrentModelRange, 19, 2222, para);
                    EXPECT_EQ(para.GetWindow_Paras(0).Win_W, 1111);
                    if (r.Range_WinCount > 1) {
                        EXPECT_EQ(para.GetWindow_Paras(1).Win_W, 2222);
                    }
                    for (Word s = 0; s < 2; ++s) {
                        // Source 0 takes number 62 and source 1 takes number 66, and the width is
                        // checked only where the model keeps an EDID entry for that source.
                        SetParamByNumberP0(session().CurrentModelRange, Word(62 + 4 * s), Word(700 + s), para);
                        Word w = 0, h = 0, rate = 0;
                        if (GetEdidEntry(para, s, w, h, rate)) {
                            EXPECT_EQ(w, 700 + s);
                        }
                    }
                    continue;
                }

                const FamilyNumbers f = numbersOf(r.KSM_Protocol);
                // The loop runs over every table row, not only the model's windows, so numbers for
                // windows beyond Range_WinCount are checked to leave the set equal to the copy
                // taken before.
                for (Word w = 0; w < ParamWindowCount; ++w) {
                    const TKSM_para before = para;
                    // Value 100 + w tells the windows apart: w = 1 writes 101 into window 2's
                    // Win_X.
                    f.set(session().CurrentModelRange, (*f.windows)[w][WinCol_X], Word(100 + w), para);
                    if (w < r.Range_WinCount) {
                        EXPECT_EQ(para.GetWindow_Paras(w).Win_X, 100 + w);
                    } else {
                        EXPECT_EQ(para, before) << "window " << w + 1 << " is not on this model";
                    }
                }
                Word id = 0, position = 0;
                // SourceByMaskIndex gives the n-th source of the crop mask as an id and a
                // position, and the loop ends when it returns false; ids past the crop table have
                // no row and are skipped.
                for (Word n = 0; SourceByMaskIndex(r, n, r.Range_Cut_Source, id, position); ++n) {
                    if (id >= CropSourceCount)
                        continue;
                    // Numbers come from row 0 of the crop table and are read back through window
                    // index 0, so source 2 expects a width of 302.
                    f.set(session().CurrentModelRange, (*f.crops)[0][id][CropK_W], Word(300 + id), para);
                    Word cw = 0, ch = 0, cx = 0, cy = 0;
                    ASSERT_TRUE(GetCropEntry(session().CurrentModelRange, para, 0, id, cw, ch, cx, cy))
                        << "source " << id;
                    EXPECT_EQ(cw, 300 + id) << "source " << id;
                }
                for (Word n = 0; SourceByMaskIndex(r, n, r.Range_EDID_Source, id, position); ++n) {
                    if (id >= EdidSourceCount)
                        continue;
                    // The height goes through the family's setter while the rate goes through
                    // SetEdidParamByNumber and EdidReplyNumbers; both must land in the same entry,
                    // so source 2 reads height 502 and rate 32.
                    f.set(session().CurrentModelRange, (*f.edids)[id][EdidK_H], Word(500 + id), para);
                    SetEdidParamByNumber(session().CurrentModelRange, EdidReplyNumbers[id][EdidK_Freq], Word(30 + id),
                                         para);
                    Word ew = 0, eh = 0, rate = 0;
                    ASSERT_TRUE(GetEdidEntry(para, id, ew, eh, rate)) << "source " << id;
                    EXPECT_EQ(eh, 500 + id);
                    EXPECT_EQ(rate, 30 + id);
                }
            }
    // At least nine models must be walked, so an empty catalogue cannot pass the loops without
    // checking anything.
    EXPECT_GE(models, 9);
}

// Factory values of every model: one device whose window 1 is open and whose
// outputs lie on the LED screen.
TEST_F(CatalogNumbering, EveryModelsFactoryDefaults)
{
    for (pugi::xml_node classNode : ModelCatalogNode.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                const Word type = static_cast<Word>(model.attribute("KSM_Type").as_int());
                SCOPED_TRACE(type);
                LoadModelRange(session(), type, 0xFF, true);
                // The factory values must leave exactly one device in the list, of the loaded
                // type, with window 1 enabled.
                ApplyFactoryDefaults(session(), true);
                ASSERT_EQ(session().DeviceList->KSM_DataCount(), 1);
                const TKSM_Data &device = session().DeviceList->GetKSM_Datas(0);
                EXPECT_EQ(device.KSM_Type, type);
                const TKSM_para &p = device.KSM_Para;
                ASSERT_GE(p.Window_ParaCount(), 1);
                EXPECT_TRUE(IsWindowEnabled(session().CurrentModelRange, p.GetWindow_Paras(0).Win_Type));
                const tag_KSMRange &r = session().CurrentModelRange;
                if (r.Range_Splic_Mode == 0)
                    continue;
                // DeviceMode counts from 1 while the mask counts from bit 0: mode 2 needs bit 1,
                // so a mask of 3 accepts modes 1 and 2.
                EXPECT_TRUE(r.Range_Splic_Mode & (1u << (p.DeviceMode - 1))) << "mode " << p.DeviceMode;
                // Only four outputs have fields in the set, so larger LED output counts are capped
                // at 4.
                const int outs = std::min<int>(r.Range_LED_OutCount, 4);
                const Word xs[4] = {p.Out1_X, p.Out2_X, p.Out3_X, p.Out4_X};
                const Word ws[4] = {p.Out1_W, p.Out2_W, p.Out3_W, p.Out4_W};
                const Word ys[4] = {p.Out1_Y, p.Out2_Y, p.Out3_Y, p.Out4_Y};
                const Word hs[4] = {p.Out1_H, p.Out2_H, p.Out3_H, p.Out4_H};
                for (int i = 0; i < outs; ++i) {
                    // Each output must end inside the LED screen: an output at X 1920 with W 1920
                    // needs an LED_W of at least 3840.
                    EXPECT_LE(xs[i] + ws[i], p.LED_W) << "output " << i + 1;
                    EXPECT_LE(ys[i] + hs[i], p.LED_H) << "output " << i + 1;
                }
            }
}

} // namespace
