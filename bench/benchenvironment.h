#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

// Both benchmark programs run on Qt's offscreen platform with the screens of
// screens.json, unless the caller chose a platform, and with a private
// runtime directory so that Qt stays quiet. Call before QApplication.
inline void prepareBenchmarkEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CONO_BENCH_SCREENS);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("cono-bench-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
}
