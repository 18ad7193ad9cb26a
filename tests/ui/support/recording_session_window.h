#pragma once

// A main window for session core tests: the shell routines go to a recording
// shell, and what the core shows (status bar views, status texts, version
// blocks) and asks (title tools, the close after a job) is kept in order.
//
//   RecordingSessionWindow window;
//   core->setWindow(&window);
//   core->WMCommunicate(status, &data);
//   EXPECT_EQ(window.recorder.count("Show_Paras"), 1);

#include "ui/common/result_rules.h"
#include "ui/shell/session_core.h"
#include "ui/shell/version_lines.h"
#include "ui/support/recording_shell.h"

#include <QStringList>

#include <vector>

class RecordingSessionWindow : public SessionWindow
{
public:
    MainShell &shell() override { return recorder; }
    void setTitleToolsEnabled(bool enabled) override { tools.push_back(enabled); }
    void showStatus(const StatusView &view) override { views.push_back(view); }
    void showStatusText(const QString &text) override { statusTexts << text; }
    void showVersionBlock(const VersionBlock &block) override { versionBlocks.push_back(block); }
    void closeAfterJob() override { ++closes; }

    RecordingShell recorder;
    std::vector<bool> tools;
    std::vector<StatusView> views;
    QStringList statusTexts;
    std::vector<VersionBlock> versionBlocks;
    int closes = 0;
};
