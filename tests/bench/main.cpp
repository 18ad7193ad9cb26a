// The benchmark program: prints every speed figure beside its floor and
// target. scripts/bench.sh builds it in Release and runs it.
//
//   ledproc_bench [--only jobs,windowjobs,search,window,startup,memory,files] [--quick]
//
// --quick runs the device jobs with the shortened timings only.

#include "bench.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // The children of the start-up and memory figures.
    if (argc >= 2 && std::strcmp(argv[1], "--child-startup") == 0)
        return bench::childStartup();
    if (argc >= 2 && std::strcmp(argv[1], "--child-memory") == 0)
        return bench::childMemory(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledproc-config"));
    const QStringList args = QApplication::arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    QStringList only = {QStringLiteral("jobs"),    QStringLiteral("windowjobs"), QStringLiteral("search"),
                        QStringLiteral("window"),  QStringLiteral("startup"),    QStringLiteral("memory"),
                        QStringLiteral("files")};
    const qsizetype at = args.indexOf(QStringLiteral("--only"));
    if (at >= 0 && at + 1 < args.size())
        only = args.at(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString self = QApplication::applicationFilePath();

    bench::Table table;
    if (only.contains(QStringLiteral("jobs")))
        bench::runDeviceJobs(table, quick);
    if (only.contains(QStringLiteral("windowjobs")))
        bench::runWindowJobs(table);
    if (only.contains(QStringLiteral("search")))
        bench::runSearch(table);
    if (only.contains(QStringLiteral("window")))
        bench::runWindow(table, self);
    if (only.contains(QStringLiteral("startup")))
        bench::runStartup(table, self);
    if (only.contains(QStringLiteral("memory")))
        bench::runMemory(table, self);
    if (only.contains(QStringLiteral("files")))
        bench::runProjectFiles(table);
    const int misses = table.print();
    std::printf("%d figure(s) missed their target\n", misses);
    return 0;
}
