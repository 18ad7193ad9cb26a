/*
 * Each file dialog appends the request to its own log and then takes the next answer from its own
 * queue. An empty queue gives a null string, which the window sees as a cancelled dialog.
 */
#include "ui/support/fake_environment.h"

namespace {

QString next(std::deque<QString> &answers)
{
    if (answers.empty())
        return QString();
    QString a = answers.front();
    answers.pop_front();
    return a;
}

} // namespace

QString FakeEnvironment::openFileName(const FileDialogRequest &request)
{
    openAsked.push_back(request);
    return next(openAnswers);
}

QString FakeEnvironment::saveFileName(const FileDialogRequest &request)
{
    saveAsked.push_back(request);
    return next(saveAnswers);
}
