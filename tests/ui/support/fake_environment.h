#pragma once

// A desktop for window tests: the ports, adapters, folders, clock and system
// language the test sets, and file dialogs that answer from a queue (an
// empty queue answers as a cancelled dialog) and record what they were
// asked.

#include "ui/common/shell_environment.h"

#include <deque>
#include <vector>

class FakeEnvironment : public ShellEnvironment
{
public:
    QStringList ports;
    Ttag_adapterInfos wired;
    Ttag_adapterInfos wireless;
    QString programDir = QStringLiteral("/nonexistent/program");
    QString desktopDir = QStringLiteral("/nonexistent/desktop/");
    QDateTime clock = QDateTime(QDate(2020, 5, 8), QTime(15, 30, 7));
    QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<FileDialogRequest> openAsked;
    std::vector<FileDialogRequest> saveAsked;

    QStringList serialPorts() override { return ports; }
    Ttag_adapterInfos wiredAdapters() override { return wired; }
    Ttag_adapterInfos wirelessAdapters() override { return wireless; }
    QString programFolder() override { return programDir; }
    QString desktopFolder() override { return desktopDir; }
    QDateTime now() override { return clock; }
    QLocale systemLocale() override { return locale; }
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
};
