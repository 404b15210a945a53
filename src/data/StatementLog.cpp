/*
 * Logs distinct statement texts, sent from the module's code or from an unknown origin, to a JSON
 * lines file of the process. record() filters by the origin's path, masks a role's password, skips
 * texts already seen and opens the file when the first text is to be written. One function-local
 * Log holds the file and the seen texts, both guarded by its mutex.
 */
#include "data/StatementLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace data::statement_log {

namespace {

// Set once the log is gone (the end of the process, or of the library that holds it when it
// is unloaded): statements sent after that are not logged.
bool logGone = false;

struct Log {
    QMutex mutex;
    QString folder = qEnvironmentVariable("ZEBLO_STATEMENT_LOG");
    QFile file;
    QSet<QString> seen;
    // The flag sits outside Log so that it can still be read once Log is destroyed.
    ~Log() { logGone = true; }
};

Log& log()
{
    static Log instance;
    return instance;
}

// The path of a source file from the source tree's root ("src/module/Helpers.cpp"), whether the
// compiler was given it absolute or relative to the build folder ("../src/module/Helpers.cpp").
QString sourcePath(const char* file)
{
    QString path = QDir::cleanPath(QString::fromUtf8(file));
#ifdef ZEBLO_SOURCE_DIR
    // With the closing slash, a root /work/app does not match /work/app2/a.cpp.
    const QString root = QDir::cleanPath(QStringLiteral(ZEBLO_SOURCE_DIR)) + u'/';
    if (path.startsWith(root))
        return path.mid(root.size());
#endif
    while (path.startsWith(QStringLiteral("../")))
        path.remove(0, 3);
    return path;
}

QString maskRolePassword(const QString& sql)
{
    // Everything after the first IDENTIFIED BY is replaced, further lines included.
    static const QRegularExpression setRole(QStringLiteral("^(\\s*SET\\s+ROLE\\s+.*?\\sIDENTIFIED\\s+BY\\s+).*$"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = setRole.match(sql);
    return m.hasMatch() ? m.captured(1) + QStringLiteral("<senha>") : sql;
}

} // namespace

bool enabled()
{
    // Read once: changing the variable later has no effect.
    static const bool on = !qEnvironmentVariableIsEmpty("ZEBLO_STATEMENT_LOG");
    return on;
}

QString describe(const StatementOrigin& origin)
{
    QString text = sourcePath(origin.where.file_name()) + u':' + QString::number(origin.where.line());
    if (!origin.dataset.isEmpty())
        text += QStringLiteral(" (") + origin.dataset + u')';
    return text;
}

Code whoseCode(const StatementOrigin& origin)
{
    const QString path = sourcePath(origin.where.file_name());
    // Tested before the general src/ case, which these folders would match too.
    if (path.startsWith(QStringLiteral("src/suitedb/")) || path.startsWith(QStringLiteral("src/data/sqlite/")))
        return Code::Other;
    if (path.startsWith(QStringLiteral("src/")))
        return Code::Module;
    for (const char* folder : {"tests/", "fuzz/", "bench/"})
        if (path.startsWith(QLatin1String(folder)))
            return Code::Other;
    return Code::Unknown;
}

void record(const QString& sql, const StatementOrigin& origin)
{
    // logGone must be tested before log() is called, since a destroyed Log cannot be used.
    if (!enabled() || logGone)
        return;
    const Code code = whoseCode(origin);
    if (code == Code::Other)
        return;
    const QString text = maskRolePassword(sql);
    Log& l = log();
    QMutexLocker lock(&l.mutex);
    if (l.seen.contains(text))
        return;
    // Marked before the file opens: if opening fails, this text is not tried again, but the next
    // new one is, under another file name.
    l.seen.insert(text);
    if (!l.file.isOpen()) {
        QDir().mkpath(l.folder);
        // The random part keeps files apart when a process id is used again.
        l.file.setFileName(QDir(l.folder).filePath(QStringLiteral("statements-%1-%2.jsonl")
                                                       .arg(QCoreApplication::applicationPid())
                                                       .arg(QUuid::createUuid().toString(QUuid::Id128).left(8))));
        if (!l.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
    }
    QJsonObject entry{{QStringLiteral("sql"), text}, {QStringLiteral("at"), describe(origin)}};
    if (code == Code::Unknown)
        entry.insert(QStringLiteral("unknown"), true);
    // Compact JSON escapes line breaks in the SQL, so each entry stays on one line.
    l.file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace data::statement_log
