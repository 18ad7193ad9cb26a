/*
 * Tests the catalogue reader on the small inline document kFixture and on the embedded catalogue.
 * Lookups by model type, splice type and sending card return pugixml nodes and report a class
 * through a reference argument. That argument is left alone when no matching model or card exists.
 * Attribute reads turn their text into a value and write an absent attribute's default into the
 * document, so later reads see that default. Brace lists and loading must reject bad text with a
 * CatalogueError naming the fault and the file, and concurrent lookups and inserts must stay
 * consistent.
 */
#include "model/catalog.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A small catalogue with the awkward cases: a model without KSM_Type, a class
// list without KSM_Class, sending-card lists with and without class 254.
const char *const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM>
  <Class_List>
    <KSM_Class_List KSM_Series="none">
      <KSM_List>
        <KSM KSM_Name="typeless"/>
      </KSM_List>
    </KSM_Class_List>
    <KSM_Class_List KSM_Class="7">
      <KSM_List/>
      <KSM_List>
        <KSM KSM_Type="100" KSM_Name="first" Range_Splic_Mode="3">
          <Source_Array>{2,3,4,5,6,7,9}</Source_Array>
          <Reso_Out> { 1 , 3 } </Reso_Out>
          <Reso_In_DVI>{}</Reso_In_DVI>
          <KSM_Splic_List>
            <KSM_Splic Splic_Type="2"/>
            <KSM_Splic Splic_Type="1" Tag="cross"/>
          </KSM_Splic_List>
          <KSM_TX_List Controller_Class="254">
            <KSM_TXC Controller_Type="11"/>
            <KSM_TXC Controller_Type="0"/>
            <KSM_TXC Controller_Type="12"/>
          </KSM_TX_List>
        </KSM>
        <KSM KSM_Type="100" KSM_Name="duplicate"/>
        <KSM KSM_Type="200" KSM_Name="second">
          <KSM_Splic_List><KSM_Splic Splic_Type="1"/></KSM_Splic_List>
          <KSM_TX_List>
            <KSM_TXC Controller_Type="11"/>
          </KSM_TX_List>
        </KSM>
        <KSM KSM_Type="300">
          <KSM_TX_List Controller_Class="254"><KSM_TXC Controller_Type="5" Tag="a"/></KSM_TX_List>
        </KSM>
        <KSM KSM_Type="301">
          <KSM_TX_List Controller_Class="2">
            <KSM_TXC Controller_Type="5" Tag="a"/><KSM_TXC Controller_Type="5" Tag="b"/>
          </KSM_TX_List>
        </KSM>
      </KSM_List>
    </KSM_Class_List>
  </Class_List>
</Root_KSM>
)";

// Each test gets its own parse of kFixture, so attributes one test writes into the document do not
// reach another.
class CatalogFixture : public ::testing::Test
{
protected:
    void SetUp() override { catalogue = LoadModelCatalogueFromText(QByteArray(kFixture), "fixture"); }
    pugi::xml_node model(Word type)
    {
        Byte cls = 0;
        return FindModelNode(catalogue.classList, type, cls);
    }
    TModelCatalogue catalogue;
};

TEST_F(CatalogFixture, TypeZeroFindsNothingEvenWhereAModelLacksItsType)
{
    // The class starts at 42 so that a failed lookup which wrote it would show. The first model in
    // kFixture has no KSM_Type at all, yet type 0 must not match it.
    Byte cls = 42;
    EXPECT_FALSE(FindModelNode(catalogue.classList, 0, cls));
    EXPECT_EQ(cls, 42) << "class must stay unchanged when nothing is found";
    EXPECT_FALSE(FindModelNode(catalogue.classList, 999, cls));
    EXPECT_EQ(cls, 42);
    EXPECT_FALSE(FindModelNode(pugi::xml_node(), 100, cls));
}

// Type 100 appears twice in kFixture; the earlier model in document order is returned, with class
// 7 from its KSM_Class_List.
TEST_F(CatalogFixture, FirstModelOfATypeWinsAndReportsItsClass)
{
    Byte cls = 0;
    pugi::xml_node found = FindModelNode(catalogue.classList, 100, cls);
    ASSERT_TRUE(found);
    EXPECT_STREQ(found.attribute("KSM_Name").value(), "first");
    EXPECT_EQ(cls, 7);
}

