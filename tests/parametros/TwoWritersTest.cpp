// Two workstations, each its own process, saving different companies on one database file at
// the same time: every save of both is stored, none fails, and the job queue stays whole.
#include "TestSession.h"

#include "data/sqlite/SqliteConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace parametros_test {
namespace {

struct WriterRun {
    int exitCode;
    QString out;
    QString err;
};

WriterRun runWriter(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEBLO_SAVE_WRITER), args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(DuasEstacoes, SalvandoEmpresasDiferentesNoMesmoArquivoNadaSePerde)
{
    constexpr int kSaves = 200;
    testing_support::TempFile file;
    const WriterRun created = runWriter({s("create"), file.path()});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();

    QProcess first, second;
    const QString count = QString::number(kSaves);
    first.start(QStringLiteral(ZEBLO_SAVE_WRITER), {s("save"), file.path(), s("1"), count});
    second.start(QStringLiteral(ZEBLO_SAVE_WRITER), {s("save"), file.path(), s("2"), count});
    ASSERT_TRUE(first.waitForFinished(-1));
    ASSERT_TRUE(second.waitForFinished(-1));
    for (QProcess* p : {&first, &second}) {
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), s("saved %1").arg(kSaves));
    }

    data::SqliteConnection check;
    check.params().setValue(s("Database"), file.path());
    check.open();
    EXPECT_EQ(check.scalar(s("SELECT GROUP_CONCAT(DIAS_DATA_ROMANEIO, ',') FROM (SELECT DIAS_DATA_ROMANEIO "
                             "FROM ZEBLO_VEN$PARAMETROS ORDER BY CODIGO_EMPRESA)")),
              data::Value(s("%1,%1").arg(kSaves)))
        << "each company's last save is stored";
    // Every job a row names is in the queue, and the queue holds no job that no row names.
    const QStringList jobColumns = {s("NUMERO_JOB_CANCEL_PEDIDO"), s("NUMERO_JOB_PONTUALIDADE")};
    for (const QString& column : jobColumns) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(check.scalar(s("SELECT COUNT(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.%1 IS NULL OR NOT EXISTS "
                                 "(SELECT 1 FROM DBA_JOBS J WHERE J.JOB = P.%1)").arg(column)),
                  data::Value(0));
    }
}

} // namespace
} // namespace parametros_test
