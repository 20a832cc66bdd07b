#pragma once
// A journaled save stopped dead, as by a kill, in a child process, and journals written
// by hand: the tests of what the next load or start makes of the files they leave.
#include "platform/core/messages.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/savetogether.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tvtest {

// Runs fn in a child process that is stopped at the first step of a journaled save (or of
// its completion) at which stopHere holds. True when it stopped there, false when fn ran
// to its end first.
inline bool SaveStoppedWhen(const std::function<bool()>& stopHere, const std::function<void()>& fn)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        tv::SaveStepHook = [&] {
            if (stopHere())
                ::_exit(42);
        };
        tv::MessageScript quiet;
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

// Loads the store of one room and its one item set, quietly, and changes both in memory:
// the new save of a test that stops its saving.
inline void LoadAndChangeTheStore()
{
    {
        tv::MessageScript quiet;
        ASSERT_TRUE(tv::LoadMainData());
        ASSERT_TRUE(tv::LoadKoumokuData(0));
    }
    ASSERT_EQ(tv::MainDList.size(), 1);
    ASSERT_EQ(tv::KoumokuDList.size(), 1);
    tv::MainDList[0].Name = QStringLiteral("1:新室");
    tv::KoumokuDList[0].Items.append(QStringLiteral("巾木･内装･m･･周長･"));
}

// One file as a journal names it: its folder and name, the names of its temporary file and
// of its old file kept aside, whether it existed, and the new bytes (their size and check).
struct Named {
    QString file;
    QString temp;
    QString kept;
    QByteArray existed = "1";
    QByteArray fresh;  // the size and check as the journal writes them
};

inline QByteArray FreshField(const QByteArray& bytes)
{
    return QByteArray::number(bytes.size()) + ',' + tv::JournalCheck(bytes).toLatin1();
}

// A whole journal: the count of its files (as given, else the true one), five lines a file,
// and the end line with the check of the lines before it.
inline QByteArray JournalOf(const QList<Named>& files, const QByteArray& count = {})
{
    QByteArray body = (count.isEmpty() ? QByteArray::number(files.size()) : count) + "\r\n";
    for (const Named& f : files)
        body += f.file.toUtf8() + "\r\n" + f.temp.toUtf8() + "\r\n" + f.kept.toUtf8() + "\r\n" + f.existed + "\r\n"
            + f.fresh + "\r\n";
    return body + "end," + tv::JournalCheck(body).toLatin1() + "\r\n";
}

} // namespace tvtest