TEST_F(CatalogFixture, AbsentAttributeGivesDefaultAndIsAddedOnce)
{
    pugi::xml_node m = model(200);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m.attribute("Range_Bright_Max"));
    EXPECT_EQ(XmlAttrInt(m, "Range_Bright_Max", 100), 100);
    EXPECT_STREQ(m.attribute("Range_Bright_Max").value(), "100");
    // The first default is now part of the document.
    EXPECT_EQ(XmlAttrInt(m, "Range_Bright_Max", 7), 100);

    // Each type's default is stored in text form: true as "true" and 0.1 as "0.1". The value
    // 8850000000 needs more than 32 bits, yet the 64-bit read returns it whole.
    EXPECT_TRUE(XmlAttrBool(m, "Enable_Foo", true));
    EXPECT_STREQ(m.attribute("Enable_Foo").value(), "true");
    EXPECT_TRUE(XmlAttrBool(m, "Enable_Foo", false));

    EXPECT_EQ(XmlAttrString(m, "Demo_Name", "Unknown"), "Unknown");
    EXPECT_EQ(XmlAttrString(m, "Demo_Name", "other"), "Unknown");

    EXPECT_DOUBLE_EQ(XmlAttrFloat(m, "LOGO_Multiple", 0.1), 0.1);
    EXPECT_STREQ(m.attribute("LOGO_Multiple").value(), "0.1");
    EXPECT_DOUBLE_EQ(XmlAttrFloat(m, "LOGO_Multiple", 3.0), 0.1);

    EXPECT_EQ(XmlAttrInt64(m, "Range_LED_Area_Max", 8850000000LL), 8850000000LL);
    EXPECT_EQ(XmlAttrInt64(m, "Range_LED_Area_Max", 1), 8850000000LL);
}

// Present text converts directly: "1" and "0" read as booleans, and "-255" keeps its sign.
TEST_F(CatalogFixture, PresentAttributesConvertFromTheirText)
{
    pugi::xml_node m = model(200);
    m.append_attribute("On").set_value("1");
    m.append_attribute("Off").set_value("0");
    m.append_attribute("Garbage").set_value("12abc");
    m.append_attribute("Negative").set_value("-255");
    EXPECT_TRUE(XmlAttrBool(m, "On", false));
    EXPECT_FALSE(XmlAttrBool(m, "Off", true));
    EXPECT_EQ(XmlAttrInt(m, "Negative", 0), -255);
    // A text that does not convert gives the default and is left as it is.
    EXPECT_EQ(XmlAttrInt(m, "Garbage", 5), 5);
    EXPECT_STREQ(m.attribute("Garbage").value(), "12abc");
}

// A null element gives the default and has nowhere to store it.
TEST_F(CatalogFixture, ReadsOfANullElementGiveTheDefault)
{
    EXPECT_EQ(XmlAttrInt(pugi::xml_node(), "KSM_Type", 21586), 21586);
    EXPECT_EQ(XmlAttrString(pugi::xml_node(), "KSM_Name", "x"), "x");
}

TEST_F(CatalogFixture, SpliceLookupNeedsASpliceModeOnTheModel)
{
    pugi::xml_node m = model(100);
    // Model 100 lists Splic_Type 2 and then 1; type 1 finds the second entry, tagged cross, and
    // type 3 finds nothing.
    EXPECT_STREQ(FindSpliceTypeNode(m, 1).attribute("Tag").value(), "cross");
    EXPECT_FALSE(FindSpliceTypeNode(m, 3));
    EXPECT_FALSE(FindSpliceTypeNode(model(300), 1)) << "no KSM_Splic_List";

    Byte cls = 0;
    // FindSpliceNode goes through the class list and passes for model 100, whose Range_Splic_Mode
    // is 3.
    EXPECT_TRUE(FindSpliceNode(catalogue.classList, 100, 2, cls));
    // Model 200 has a splice element but Range_Splic_Mode reads as 0.
    EXPECT_FALSE(FindSpliceNode(catalogue.classList, 200, 1, cls));
}

TEST_F(CatalogFixture, ControllerTypesSkipZero)
{
    // The list starts with 99 to show that the call replaces it rather than appending: cards 11, 0
    // and 12 give {11, 12}.
    TWordArray list{99};
    EXPECT_TRUE(ListTxControllerTypes(model(100), list));
    EXPECT_EQ(list, (TWordArray{11, 12}));
    // previous_sibling of model 200 is the duplicate type-100 model, which has no KSM_TX_List; the
    // call returns false and still empties the list.
    EXPECT_FALSE(ListTxControllerTypes(model(200).previous_sibling(), list)) << "a model without a list";
    EXPECT_TRUE(list.empty());
}

