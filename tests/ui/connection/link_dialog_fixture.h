#pragma once

// What the tests of the three link dialogs share: a recording shell with its
// own link settings and session, prompts answered from a table, a small model
// catalogue, the program-wide flags the dialogs read put back after each
// test, and English texts.

#include "link/adapters.h"
#include "model/catalog.h"
#include "model/session.h"
#include "model/model_state_guard.h"
#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/connection/address_octets.h"
#include "ui/common/spin_edit.h"
#include "ui/support/operator_input.h"
#include "ui/support/recording_shell.h"
#include "ui/support/table_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

inline const char *const LinkDialogCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1000" KSM_Name="Cascader" KSM_Protocol="1" Cascade_Enable="1" Cascade_MaxNum="6"
       Package_Data_Len="256" SendUnit_Len="64"/>
  <KSM KSM_Type="1100" KSM_Name="Single" KSM_Protocol="1" Cascade_Enable="0"/>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

constexpr Word CascadingModel = 1000;
constexpr Word SingleModel = 1100;

// The adapter id of this computer's loopback interface (empty without one).
inline QString loopbackAdapterId()
{
    for (const NetInterfaceEntry &entry : SystemInterfaces()) {
        if (entry.loopback && !entry.ipv4.isEmpty())
            return AdapterIdPrefix + entry.name;
    }
    return {};
}

// A port typed as an operator may, and the port it must come to: below the
// edit's Min it is Min, above 65535 it is 65535, letters are refused (the
// port shown before stays), an empty edit reads Min.
struct TypedPort {
    QString typed;
    std::uint32_t port;
};
inline std::vector<TypedPort> typedPorts(std::uint32_t min, std::uint32_t before)
{
    return {{"0", min}, {QString::number(min - 1), min}, {"99999", 65535}, {"abc", before}, {"", min}, {"6001", 6001}};
}

// How a typed port is taken: the focus leaves the edit, Return in it, or a
// click on the button that sends it.
enum class PortTaken { Leave, Enter, Button };
inline const char *portTakenName(PortTaken how)
{
    return how == PortTaken::Leave ? "leave" : how == PortTaken::Enter ? "Enter" : "button";
}

// A dialog of a test is hidden before it is freed, as the program's dialogs
// are (each is shown modally and freed after it returned): hiding takes the
// focus from its edits, whose exit handlers must still find the whole dialog.
struct HiddenFirst {
    void operator()(QWidget *dialog) const
    {
        dialog->hide();
        delete dialog;
    }
};
template <class Dialog>
using TestDialog = std::unique_ptr<Dialog, HiddenFirst>;

// Types into the port edit as the operator does and has it taken how says:
// the focus moves to elsewhere, Return, or press() clicks the sending button.
inline void typePortAndTake(SpinEdit *port, const QString &typed, PortTaken how, QWidget *elsewhere,
                            const std::function<void()> &press)
{
    port->setFocus();
    typeInto(port, typed);
    if (how == PortTaken::Leave)
        elsewhere->setFocus();
    else if (how == PortTaken::Enter)
        QTest::keyClick(port, Qt::Key_Return);
    else
        press();
}

class LinkDialogTest : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        session().DeviceList = std::make_unique<Tksm>();
        shell.sessionState.SystemSettings.nLanguageID = 1; // English
        SwitchLanguage(nullptr, 1, false);
        ApplyTheme(shell.session(), shell.sessionState.SystemSettings, true); // the colours of the stored theme
        InstallModelCatalogue(LoadModelCatalogueFromText(LinkDialogCatalogue, QStringLiteral("test")));
    }

    void TearDown() override
    {
        ReleaseModelCatalogue();
        ModelStateTest::TearDown();
    }

    // Shows a window and makes it the active one, so that focus moves as
    // the operator's would.
    static void showActive(QWidget *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <class W>
    static W *child(const QObject *parent, const char *name)
    {
        auto *w = parent->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The texts of the octets named prefix + 1..4 below parent.
    static OctetTexts octetsOf(const QObject *parent, const QString &prefix)
    {
        OctetTexts out;
        for (int k = 1; k <= 4; ++k) {
            const auto *octet = parent->findChild<QLineEdit *>(prefix + QString::number(k));
            out[std::size_t(k - 1)] = octet ? octet->text() : QStringLiteral("(none)");
        }
        return out;
    }

    ScopedPrompts scoped;
    RecordingShell shell;
    // The pages and dialogs read the recording shell's session.
    TSession &session() override { return shell.sessionState; }

private:
};
