/*
 * Checks what choosing a demonstration menu entry leads to, given the connection, demo mode, the
 * selected model and the set-up and enabled flags, and checks the question shown before a
 * connection is left.
 */
#include "ui/shell/demo_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoRules, WhatAChoiceDoes)
{
    constexpr Word B4 = 25938, B2T = 25682, K2 = 23378, K4 = 23890;
    struct Case {
        int tag;
        bool connected, demo;
        Word selected;
        bool setup, enabled;
        DemoChoice choice;
    };
    // A tag of 0 or below leaves demo mode. While connected, the connected model or an alias of it
    // keeps the device, and the question is asked only when set-up and enabled are both true.
    const Case cases[] = {
        {0, true, false, B4, true, true, {DemoStep::LeaveDemo, false}},
        {-3, false, true, B4, true, true, {DemoStep::LeaveDemo, false}},
        {B4, false, false, 0, false, false, {DemoStep::LoadModel, false}},     // unconnected: at once
        {B4, false, true, B4, true, true, {DemoStep::Nothing, false}},         // demonstrated already
        {B4, false, true, B4, true, false, {DemoStep::EnableOnly, false}},
        {K4, false, true, B4, true, true, {DemoStep::LoadModel, false}},       // another demo model
        {B4, true, false, B4, true, true, {DemoStep::KeepDevice, true}},       // the connected model
        {B4, true, false, K2, true, true, {DemoStep::KeepDevice, true}},       // an alias of it
        {B2T, true, false, B4, true, true, {DemoStep::LoadModel, true}},
        {B4, true, false, B4, true, false, {DemoStep::KeepDevice, false}},     // a job runs: no question
        {K4, true, false, B4, false, true, {DemoStep::LoadModel, false}},      // no set-up: no question
    };
    for (const Case &c : cases)
        EXPECT_EQ(demoChoice(c.tag, c.connected, c.demo, c.selected, c.setup, c.enabled), c.choice)
            << c.tag << " connected " << c.connected << " demo " << c.demo << " selected " << c.selected;
}

TEST(DemoRules, TheQuestionNamesTheConnectedModel)
{
    EXPECT_EQ(demoQuestionText(QStringLiteral("Brisca B4")),
              QStringLiteral("Connected to Brisca B4 video processor. Do you want to disconnect and open "
                             "demonstration mode?"));
}

} // namespace