TEST_F(CatalogFixture, SendingCardClass254IsNeverReturned)
{
    // For the three models whose card list is class 254, no node is returned, yet cls reads 254
    // afterwards; when no card of the type exists, cls stays 0.
    struct Case { Word model; Word card; bool found; const char *tag; Byte cls; };
    const Case cases[] = {
        {100, 11, false, "", 254}, // explicit class 254
        {200, 11, false, "", 254}, // no Controller_Class reads as 254
        {300, 5, false, "", 254},
        {301, 5, true, "a", 2},    // first matching card of a usable list
        {301, 6, false, "", 0},    // no such card: class untouched
    };
    for (const Case &c : cases) {
        Byte cls = 0;
        pugi::xml_node card = FindTxControllerNode(model(c.model), c.card, cls);
        EXPECT_EQ(bool(card), c.found) << c.model << "/" << c.card;
        if (c.found) {
            EXPECT_STREQ(card.attribute("Tag").value(), c.tag);
        }
        EXPECT_EQ(cls, c.cls) << c.model << "/" << c.card;
    }
}

TEST_F(CatalogFixture, ReadBraceListFromChildOrDefault)
{
    pugi::xml_node m = model(100);
    TWordArray list;
    ReadBraceList(m, "Source_Array", list, "{0}");
    EXPECT_EQ(list, (TWordArray{2, 3, 4, 5, 6, 7, 9}));
    // Spaces inside and around the braces, as in { 1 , 3 }, are accepted.
    ReadBraceList(m, "Reso_Out", list, "");
    EXPECT_EQ(list, (TWordArray{1, 3}));
    ReadBraceList(m, "Reso_In_DVI", list, "{1}");
    EXPECT_TRUE(list.empty()) << "an empty child text is an empty list, not the default";
    // Reso_In_HDMI has no child element, so the default text is parsed; with an empty default the
    // list comes out empty.
    ReadBraceList(m, "Reso_In_HDMI", list, "{1,3,4,5,6,7,8}");
    EXPECT_EQ(list, (TWordArray{1, 3, 4, 5, 6, 7, 8}));
    ReadBraceList(m, "Absent", list, "");
    EXPECT_TRUE(list.empty());
}

TEST(BraceList, ItemsThatAreNotNumbersAreReported)
{
    // Each text breaks one rule: a letter, an empty item between or after commas, a sign, a value
    // above 65535, hex notation, or items parted by a space alone.
    for (const char *bad : {"{1,x,3}", "{1,,3}", "{1,2,}", "{-1}", "{65536}", "{0x10}", "{1 2}"}) {
        EXPECT_THROW(ParseBraceList(QString::fromLatin1(bad)), CatalogueError) << bad;
    }
    // 65535 is the largest accepted item, and the outer braces may be left off.
    EXPECT_EQ(ParseBraceList("{65535}"), (TWordArray{65535}));
    EXPECT_EQ(ParseBraceList("1,3,4,5,6,7,8"), (TWordArray{1, 3, 4, 5, 6, 7, 8}));

    // ReadBraceList leaves the caller's list alone when it throws.
    pugi::xml_document doc;
    pugi::xml_node m = doc.append_child("KSM");
    m.append_child("Source_Array").text().set("{1,two}");
    TWordArray list{4, 5};
    EXPECT_THROW(ReadBraceList(m, "Source_Array", list, ""), CatalogueError);
    EXPECT_EQ(list, (TWordArray{4, 5}));
}

