// A workstation that runs PL/SQL blocks with cursor FOR loops that update, again and again, on a
// shared database file, outside any transaction; the concurrency test runs two of them at once.
//
//   block_writer create FILE       creates the counters 1 and 2
//   block_writer run FILE ID N     runs the block N times on counter ID; prints "ran N"
//
// Each block adds 1 to the counter in a loop, commits, and adds 1 again in a second loop. Any
// error is printed on standard error and ends the program with status 1.
#include "data/Errors.h"
#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/SqliteConnection.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool creating = args.size() == 3 && args[1] == QLatin1String("create");
    if (!creating && !(args.size() == 5 && args[1] == QLatin1String("run"))) {
        std::fprintf(stderr, "uso: block_writer create ARQUIVO | block_writer run ARQUIVO ID N\n");
        return 2;
    }
    data::SqliteConnection db;
    const auto dialect = data::oracle::installDialect(db, {QStringLiteral("ZEBLO")});
    dialect->loginWhenOpened = false;
    db.params().setValue(QStringLiteral("Database"), args[2]);
    if (creating)
        db.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("Create"));
    int done = 0;
    try {
        db.open();
        if (creating) {
            db.execScript(QStringLiteral("CREATE TABLE \"ZEBLO$CONTADOR\" (ID NUMBER(4) PRIMARY KEY, N NUMBER(8) NOT NULL);"
                                         "INSERT INTO \"ZEBLO$CONTADOR\" VALUES (1, 0), (2, 0);"));
        } else {
            const QString block = QStringLiteral(
                "BEGIN\n"
                "  FOR r IN (SELECT ID, N FROM ZEBLO.CONTADOR WHERE ID = :ID) LOOP\n"
                "    UPDATE ZEBLO.CONTADOR SET N = r.N + 1 WHERE ID = r.ID;\n"
                "  END LOOP;\n"
                "  COMMIT;\n"
                "  FOR r IN (SELECT C.ID, C.N FROM ZEBLO.CONTADOR C WHERE C.ID = :ID) LOOP\n"
                "    UPDATE ZEBLO.CONTADOR SET N = r.N + 1 WHERE ID = r.ID;\n"
                "  END LOOP;\n"
                "END;");
            const int id = args[3].toInt();
            const int times = args[4].toInt();
            for (; done < times; ++done)
                db.exec(block, {{QStringLiteral("ID"), data::Value(id)}});
            std::printf("ran %d\n", times);
        }
    } catch (const data::DatabaseError& e) {
        std::fprintf(stderr, "block %d: %s (code %d)\n", done + 1, e.message().toUtf8().constData(), e.code());
        return 1;
    } catch (const data::Error& e) {
        std::fprintf(stderr, "block %d: %s\n", done + 1, e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
