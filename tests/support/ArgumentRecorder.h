#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A real command for tests of programs we start: a small shell script, in a folder whose name
// holds a blank, that writes the arguments it was given to a file beside it (each ended by a
// NUL byte, so that any text survives). The file appears whole once the script is done.
class ArgumentRecorder {
public:
    ArgumentRecorder() {
        QDir(dir_.path()).mkpath(QStringLiteral("work force"));
        QFile Script(Program());
        if (Script.open(QIODevice::WriteOnly)) {
            Script.write("#!/bin/sh\n"
                         "out=\"$(dirname \"$0\")/arguments\"\n"
                         ": > \"$out.part\"\n"
                         "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                         "mv \"$out.part\" \"$out\"\n");
            Script.close();
            Script.setPermissions(Script.permissions() | QFileDevice::ExeOwner);
        }
    }
    QString Program() const { return dir_.path() + QStringLiteral("/work force/record args"); }
    QString Output() const { return dir_.path() + QStringLiteral("/work force/arguments"); }

    // The arguments of the run, once the script has written them; an empty list when it did
    // not run within a generous wait.
    QStringList Wait() const {
        if (!QTest::qWaitFor([this] { return QFile::exists(Output()); }, 20000)) return {};
        QFile File(Output());
        if (!File.open(QIODevice::ReadOnly)) return {};
        QStringList Args;
        for (const QByteArray &A : File.readAll().split('\0'))
            Args << QString::fromUtf8(A);
        Args.removeLast(); // after the last NUL
        return Args;
    }

private:
    QTemporaryDir dir_;
};