// Unclosed XML and empty text both count as invalid XML, a wrong root names Root_KSM, and a
// missing list names Class_List. A bad brace list inside a model names the model's type and
// element. Every message also names the source passed in.
TEST(CatalogLoad, BadCataloguesStopWithAMessageNamingTheFault)
{
    struct Case { const char *text; const char *fragment; };
    const Case cases[] = {
        {"<Root_KSM><Class_List>", "not valid XML"},
        {"", "not valid XML"},
        {"<Other><Class_List/></Other>", "Root_KSM"},
        {"<Root_KSM/>", "Class_List"},
        {"<Root_KSM><Class_List><KSM_Class_List><KSM_List><KSM KSM_Type=\"5\">"
         "<Reso_Out>{1,a}</Reso_Out></KSM></KSM_List></KSM_Class_List></Class_List></Root_KSM>",
         "model 5, Reso_Out"},
    };
    for (const Case &c : cases) {
        try {
            LoadModelCatalogueFromText(QByteArray(c.text), "test.xml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CatalogueError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.fragment))) << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String("test.xml"))) << e.what();
        }
    }
    // A resource path with no file behind it throws too.
    EXPECT_THROW(LoadModelCatalogue(":/catalog/no_such_file.xml"), CatalogueError);
}

TEST(EmbeddedCatalog, LoadsFromTheResourceWithEveryNamedModelType)
{
    TModelCatalogue catalogue = LoadModelCatalogue();
    ASSERT_TRUE(catalogue.classList);
    // Each listed type must be found with a non-zero class and a non-empty KSM_Name.
    for (Word type : {21586, 22866, 23378, 23634, 23890, 24146, 25682, 25938, 26194}) {
        Byte cls = 0;
        pugi::xml_node m = FindModelNode(catalogue.classList, type, cls);
        ASSERT_TRUE(m) << type;
        EXPECT_NE(cls, 0) << type;
        EXPECT_FALSE(XmlAttrString(m, "KSM_Name", "").isEmpty()) << type;
    }
}

TEST(EmbeddedCatalog, FamilyThreeModelsKeepToTwoWindows)
{
    // Windows 3 and 4 of family 3 carry numbers above 255, whose handling by
    // the device is not settled: no shipped model may reach them.
    TModelCatalogue catalogue = LoadModelCatalogue();
    int familyThree = 0;
    for (pugi::xml_node classNode : catalogue.classList.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node m : listNode.children("KSM"))
                if (XmlAttrInt(m, "KSM_Protocol", 1) == 3) {
                    ++familyThree;
                    EXPECT_LE(XmlAttrInt(m, "Range_WinCount", 1), 2) << m.attribute("KSM_Type").as_int();
                }
    // At least one family-3 model must exist, otherwise the loop would check nothing.
    EXPECT_GT(familyThree, 0);
}

TEST(EmbeddedCatalog, SpellsTheWifiFlagInUpperCase)
{
    TModelCatalogue catalogue = LoadModelCatalogue();
    Byte cls = 0;
    pugi::xml_node m = FindModelNode(catalogue.classList, 26194, cls);
    ASSERT_TRUE(m);
    // Attribute names match case-sensitively, so Enable_WIFI reads true.
    EXPECT_TRUE(XmlAttrBool(m, "Enable_WIFI", false));
    // The capability fill asks for the other spelling and so gets its default.
    EXPECT_FALSE(m.attribute("Enable_Wifi"));
    EXPECT_FALSE(XmlAttrBool(m, "Enable_Wifi", false));
}

// Four threads each make 300 passes over four model types, with lookups, attribute reads that may
// insert, brace-list reads and card listings all running at once on one document.
TEST(EmbeddedCatalog, ConcurrentReadsAndInsertsStayConsistent)
{
    TModelCatalogue catalogue = LoadModelCatalogue();
    const pugi::xml_node classList = catalogue.classList;
    const Word types[] = {21586, 23634, 25682, 26194};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                Byte cls = 0;
                // Because 4 and 37 share no factor, the passes that visit any one type still meet
                // every residue of i % 37, so each model is offered all 37 probe names.
                pugi::xml_node m = FindModelNode(classList, types[(t + i) % 4], cls);
                if (!m) {
                    ++failures;
                    continue;
                }
                // Every thread races to insert the same absent attributes.
                const std::string name = "Probe_" + std::to_string(i % 37);
                // The default 37 must come back whether this thread inserted the attribute or
                // another thread got there first.
                if (XmlAttrInt(m, name.c_str(), 37) != 37)
                    ++failures;
                TWordArray list;
                ReadBraceList(m, "Source_Array", list, "");
                if (list.empty())
                    ++failures;
                // The result is ignored; the call only adds reads to the mix.
                ListTxControllerTypes(m, list);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    Byte cls = 0;
    // Recounting after the join shows whether racing inserts left a name missing or doubled.
    pugi::xml_node m = FindModelNode(classList, 26194, cls);
    int probes = 0;
    for (pugi::xml_attribute a : m.attributes())
        probes += QString::fromUtf8(a.name()).startsWith("Probe_") ? 1 : 0;
    EXPECT_EQ(probes, 37) << "each absent attribute is added exactly once";
}

} // namespace
