/*
 * Parses the XML catalogue below and installs it as the program's model catalogue before each
 * test, then releases it after, so tests built on RangeFixture read model ranges only from these
 * entries. gtest builds a new fixture object for each test, so each test also starts with its own
 * TSession. TearDown runs even after a failed assertion, so the release always follows the
 * install.
 */
#pragma once

// A small catalogue installed as the program's, for the capability record
// and its operations. Each model isolates one rule.

#include "model/catalog.h"
#include "model/model_range.h"
#include "model/session.h"

#include <gtest/gtest.h>

// One class holds two KSM_List groups. Model 1003 carries four splice types, some with range rows
// and some without. The four models in the second list share the same window ranges: 23634 has no
// Enable_LEDW, 23890 and 25682 carry identical attributes, and 24146 differs only in Funcode_LEDW.
inline const char *const kRangeFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM>
  <Class_List>
    <KSM_Class_List KSM_Class="9">
      <KSM_List>
        <KSM KSM_Type="1000"/>
        <KSM KSM_Type="1001" Source_List="5"/>
        <KSM KSM_Type="1002" KSM_Protocol="2" Range_WinCount="1" Enable_WinCrop="1" FunCode_WinCrop="3"
             Enable_USB="1" FunCode_USBList="131" FunCode_MCU="8" Package_Data_Len="256" SendUnit_Len="64"
             Enable_Demo="1" Demo_Name="Second"/>
        <KSM KSM_Type="1003" KSM_Protocol="3" Range_Splic_Mode="15" Range_LED_W_Max="8000" Range_LED_W_Min="120"
             Range_LED_H_Max="3840" Range_LED_H_Min="68" Range_LED_Area_Max="8850000" Range_LED_OutCount="4"
             Range_WinCount="4" Range_ResolutionFull="165" Range_LED_W_Increment="4" Range_LED_H_Increment="4"
             Enable_Demo="1" Demo_Name="Splicer">
          <KSM_Splic_List>
            <KSM_Splic Splic_Type="1" Range_LED_Area_Max="8859999" Range_LED_W_Increment="16">
              <KSM_Splic_Range Splic_LED_W_Min="120" Splic_LED_W_Max="1000" Splic_LED_OutCount="2"
                               Splic_Out_W_Increment="8" Tag="a"/>
              <KSM_Splic_Range Splic_LED_W_Min="1008" Splic_LED_W_Max="4000" Splic_LED_H_Max="2000"
                               Splic_LED_OutCount="3"/>
              <KSM_Splic_Range Splic_LED_W_Min="4008" Splic_LED_W_Max="9000" Splic_LED_OutCount="6"
                               Splic_WinCount="9" Splic_LED_Area_Max="99999999" Splic_Out_W_Min="60"/>
            </KSM_Splic>
            <KSM_Splic Splic_Type="2" Range_LED_W_Max="4000"/>
            <KSM_Splic Splic_Type="7"/>
            <KSM_Splic Splic_Type="4" Range_LED_Area_Max="2600000">
              <KSM_Splic_Range Splic_LED_OutCount="4" Splic_Out_W_Max="2000"/>
            </KSM_Splic>
          </KSM_Splic_List>
        </KSM>
        <KSM KSM_Type="1004" Enable_Demo="1"/>
        <KSM KSM_Type="1005" Demo_Name="Not offered"/>
      </KSM_List>
      <KSM_List>
        <KSM KSM_Type="23634" Range_WinCount="2" Range_Win1_W_Min="64" Range_Win2_W_Min="100"/>
        <KSM KSM_Type="23890" Enable_LEDW="1" Funcode_LEDW="3" Range_WinCount="2" Range_Win1_W_Min="64"
             Range_Win2_W_Min="100"/>
        <KSM KSM_Type="24146" Enable_LEDW="1" Funcode_LEDW="130" Range_WinCount="2" Range_Win1_W_Min="64"
             Range_Win2_W_Min="100"/>
        <KSM KSM_Type="25682" Enable_LEDW="1" Funcode_LEDW="3" Range_WinCount="2" Range_Win1_W_Min="64"
             Range_Win2_W_Min="100"/>
      </KSM_List>
    </KSM_Class_List>
  </Class_List>
</Root_KSM>
)";

class RangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The install comes before anything else in the test, so every catalogue lookup the test
        // makes sees only these models.
        InstallModelCatalogue(LoadModelCatalogueFromText(QByteArray(kRangeFixture), "range fixture"));
    }
    void TearDown() override
    {
        // The catalogue is released after each test, so the next test starts only from what its
        // own SetUp installs.
        ReleaseModelCatalogue();
    }

    // A member of the fixture, so it is fresh for each test and never carries state from one test
    // to the next.
    TSession session;
};
