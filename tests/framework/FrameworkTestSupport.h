/*
 * Supplies the common ground of the frame tests: each test gets its own database, scripted message
 * boxes and scripted modal runs. Test data is changed and read back directly through the
 * connection, so that a test can compare what a data set shows with what is really stored. The
 * connection's translate hook sits between the frames and SQLite and fills the statement list that
 * statementsLike searches. openList prepares a query completely, with its hook and update table,
 * before opening it.
 */
#pragma once

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "framework/TCF_Global_FormXE.h"
#include "support/TestDatabase.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// An in-memory database with a small parameters table, the one-row DUAL and the user's
// permission flags. The permission query of the editor frame is Oracle SQL; the connection
// rewrites its few Oracle parts for SQLite and records every statement it prepares.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest()
    {
        widgets::testing::reportFailuresToGTest();
        // The rows go in as 2, 1, 3, so an ordered list differs from the stored order. A negative
        // VALOR breaks the CHECK, and deleting company 3 makes the trigger abort with an
        // Oracle-style message; both let a test provoke a database refusal.
        db = testing_support::memoryDatabase(QStringLiteral(R"(
            CREATE TABLE DUAL (DUMMY VARCHAR2(1));
            INSERT INTO DUAL VALUES ('X');
            CREATE TABLE PERMISSOES (NO_INSERT NUMBER(1), NO_UPDATE NUMBER(1), NO_DELETE NUMBER(1));
            INSERT INTO PERMISSOES VALUES (0, 0, 0);
            CREATE TABLE EMPRESAS (CODIGO NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40));
            CREATE TABLE PARAMETROS (
                CODIGO_EMPRESA NUMBER(4) NOT NULL PRIMARY KEY,
                NOME VARCHAR2(40),
                VALOR NUMBER(10,2) CHECK (VALOR >= 0),
                OBSERVACAO VARCHAR2(200));
            CREATE TRIGGER PROTEGE_EMPRESA_3 BEFORE DELETE ON PARAMETROS WHEN old.CODIGO_EMPRESA = 3
            BEGIN SELECT RAISE(ABORT, 'ORA-02292: restrição de integridade violada - registro filho localizado'); END;
            INSERT INTO EMPRESAS VALUES (1, 'Frigorífico Um'), (2, 'Distribuidora Dois'), (3, 'Atacado Três');
            INSERT INTO PARAMETROS VALUES (2, 'Beta', 20, NULL), (1, 'Alfa', 10, NULL), (3, 'Gama', 30, NULL);
        )"));
        // Assigned once the schema has been created, so the setup script does not show up in the
        // statement list.
        db->translate = [this](const QString& sql) {
            // The text is logged before the rewriting, so tests look for the Oracle wording.
            statements << sql;
            QString s = sql;
            s.replace(QStringLiteral("NVL("), QStringLiteral("IFNULL("));
            // For example zeblo.pkg_zeblo.get_NO_UPDATE becomes (SELECT NO_UPDATE FROM
            // PERMISSOES), which reads the single row that setNoUpdate changes. The match is
            // case-sensitive.
            for (const char* flag : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"})
                s.replace(QStringLiteral("zeblo.pkg_zeblo.get_%1").arg(QString::fromLatin1(flag)),
                          QStringLiteral("(SELECT %1 FROM PERMISSOES)").arg(QString::fromLatin1(flag)));
            return s;
        };
    }

    // The flag is read when a permission query runs, so set it before the action that asks for it.
    void setNoUpdate(bool on) { db->exec(QStringLiteral("UPDATE PERMISSOES SET NO_UPDATE = %1").arg(on ? 1 : 0)); }

    // The parameters list as the list form opens it: the description joined in is neither
    // written nor used to find the row.
    void openList(data::Query& query, const QString& order = QStringLiteral("ORDER BY P.CODIGO_EMPRESA"))
    {
        query.name = QStringLiteral("MainTable");
        query.sql().setLines({QStringLiteral("SELECT P.CODIGO_EMPRESA, P.NOME, P.VALOR, P.OBSERVACAO, E.RAZAO_SOCIAL"),
                              QStringLiteral("FROM PARAMETROS P"),
                              QStringLiteral("LEFT JOIN EMPRESAS E ON E.CODIGO = P.CODIGO_EMPRESA"), order});
        query.setUpdateTableName(QStringLiteral("PARAMETROS"));
        // The hook must be in place before open() below, as it flags the fields of the freshly
        // opened data set.
        query.afterOpen = [](data::DataSet& ds) {
            TCF_Global_FormXE::SetFlagKey(&ds, {QStringLiteral("CODIGO_EMPRESA")});
            TCF_Global_FormXE::SetFlagField(&ds, {QStringLiteral("RAZAO_SOCIAL")}, 0);
        };
        query.open();
    }

    QString stored(int empresa, const char* column)
    {
        // Reads the table itself and not the data set, so edits that have not been written do not
        // show here.
        return db->scalar(QStringLiteral("SELECT %1 FROM PARAMETROS WHERE CODIGO_EMPRESA = %2")
                              .arg(QString::fromLatin1(column))
                              .arg(empresa))
            .toText();
    }

    QStringList statementsLike(const QString& start) const
    {
        QStringList out;
        // Matches the start of the text in any case and keeps the order of preparation. Leading
        // blanks in a statement would prevent a match.
        for (const QString& s : statements)
            if (s.startsWith(start, Qt::CaseInsensitive))
                out << s;
        return out;
    }

    std::unique_ptr<data::SqliteConnection> db;
    QStringList statements;
    widgets::testing::ScriptedMessages messages;
    widgets::testing::ScriptedModalRunner runner;
};
