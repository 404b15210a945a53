// The Oracle dialect of the embedded database: each construct the suite's statements use,
// against the result Oracle gives for it.
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleTranslator.h"
#include "data/sqlite/SqliteConnection.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

using data::DatabaseError;
using data::Value;

namespace {

// The schemas the dialect is told about. A statement writes ZEBLO_FIS.EMPRESA and the fixture
// below stores that table as ZEBLO_FIS$EMPRESA, so a schema used in a test has to stand in this
// list.
const QStringList kSchemas = {QStringLiteral("ZEBLO"), QStringLiteral("ZEBLO_VEN"), QStringLiteral("ZEBLO_FIS"),
                              QStringLiteral("ZEBLO_FIN")};

// 2024-03-15 14:30 as the server's clock.
double serverNow()
{
    // A fixed clock makes SYSDATE testable. The day number is 45366 for the date plus 14.5 / 24 =
    // 0.6041666667 for the time, which is the value the first construct case expects.
    return data::dayNumber(QDateTime(QDate(2024, 3, 15), QTime(14, 30)));
}

// Uses the stored names with "$". The details matter to the tests: the sequence stands at 41, so
// the first draw gives 42; company 1 has no head office and company 12 names head 5, which does
// not exist, so both find no partner in an outer join; company 12 has no parameters row. The
// length check on OBS bears as its name the very message that a too long text must report.
const char* const kFixture = R"sql(
CREATE TABLE DUAL (DUMMY VARCHAR2(1));
INSERT INTO DUAL VALUES ('X');
CREATE TABLE SEQUENCES (NAME TEXT NOT NULL PRIMARY KEY, VALUE INTEGER NOT NULL DEFAULT 0);
INSERT INTO SEQUENCES VALUES ('ZEBLO_VEN$SQ_TESTE', 41);
CREATE TABLE ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60) NOT NULL,
  EMPRESA_MATRIZ NUMBER(4));
INSERT INTO ZEBLO_FIS$EMPRESA VALUES (1, 'Frigorífico Açaí', NULL), (2, 'Carnes Bom Gosto', 1), (12, 'Zeta Alimentos', 5);
CREATE TABLE ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, HORA NUMBER(10,8), OBS VARCHAR2(10)
  CONSTRAINT "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.OBS (máximo: 10)" CHECK (length(OBS) <= 10),
  NOME VARCHAR2(20) NOT NULL);
INSERT INTO ZEBLO_VEN$PARAMETROS VALUES (1, 0.25, 'a', 'um'), (2, NULL, NULL, 'dois');
CREATE TABLE DBA_JOBS (JOB INTEGER PRIMARY KEY, NEXT_DATE DATE, WHAT VARCHAR2(4000));
INSERT INTO DBA_JOBS VALUES (7, 45000.25, 'begin null; end;');
)sql";

// Gives each test its own connection with the dialect installed, three routines registered and the
// fixture loaded. Changes made by one test, such as drawn sequence numbers or package state,
// therefore do not reach the next.
class DialectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        // Given in lower case on purpose: USER has to answer VENDAS, as Oracle keeps unquoted user
        // names in upper case.
        connection.params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
        // Installed and furnished with clock and routines before the connection opens. The shared
        // pointer is kept because tests also reach the dialect later, to read translations or to
        // assign setRole on the open connection.
        dialect = data::oracle::installDialect(connection, kSchemas);
        dialect->clock = serverNow;
        // Reads a value kept in the session between statements. Until SET_EMPRESA has run there is
        // no entry, and the result is null.
        dialect->addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_EMPRESA"),
                            [](data::oracle::RoutineCall& c) { return c.session.packageState.value(QStringLiteral("EMPRESA")); });
        // Called as a procedure, so it returns a null value that nobody reads. The argument is
        // stored as it came, which lets a test see through GET_EMPRESA what the last call passed.
        dialect->addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.SET_EMPRESA"), [](data::oracle::RoutineCall& c) {
            c.session.packageState.insert(QStringLiteral("EMPRESA"), c.arg(0));
            return Value();
        });
        // A routine with an argument and a result, to show that calls inside an expression pass
        // their values: DOBRO(4) gives 8.
        dialect->addRoutine(QStringLiteral("ZEBLO.DOBRO"), [](data::oracle::RoutineCall& c) {
            return Value(c.arg(0).toDouble() * 2);
        });
        connection.open();
        // Runs after open(), since a :memory: database exists only while its connection is open.
        connection.execScript(QString::fromUtf8(kFixture));
    }

    // The rows of a query, each as its columns joined by "|", null as "<null>".
    QStringList rows(const QString& sql, const std::vector<std::pair<QString, Value>>& params = {})
    {
        // Goes through the connection, so the text is translated by the dialect first, unlike a
        // query sent to the raw handle. Parameters that are not given stay unbound and read as
        // null.
        auto statement = connection.prepare(sql);
        for (const auto& [name, value] : params)
            statement->bind(name, value);
        statement->execute();
        QStringList out;
        while (statement->next()) {
            QStringList columns;
            for (int i = 0; i < statement->columnCount(); ++i) {
                // Numbers and dates are written by the dialect's own number format, so 0.5 appears
                // as ".5" and SYSDATE as its day number. Null gets a visible mark, which tells it
                // apart from an empty text in the expected strings.
                const Value v = statement->value(i);
                if (v.isNull())
                    columns << QStringLiteral("<null>");
                else if (v.isNumber() || v.type() == data::ValueType::DateTime)
                    columns << data::oracle::numberToText(v.toDouble());
                else
                    columns << v.toText();
            }
            out << columns.join(u'|');
        }
        return out;
    }

    // The first row as text. A query without rows gives an empty string, not "<null>", so the two
    // outcomes stay distinct.
    QString first(const QString& sql) { return rows(sql).value(0); }

    data::SqliteConnection connection;
    std::shared_ptr<data::oracle::Dialect> dialect;
};

// Shared by two tests. The list below holds only the first row in expected, while the test of null
// ordering puts all rows there, joined by ";".
struct Case {
    const char* sql;
    const char* expected;  // the first row, columns joined by "|"
};

// Each line: an Oracle text and what Oracle answers.
const Case kCases[] = {
    // SYSDATE, USER, DUAL, date arithmetic in days
    {"SELECT SYSDATE \"Data\" FROM DUAL", "45366.6041666667"},
    {"select user \"USER\" from dual", "VENDAS"},
    {"SELECT TO_CHAR(SYSDATE-1, 'DD/MM/YYYY HH24:MI') FROM DUAL", "14/03/2024 14:30"},
    {"SELECT TO_CHAR(SYSDATE, 'HH24:MI'), TO_CHAR(TRUNC(SYSDATE) + 0.75, 'HH24:MI:SS') FROM DUAL", "14:30|18:00:00"},
    {"SELECT TO_CHAR(TO_DATE('05/01/2024 08:15', 'DD/MM/YYYY HH24:MI'), 'YYYY-MM-DD HH24:MI') FROM DUAL", "2024-01-05 08:15"},
    {"SELECT TO_CHAR(trunc(SYSDATE) + 1 + 0.25, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL", "16/03/2024 06:00:00"},
    // NVL, DECODE (a null matches a null), the empty text is null
    {"SELECT NVL(NULL, 0), NVL('', 'vazio'), NVL(3, 0) FROM DUAL", "0|vazio|3"},
    {"SELECT DECODE(NULL, NULL, 'nulo', 'outro'), DECODE(2, 1, 'um', 2, 'dois', 'outro'), DECODE(5, 1, 'um') FROM DUAL",
     "nulo|dois|<null>"},
    {"SELECT CASE WHEN '' IS NULL THEN 'nulo' ELSE 'texto' END FROM DUAL", "nulo"},
    {"SELECT COUNT(*) FROM DUAL WHERE '' = ''", "0"},
    // TO_CHAR of numbers with format models, and without
    {"SELECT '('||to_char(1,'09')||') ' FROM DUAL", "( 01) "},
    {"SELECT TO_CHAR(5,'00000000'), TO_CHAR(123,'09'), TO_CHAR(-7,'09') FROM DUAL", " 00000005|###|-07"},
    {"SELECT TO_CHAR(1234.5,'FM9G999D00'), TO_CHAR(0.25,'9.99'), TO_CHAR(0.25) FROM DUAL", "1,234.50|  .25|.25"},
    {"SELECT TO_CHAR(0.3541666667 , 'FM0.0000') FROM DUAL", "0.3542"},
    // TO_NUMBER, TRUNC, SUBSTR, INSTR
    {"SELECT TO_NUMBER('12.5') + 1, TRUNC(7.89), TRUNC(7.89, 1), TRUNC(-7.5) FROM DUAL", "13.5|7|7.8|-7"},
    {"SELECT SUBSTR('ABCDEF', 2, 3), SUBSTR('ABCDEF', 0, 2), SUBSTR('ABCDEF', -2), SUBSTR('ABC', 5) FROM DUAL",
     "BCD|AB|EF|<null>"},
    {"SELECT INSTR('CORPORATE FLOOR','OR'), INSTR('CORPORATE FLOOR','OR', 3, 2), INSTR('CORPORATE FLOOR','OR', -3, 2) FROM DUAL",
     "2|14|2"},
    // UPPER and LOWER convert accented letters; LIKE is case sensitive
    {"SELECT UPPER('ação çé'), LOWER('AÇÃO') FROM DUAL", "AÇÃO ÇÉ|ação"},
    // plain ASCII, ASCII beside accents, the empty text, numbers, null and the wrong count
    {"SELECT UPPER('Frigo az_09[]{}@`~'), LOWER('FRIGO AZ_09[]{}@`~') FROM DUAL", "FRIGO AZ_09[]{}@`~|frigo az_09[]{}@`~"},
    {"SELECT UPPER('carne moída'), LOWER('CARNE MOÍDA'), UPPER('ß') FROM DUAL", "CARNE MOÍDA|carne moída|SS"},
    {"SELECT UPPER(''), LOWER(NULL), UPPER(12.5), LOWER(-3) FROM DUAL", "<null>|<null>|12.5|-3"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE UPPER(RAZAO_SOCIAL) <> UPPER(LOWER(RAZAO_SOCIAL))", "0"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'frig%'", "0"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE UPPER(RAZAO_SOCIAL) LIKE '%AÇAÍ'", "1"},
    // || : a null concatenates as an empty text; numbers as Oracle writes them
    {"SELECT 'a' || NULL || 'b', NULL || NULL, 'CODIGO_EMPRESA: '||12.0, 'x'||0.5 FROM DUAL", "ab|<null>|CODIGO_EMPRESA: 12|x.5"},
    {"SELECT 'n'||-1||'.' FROM DUAL", "n-1."},
    // division is exact
    {"SELECT 1/2, 30/24/60 FROM DUAL", ".5|.0208333333333333"},
    // schemas, tables named without alias as qualifiers, package routines with and without ()
    {"select codigo_empresa, razao_social nome from zeblo_fis.empresa where empresa.codigo_empresa = 2", "2|Carnes Bom Gosto"},
    {"SELECT ZEBLO_FIS.EMPRESA.RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1", "Frigorífico Açaí"},
    {"select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA, ZEBLO.DOBRO(4) from dual", "<null>|8"},
    {"SELECT ZEBLO.PKG_ZEBLO.GET_EMPRESA() FROM DUAL", "<null>"},
    // outer joins written with (+)
    {"SELECT E.CODIGO_EMPRESA, S.RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA E, ZEBLO_FIS.EMPRESA S "
     "WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_MATRIZ ORDER BY E.CODIGO_EMPRESA",
     "1|<null>"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA E, ZEBLO_FIS.EMPRESA S WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_MATRIZ", "3"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA E, ZEBLO_FIS.EMPRESA S WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_MATRIZ "
     "AND S.RAZAO_SOCIAL (+) LIKE 'Zeta%'", "3"},
    {"SELECT E.CODIGO_EMPRESA, P.NOME, J.JOB FROM ZEBLO_FIS.EMPRESA E, ZEBLO_VEN.PARAMETROS P, DBA_JOBS J "
     "WHERE P.CODIGO_EMPRESA (+) = E.CODIGO_EMPRESA AND J.JOB (+) = P.CODIGO_EMPRESA + 5 AND E.CODIGO_EMPRESA > 1 "
     "ORDER BY 1",
     "2|dois|7"},
    {"SELECT E.CODIGO_EMPRESA, S.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E, ZEBLO_FIS.EMPRESA S "
     "WHERE E.EMPRESA_MATRIZ = S.CODIGO_EMPRESA(+) ORDER BY E.CODIGO_EMPRESA DESC",
     "12|<null>"},
    // WM_CONCAT
    {"select replace(wm_concat(e.razao_social), ',', ';') lista from zeblo_fis.empresa e where e.codigo_empresa < 3 "
     "group by e.empresa_matriz having count(*) = 1 order by 1",
     "Carnes Bom Gosto"},
    {"SELECT LENGTH(REPLACE(WM_CONCAT(CODIGO_EMPRESA), ',', ';')) FROM ZEBLO_FIS.EMPRESA", "6"},
    // COUNT() OVER (PARTITION BY), UNION, EXISTS, MINUS
    {"SELECT COUNT(*) OVER (PARTITION BY EMPRESA_MATRIZ) FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1", "1"},
    {"SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.razao_social||' - '||tb.codigo_empresa) "
     "tabela,               COUNT(tb.empresa_matriz) over(PARTITION BY tb.empresa_matriz) qtd          FROM zeblo_fis.empresa tb "
     "        WHERE tb.codigo_empresa = decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd >= 1",
     "2|Carnes Bom Gosto - 2|1"},
    {"SELECT 1 X FROM DUAL WHERE 'A' = 'B' UNION SELECT 2 FROM DUAL", "2"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)", "2"},
    {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA MINUS SELECT CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS", "12"},
    // sequences, comments and program tags, TABLE(...)
    {"SELECT /*PRG#4512*/ ZEBLO_VEN.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL -- comentário", "42"},
    {"SELECT COUNT(*) FROM DBA_JOBS WHERE WHAT = 'begin null; end;'", "1"},
};

TEST_F(DialectTest, ConstructsAnswerAsOracle)
{
    // The cases share one database and run in order, so a second draw from the sequence would
    // answer 43. Two worked results: WM_CONCAT of the codes 1, 2 and 12 is "1,2,12", hence length
    // 6. In the tagged query both markers are unbound, DECODE falls to its default and keeps all
    // companies; company 1 counts 0 because its head is null, so company 2 comes first with 1.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sql);
        // An error in one statement is recorded with its translation and the loop goes on, so one
        // run shows the state of all constructs.
        try {
            EXPECT_EQ(first(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected));
        } catch (const data::Error& e) {
            ADD_FAILURE() << e.message().toStdString() << "\n  translated: "
                          << dialect->translator().translate(QString::fromUtf8(c.sql)).toStdString();
        }
    }
}

TEST_F(DialectTest, ResultColumnsAreNamedAsOracleNamesThem)
{
    // Unquoted names come back in upper case, however the statement writes them, and a quoted
    // alias keeps its spelling. Code that looks up fields by name depends on this.
    auto statement = connection.prepare(
        QStringLiteral("select codigo_empresa, razao_social nome, SYSDATE \"Data\" from zeblo_fis.empresa"));
    statement->execute();
    EXPECT_EQ(statement->column(0).name, QStringLiteral("CODIGO_EMPRESA"));
    EXPECT_EQ(statement->column(1).name, QStringLiteral("NOME"));
    EXPECT_EQ(statement->column(2).name, QStringLiteral("Data"));

    // Without an alias, Oracle names a column after its expression.
    struct Named {
        const char* sql;
        QStringList names;
    };
    // Expected names follow the text of the expression with blanks dropped and letters raised,
    // literals included: NVL(P.OBS, 'x') becomes NVL(P.OBS,'X'). A plain column loses its
    // qualifier, a UNION takes the names of its first SELECT, and E.* expands to the table's
    // columns in order.
    const Named named[] = {
        {"SELECT SYSDATE, USER, NVL(P.OBS, 'x'), P.NOME, ZEBLO.PKG_ZEBLO.GET_EMPRESA, 'a' || 'b' FROM ZEBLO_VEN.PARAMETROS P",
         {"SYSDATE", "USER", "NVL(P.OBS,'X')", "NOME", "ZEBLO.PKG_ZEBLO.GET_EMPRESA", "'A'||'B'"}},
        {"SELECT DISTINCT COUNT(*), MAX(JOB) FROM DBA_JOBS", {"COUNT(*)", "MAX(JOB)"}},
        {"SELECT 1 FROM DUAL UNION SELECT 2 FROM DUAL", {"1"}},
        {"SELECT * FROM (SELECT ZEBLO_VEN.SQ_TESTE.NEXTVAL FROM DUAL)", {"NEXTVAL"}},
        {"SELECT (SELECT 1 FROM DUAL) UM, E.* FROM ZEBLO_FIS.EMPRESA E", {"UM", "CODIGO_EMPRESA", "RAZAO_SOCIAL", "EMPRESA_MATRIZ"}},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.sql);
        auto s = connection.prepare(QString::fromUtf8(n.sql));
        QStringList names;
        // The statement is only prepared here, never executed: column names must be known before
        // the first row is fetched.
        for (int i = 0; i < s->columnCount(); ++i)
            names << s->column(i).name;
        EXPECT_EQ(names, n.names);
    }
}

TEST_F(DialectTest, BindMarkersStayBindableByName)
{
    // Oracle's numbered marker :1 is bound by the name "1", not by its position.
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1"), {{"1", Value(2)}}),
              QStringList{"dois"});
    // Marker names ignore case, so "empresa" fills :EMPRESA. The floating value 12.0 must be
    // joined to the text as 12, without a decimal part.
    EXPECT_EQ(rows(QStringLiteral("SELECT 'CODIGO_EMPRESA: '||:EMPRESA FROM DUAL"), {{"empresa", Value(12.0)}}),
              QStringList{"CODIGO_EMPRESA: 12"});
    // A text that looks like a marker inside a string or a comment is not one.
    auto statement = connection.prepare(QStringLiteral("SELECT ':X' /* :Y */ FROM DUAL WHERE 1 = :Z"));
    // Only the marker outside the string and the comment is reported. If the other two were
    // listed, callers would be asked for values that the statement does not use.
    EXPECT_EQ(statement->parameterNames(), QStringList{"Z"});
}

TEST_F(DialectTest, BlocksRunCallsAndDmlInOrder)
{
    // The value must outlive the block: it is set in one statement and read back in the next, as
    // package variables last for the whole session in Oracle.
    connection.exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"), {{"empresa", Value(12.0)}});
    EXPECT_EQ(first(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringLiteral("12"));

    // Irregular blanks, line breaks and a space before ";" are part of the test, since statement
    // ends and keywords must be found without regard to layout.
    const QString block = QStringLiteral(
        "begin   \n  UPDATE ZEBLO_VEN.PARAMETROS                          \n  SET OBS = :OBS \n"
        "  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     \ncommit;                                                \n"
        "end ;                                                  ");
    connection.startTransaction();
    // The block commits the transaction opened on the line before. The connection has to notice
    // this, or a later commit or rollback by the caller would act on a transaction that is already
    // closed.
    connection.exec(block, {{"OBS", Value("novo")}, {"CODIGO_EMPRESA", Value(2)}});
    // The COMMIT inside the block ended the transaction: the connection says so.
    EXPECT_FALSE(connection.inTransaction());
    // Reads back the update after the block, to show that its binds reached the statement inside.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")), QStringLiteral("novo"));

    // COMMIT with no transaction open is harmless, as in Oracle.
    EXPECT_NO_THROW(connection.exec(
        QStringLiteral(" begin      zeblo.pkg_zeblo.Set_Empresa(1 ) ;      COMMIT;        end;             ")));
    // The call had a blank before its closing parenthesis and a literal argument; the value 1
    // shows that it ran and replaced the 12 set at the start.
    EXPECT_EQ(first(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringLiteral("1"));
}

TEST_F(DialectTest, CursorForLoopsRunTheirBodyOncePerRow)
{
    // The copy of a job's hour to the other companies that run the process.
    connection.execScript(QStringLiteral("INSERT INTO ZEBLO_VEN$PARAMETROS VALUES (3, 0.5, 'x', 'três'), (4, 0.5, NULL, 'quatro');"));
    // The record R is read both as r.codigo_empresa and R.CODIGO_EMPRESA, and the marker names
    // differ in case between query and body, so both kinds of name must ignore case. The outer
    // parameters stay visible inside the loop.
    const QString copy = QStringLiteral(
        "BEGIN\n"
        "  FOR R IN (SELECT P.CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS P\n"
        "             WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P.HORA = 0.5) LOOP\n"
        "    UPDATE ZEBLO_VEN.PARAMETROS SET HORA = :Hora, OBS = 'de ' || :codigo_empresa\n"
        "     WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;\n"
        "    ZEBLO.PKG_ZEBLO.SET_EMPRESA(r.codigo_empresa);\n"
        "  END LOOP;\n"
        "  COMMIT;\n"
        "END;");
    // Only company 3 qualifies: 4 is the excluded one, 1 has hour 0.25, and 2 has a null hour,
    // which equals nothing.
    connection.exec(copy, {{"CODIGO_EMPRESA", Value(4)}, {"HORA", Value(0.75)}});
    // A null joins as an empty text, so company 2, without hour and note, reads "2::". Company 3
    // has the new hour .75 and the note "de 4", which carries the bound company number.
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_EMPRESA || ':' || HORA || ':' || OBS FROM ZEBLO_VEN.PARAMETROS ORDER BY 1")),
              (QStringList{"1:.25:a", "2::", "3:.75:de 4", "4:.5:"}));
    // The last call inside the loop passed 3, so the procedure call ran as part of the body and
    // got the record's value.
    EXPECT_EQ(first(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringLiteral("3"));
    // No row: the body never runs.
    connection.exec(copy, {{"CODIGO_EMPRESA", Value(4)}, {"HORA", Value(0.1)}});
    // After the first run only company 4 still has hour 0.5, and it is excluded. The loop finds
    // nothing, so company 3 keeps .75 instead of taking the new 0.1.
    EXPECT_EQ(first(QStringLiteral("SELECT HORA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3")), QStringLiteral(".75"));
}

TEST_F(DialectTest, IfRunsTheFirstBranchThatHolds)
{
    // Covers three branch kinds and nesting: the ELSIF branch holds a loop whose body holds
    // another IF. Each END IF and END LOOP must close the construct that was opened last.
    const QString block = QStringLiteral(
        "BEGIN\n"
        "  IF :OPCAO = 1 THEN\n"
        "    UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'um' WHERE CODIGO_EMPRESA = :EMPRESA;\n"
        "  ELSIF :OPCAO = 2 THEN\n"
        "    FOR R IN (SELECT CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS) LOOP\n"
        "      IF R.CODIGO_EMPRESA = :EMPRESA THEN\n"
        "        UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'dois' WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;\n"
        "      END IF;\n"
        "    END LOOP;\n"
        "  ELSE\n"
        "    UPDATE ZEBLO_VEN.PARAMETROS SET OBS = NULL WHERE CODIGO_EMPRESA = :EMPRESA;\n"
        "  END IF;\n"
        "END;");
    struct Case {
        Value opcao;
        const char* expected;
    };
    // The order matters because each case changes the same row. The second "um" gives the last
    // case something to clear; with a null option neither comparison holds and ELSE runs, just as
    // for 3.
    const Case cases[] = {{Value(1), "um"}, {Value(2), "dois"}, {Value(3), "<null>"}, {Value(1), "um"}, {Value(), "<null>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcao.debugString().toStdString());
        connection.exec(block, {{"OPCAO", c.opcao}, {"EMPRESA", Value(2)}});
        // The update to null is checked through NVL inside the statement, so the text compared
        // comes from the database and not from the helper's own mark for null.
        EXPECT_EQ(first(QStringLiteral("SELECT NVL(OBS, '<null>') FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")),
                  QString::fromUtf8(c.expected));
    }
    // Company 1 was never touched.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), QStringLiteral("a"));
}

TEST_F(DialectTest, AFailingBlockLeavesNothingOfWhatItDid)
{
    // The first update is valid and the second depends on the bind. A text of more than 10
    // characters breaks the check on OBS, so the block fails after part of its work is done.
    const QString block = QStringLiteral(
        "BEGIN UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'feito' WHERE CODIGO_EMPRESA = 1; "
        "UPDATE ZEBLO_VEN.PARAMETROS SET OBS = :OBS WHERE CODIGO_EMPRESA = 2; END;");
    // Outside a transaction.
    EXPECT_THROW(connection.exec(block, {{"OBS", Value("texto longo demais")}}), DatabaseError);
    // Company 1 still has its first value, although its update had succeeded before the failure.
    // The block must not leave a transaction open that it started itself.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), QStringLiteral("a"));
    EXPECT_FALSE(connection.inTransaction());

    // Inside one: the work done before the block stays, the block's is undone.
    connection.startTransaction();
    // Work of the caller, done before the block in the same transaction. A failing block may undo
    // only its own changes and may not end this transaction.
    connection.exec(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET NOME = 'antes' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_THROW(connection.exec(block, {{"OBS", Value("texto longo demais")}}), DatabaseError);
    EXPECT_TRUE(connection.inTransaction());
    // Both halves in one value: "antes" is the caller's pending change, "a" shows that the block's
    // update of OBS is gone.
    EXPECT_EQ(first(QStringLiteral("SELECT NOME || '/' || OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")),
              QStringLiteral("antes/a"));
    // The transaction is still the caller's to end, and the rollback takes back the name as well.
    connection.rollback();
    EXPECT_EQ(first(QStringLiteral("SELECT NOME FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), QStringLiteral("um"));

    // What a COMMIT inside the block made durable stays.
    EXPECT_THROW(connection.exec(QStringLiteral("BEGIN UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'c' WHERE CODIGO_EMPRESA = 1;"
                                                " COMMIT; UPDATE ZEBLO_VEN.PARAMETROS SET NOME = NULL; END;")),
                 DatabaseError);
    // The update before the COMMIT stays, and the failure comes from setting NOME, a NOT NULL
    // column, to null afterwards. Undoing reaches back only as far as that COMMIT.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), QStringLiteral("c"));
    // And the connection still works as before.
    connection.exec(block, {{"OBS", Value("curto")}});
    // With "curto", five letters, the same block passes, and both of its updates are now visible.
    EXPECT_EQ(rows(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS ORDER BY CODIGO_EMPRESA")),
              (QStringList{"feito", "curto"}));
}

TEST_F(DialectTest, SequencesDrawInOrderAndCurrvalFollows)
{
    // CURRVAL has no value until the session has drawn from the sequence, so reading it first is
    // refused and must not draw a number itself.
    EXPECT_THROW(first(QStringLiteral("SELECT ZEBLO_VEN.SQ_TESTE.CURRVAL FROM DUAL")), DatabaseError);
    // The fixture leaves the sequence at 41, so this row gets key 42. The draw happens inside an
    // INSERT and not in a SELECT.
    connection.exec(QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA, NOME) VALUES (ZEBLO_VEN.SQ_TESTE.NEXTVAL, 'x')"));
    // The sequence is found without its schema too, and it continues the count of the qualified
    // name: 43 follows 42.
    EXPECT_EQ(first(QStringLiteral("SELECT SQ_TESTE.NEXTVAL FROM DUAL")), QStringLiteral("43"));
    // Repeats the last number drawn and does not advance the sequence.
    EXPECT_EQ(first(QStringLiteral("SELECT ZEBLO_VEN.SQ_TESTE.CURRVAL FROM DUAL")), QStringLiteral("43"));
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 42")), QStringLiteral("1"));
    try {
        // The message is checked as well as the type, which EXPECT_THROW cannot do. FAIL() leaves
        // the test if no exception comes.
        first(QStringLiteral("SELECT ZEBLO_VEN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"));
        FAIL() << "a missing sequence must fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-02289"))) << e.message().toStdString();
    }
}

TEST_F(DialectTest, UpdatesAndDeletesWithAndWithoutAlias)
{
    // Without an alias, the bare table name qualifies the column although the table is written
    // with its schema. The stored name contains "$", so the qualifier has to be mapped along with
    // it.
    connection.exec(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'b' WHERE PARAMETROS.CODIGO_EMPRESA = 1"));
    // Oracle allows the alias before the column being assigned, which SQLite does not accept in
    // SET, so the translation has to drop it there.
    connection.exec(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS P SET P.OBS = NULL WHERE P.CODIGO_EMPRESA = 2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS ORDER BY 1")), (QStringList{"b", "<null>"}));
    // exec() returns the number of rows affected. The statement after it shows that Oracle's
    // DELETE without FROM works the same way.
    EXPECT_EQ(connection.exec(QStringLiteral("Delete from zeblo_ven.parametros p where p.codigo_empresa = :c"), {{"c", Value(2)}}), 1);
    EXPECT_EQ(connection.exec(QStringLiteral("DELETE ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), 1);
}

TEST_F(DialectTest, CachedUpdatesWriteBackThroughTheDialect)
{
    // A screen's dataset: schema-qualified table, an NVL column, cached updates applied.
    data::Query q(&connection);
    q.sql().setText(QStringLiteral("SELECT P.CODIGO_EMPRESA, P.OBS, P.NOME, NVL(P.HORA, 0) HORA\n"
                                   "  FROM ZEBLO_VEN.PARAMETROS P\n WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Names the table to write to, which the dataset needs because its query uses an alias and a
    // computed column. The lower-case, schema-qualified form must work as it does in the SELECT.
    q.setUpdateTableName(QStringLiteral("zeblo_ven.parametros"));
    // The key is set as a floating number and still has to find the integer code 2.
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(2);
    q.open();
    // The sequence for a cached change: post() ends the edit of the row in memory, applyUpdates()
    // writes it to the table, and commitUpdates() clears the pending change. Only after the write
    // can the query below see the new values.
    q.edit();
    q.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("alterado"));
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("outro nome"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(first(QStringLiteral("SELECT OBS || '/' || NOME FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")),
              QStringLiteral("alterado/outro nome"));

    // A second round on the same open dataset, this time an insert. The key 3 lies outside the
    // query's own condition, so the check reads the table instead of the dataset.
    q.append();
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(3);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("três"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(first(QStringLiteral("SELECT NOME FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3")), QStringLiteral("três"));
}

// A statement and how its refusal must begin. Only the start is compared, so a line may give just
// the error number or go on to the name or construct that the message has to mention.
struct Refusal {
    const char* sql;
    const char* messageStart;
};

// What the database refuses, with a message in the database's own style.
const Refusal kRefusals[] = {
    {"UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'onze letras' WHERE CODIGO_EMPRESA = 1",
     "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.OBS (máximo: 10)"},
    {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (9)",
     "ORA-01400: não é possível inserir NULL em (\"ZEBLO_VEN\".\"PARAMETROS\".\"NOME\")"},
    {"UPDATE ZEBLO_VEN.PARAMETROS SET NOME = '' WHERE CODIGO_EMPRESA = 1",
     "ORA-01400: não é possível inserir NULL em (\"ZEBLO_VEN\".\"PARAMETROS\".\"NOME\")"},
    {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA, NOME) VALUES (1, 'x')", "ORA-00001"},
    {"SELECT * FROM ZEBLO_VEN.NAO_EXISTE", "ORA-00942: a tabela ou view não existe: \"ZEBLO_VEN\".\"NAO_EXISTE\""},
    {"SELECT NAO_EXISTE FROM DUAL", "ORA-00904"},
    {"SELECT ZEBLO.PKG_X.NAO_EXISTE(1) FROM DUAL", "ORA-00904: \"ZEBLO\".\"PKG_X\".\"NAO_EXISTE\""},
    {"SELECT TO_NUMBER('12,5') FROM DUAL", "ORA-01722"},
    // a zero divisor, and a text compared with a number column that is not a number
    {"SELECT 1/0 FROM DUAL", "ORA-01476: o divisor é igual a zero"},
    {"SELECT CODIGO_EMPRESA / (CODIGO_EMPRESA - 1) FROM ZEBLO_FIS.EMPRESA", "ORA-01476"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 'abc'", "ORA-01722: número inválido"},
    {"SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA E WHERE 'x' <> E.CODIGO_EMPRESA", "ORA-01722"},
    {"SELECT * FROM (SELECT CODIGO_EMPRESA \"Código\" FROM ZEBLO_FIS.EMPRESA) WHERE \"Código\" >= 'abc'", "ORA-01722"},
    {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "ORA-00900: construção não suportada pelo banco de dados embutido: CONNECT BY"},
    {"SELECT ROWNUM FROM DUAL", "ORA-00900: construção não suportada pelo banco de dados embutido: ROWNUM"},
    {"SELECT * FROM DUAL FOR UPDATE", "ORA-00900: construção não suportada pelo banco de dados embutido: SELECT ... FOR UPDATE"},
    {"BEGIN WHILE 1 = 1 LOOP NULL; END LOOP; END;",
     "ORA-00900: construção não suportada pelo banco de dados embutido: comando PL/SQL WHILE"},
    {"BEGIN IF 1 = 1 THEN NULL; END; END;", "ORA-06550: IF sem END IF"},
    {"BEGIN DECLARE X NUMBER; BEGIN NULL; END; END;",
     "ORA-00900: construção não suportada pelo banco de dados embutido: comando PL/SQL DECLARE"},
    {"BEGIN FOR R IN (SELECT 1 X FROM DUAL) LOOP COMMIT; END LOOP; END;",
     "ORA-00900: construção não suportada pelo banco de dados embutido: COMMIT ou ROLLBACK dentro de FOR ... LOOP"},
    {"BEGIN FOR R IN (SELECT 1 X FROM DUAL) LOOP UPDATE ZEBLO_VEN.PARAMETROS SET OBS = R.Y; END LOOP; END;",
     "PLS-00302: o componente 'Y' deve ser declarado"},
    {"BEGIN FOR R IN (SELECT 1 X FROM DUAL) LOOP NULL; END;", "ORA-06550: FOR sem END LOOP"},
    // a block ends with its ";", as Oracle reads it
    {"BEGIN NULL; END", "ORA-06550: linha 1, coluna 15:\nPLS-00103: Encontrado o símbolo \"end-of-file\" quando"},
    {"BEGIN\n  ZEBLO.SET_NLS_PARAMETERS;\nEND FIM  \n", "ORA-06550: linha 3, coluna 7:\nPLS-00103"},
    {"DECLARE X NUMBER; BEGIN NULL; END;", "ORA-00900: construção não suportada pelo banco de dados embutido: bloco PL/SQL com DECLARE"},
    {"SELECT 1 + 2 || 'x' FROM DUAL", "ORA-00900: construção não suportada pelo banco de dados embutido: operador || misturado com + ou -"},
    {"SELECT A.X FROM DUAL A, DUAL B WHERE A.X (+) = B.X OR 1 = 1", "ORA-00900: construção não suportada pelo banco de dados embutido: junção externa (+) dentro de OR"},
    {"SELECT 'abc FROM DUAL", "ORA-01756"},
    {"MERGE INTO X USING Y ON (1=1)", "ORA-00900"},
};

TEST_F(DialectTest, RefusalsNameWhatIsWrong)
{
    // The statements run one after another on one connection, so a refusal must leave both the
    // data and the connection usable for the next. Two worked cases: 'onze letras' has 11
    // characters against the limit of 10. "BEGIN NULL; END" is 15 characters long, and the
    // position reported for the early end is that last character, column 15; in the next case it
    // is column 7, the end of "END FIM", with trailing blanks ignored.
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.sql);
        try {
            // Runs the statement to its end, because some refusals depend on the rows: the
            // division by CODIGO_EMPRESA - 1 fails only when company 1 is read.
            connection.exec(QString::fromUtf8(r.sql));
            ADD_FAILURE() << "not refused";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(r.messageStart))) << e.message().toStdString();
        }
    }
}

// Where SQLite and Oracle answer differently and the stand-in answers as Oracle: the order of
// nulls, exact division, and a text compared with a number.
TEST_F(DialectTest, NullsSortLastAscendingAndFirstDescendingUnlessTold)
{
    // EMPRESA_MATRIZ: company 1 none, company 2 -> 1, company 12 -> 5.
    const Case cases[] = {
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ", "2;12;1"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ ASC", "2;12;1"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ DESC", "1;12;2"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ NULLS FIRST", "1;2;12"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ DESC NULLS LAST", "12;2;1"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA ORDER BY NVL2(EMPRESA_MATRIZ, 1, NULL), CODIGO_EMPRESA DESC",
         "12;2;1"},
        {"SELECT X FROM (SELECT CODIGO_EMPRESA X, EMPRESA_MATRIZ M FROM ZEBLO_FIS.EMPRESA ORDER BY EMPRESA_MATRIZ DESC) "
         "ORDER BY M",
         "2;12;1"},
        {"SELECT CODIGO_EMPRESA, EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA < 3 UNION "
         "SELECT CODIGO_EMPRESA, EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 12 ORDER BY 2 DESC",
         "1|<null>;12|5;2|1"},
        {"SELECT CODIGO_EMPRESA, COUNT(*) OVER (ORDER BY EMPRESA_MATRIZ) FROM ZEBLO_FIS.EMPRESA ORDER BY 1", "1|3;2|1;12|2"},
    };
    // With the heads null, 1 and 5, ascending order gives 2, 12, 1 and descending gives 1, 12, 2.
    // In the NVL2 case companies 2 and 12 tie at 1, so the descending code puts 12 first. The
    // window count follows the same order: company 2 counts 1, company 12 counts 2, and company 1,
    // last with its null, counts 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)).join(u';'), QString::fromUtf8(c.expected))
            << dialect->translator().translate(QString::fromUtf8(c.sql)).toStdString();
    }
}

// x IN (SELECT c ...) is run as EXISTS only where the two take the same rows: the subquery's
// values hold a null (company 1 has no head office), so wherever null and false answer
// differently the IN must stay as written.
TEST_F(DialectTest, InASubqueryIsLookedUpOnlyWhereThatTakesTheSameRows)
{
    // Pairs the expected form of the translation with the expected rows, since an unsuitable
    // rewrite could still give the right rows by chance and a correct result could come from an IN
    // left alone.
    struct InCase {
        const char* sql;
        bool exists;           // run as EXISTS (no IN (SELECT ...) left)
        const char* expected;  // every row, columns joined by "|", rows by ";"
    };
    // The inner values are null, 1 and 5. For company 1 the IN is true; for 2 and 12 it is null,
    // since they equal none of the known values and the null leaves it open. As a term of a WHERE,
    // null drops the row just as false would, so EXISTS is equivalent. Under NOT, null drops the
    // row while false would keep it: NOT IN returns nothing here, but NOT EXISTS would return 2
    // and 12.
    const InCase cases[] = {
        // a term of the WHERE, alone, beside others, in parentheses, joined by OR
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S) ORDER BY 1",
         true, "1"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 12 "
         "OR (E.CODIGO_EMPRESA > 1 AND E.CODIGO_EMPRESA IN (SELECT DISTINCT P.CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS P)) "
         "ORDER BY 1",
         true, "2;12"},
        // the subquery's own condition keeps its OR to itself
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
         "(SELECT P.CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS P WHERE P.HORA IS NULL OR P.HORA > 0.2) "
         "AND E.CODIGO_EMPRESA > 1",
         true, "2"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA BETWEEN 1 AND 2 "
         "AND E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)",
         true, "1"},
        // correlated, inside an EXISTS, after an outer join written with (+), in a join's ON
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM ZEBLO_FIS.EMPRESA M "
         "WHERE M.CODIGO_EMPRESA <> E.CODIGO_EMPRESA AND (M.CODIGO_EMPRESA = 0 OR M.CODIGO_EMPRESA IN "
         "(SELECT F.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA F WHERE F.CODIGO_EMPRESA = E.CODIGO_EMPRESA))) ORDER BY 1",
         true, "2"},
        {"SELECT E.CODIGO_EMPRESA, P.NOME FROM ZEBLO_FIS.EMPRESA E, ZEBLO_VEN.PARAMETROS P "
         "WHERE P.CODIGO_EMPRESA (+) = E.CODIGO_EMPRESA AND E.CODIGO_EMPRESA IN "
         "(SELECT S.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA S WHERE S.EMPRESA_MATRIZ IS NOT NULL) ORDER BY 1",
         true, "2|dois;12|<null>"},
        {"SELECT E.CODIGO_EMPRESA, P.NOME FROM ZEBLO_FIS.EMPRESA E LEFT JOIN ZEBLO_VEN.PARAMETROS P "
         "ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S) "
         "ORDER BY 1",
         true, "1|um;2|<null>;12|<null>"},
        // a table named without alias qualifies the column
        {"SELECT EMPRESA.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA "
         "WHERE EMPRESA.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)",
         true, "1"},

        // Left as written. Null and false differ: NOT IN, NOT (...), a select list, CASE.
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA NOT IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)",
         false, ""},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE NOT (E.CODIGO_EMPRESA = 0 OR E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S))",
         false, ""},
        {"SELECT E.CODIGO_EMPRESA, CASE WHEN E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S) "
         "THEN 'sim' WHEN NOT E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S) THEN 'não' "
         "ELSE 'nulo' END FROM ZEBLO_FIS.EMPRESA E ORDER BY 1",
         false, "1|sim;2|nulo;12|nulo"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE CASE WHEN NOT E.CODIGO_EMPRESA IN "
         "(SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S) THEN 1 ELSE 0 END = 0 AND E.CODIGO_EMPRESA > 0 ORDER BY 1",
         false, "1;2;12"},
        // the column would name the subquery's table instead of the outer one, or names none
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA IN (SELECT E.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA E)",
         false, "1"},
        {"SELECT EMPRESA.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA "
         "WHERE EMPRESA.CODIGO_EMPRESA IN (SELECT EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA)",
         false, "1"},
        {"SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)",
         false, "1"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA + 0 IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)",
         false, "1"},
        // subqueries whose values are not one column's: aggregates, groups, set operators
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA IN (SELECT MAX(S.CODIGO_EMPRESA) FROM ZEBLO_FIS.EMPRESA S)",
         false, "12"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
         "(SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S GROUP BY S.EMPRESA_MATRIZ HAVING COUNT(*) > 1)",
         false, ""},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
         "(SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S UNION SELECT 12 FROM DUAL) ORDER BY 1",
         false, "1;12"},
        {"SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ M FROM ZEBLO_FIS.EMPRESA S)",
         false, "1"},
    };
    // Recognizes an IN followed by a subquery in any case and spacing, also after NOT. Lists of
    // plain values do not match.
    static const QRegularExpression inSelect(QStringLiteral("\\bIN\\s*\\(\\s*SELECT\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const InCase& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const QString translated = dialect->translator().translate(sql);
        SCOPED_TRACE(c.sql + std::string("\n  translated: ") + translated.toStdString());
        // A rewritten statement may contain no such IN any more. Otherwise the count must equal
        // that of the source, which is 2 for the CASE with both "sim" and "não", so rewriting just
        // one of them would fail.
        EXPECT_EQ(translated.count(inSelect), c.exists ? 0 : sql.count(inSelect));
        try {
            // The rows are compared for both kinds of case, which shows that the rewrite changes
            // the form of the statement and not its answer.
            EXPECT_EQ(rows(sql).join(u';'), QString::fromUtf8(c.expected));
        } catch (const data::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }

    // A statement that writes keeps its IN as written.
    const QString update = QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS P SET P.OBS = 'm' "
                                          "WHERE P.CODIGO_EMPRESA IN (SELECT S.EMPRESA_MATRIZ FROM ZEBLO_FIS.EMPRESA S)");
    // For company 1 the subquery has a match, and for company 2 it has none, so the update touches
    // exactly one row.
    EXPECT_EQ(dialect->translator().translate(update).count(inSelect), 1);
    EXPECT_EQ(connection.exec(update), 1);
}

TEST_F(DialectTest, DivisionIsExactAndAZeroDivisorIsRefusedAlsoInsideABlock)
{
    // Two integers divide to a fraction: 10/4 is 2.5. A null divisor gives null, not an error,
    // which NVL turns into 7. The last term checks grouping from left to right: (2+2)/2*2 is 4,
    // whereas a rewrite that took 2*2 as the divisor would give 1.
    EXPECT_EQ(first(QStringLiteral("SELECT 10/4, 1/-2, NVL(1/NULL, 7), (CODIGO_EMPRESA+2)/CODIGO_EMPRESA*2 "
                                   "FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2")),
              QStringLiteral("2.5|-.5|7|4"));
    try {
        // The divisor is zero only at run time: company 1 has hour .25, and .25 - .25 is 0. The
        // update before it has already run by then.
        connection.exec(QStringLiteral("BEGIN UPDATE ZEBLO_VEN.PARAMETROS SET NOME = 'x' WHERE CODIGO_EMPRESA = 1; "
                                       "UPDATE ZEBLO_VEN.PARAMETROS SET HORA = 1 / (HORA - HORA) WHERE CODIGO_EMPRESA = 1; END;"));
        ADD_FAILURE() << "not refused";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-01476"))) << e.message().toStdString();
    }
    // The name is back at "um" and the hour unchanged, so the refusal undid the first update too.
    EXPECT_EQ(first(QStringLiteral("SELECT NOME, HORA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")),
              QStringLiteral("um|.25"))
        << "the block is undone";
}

TEST_F(DialectTest, ATextComparedWithANumberIsConvertedOrRefused)
{
    // Three ways to meet a bound value: a number column, the same column seen only through the
    // quoted alias of a subquery, and a text column. The type has to be followed through the alias
    // for the second to act like the first.
    const QString byCode = QStringLiteral("SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :V");
    const QString byAlias = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Nome\" FROM ZEBLO_FIS.EMPRESA) "
        "WHERE \"Código\" = :V");
    const QString byName = QStringLiteral("SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE RAZAO_SOCIAL = :V");
    struct Comparison {
        QString sql;
        Value value;
        // Holds either kind of answer, and the two cannot be confused: a count never starts with
        // "ORA-", so a refusal where a count is expected fails, and the reverse as well.
        const char* answer;  // the count, or the start of the refusal
    };
    // Blanks around a number are accepted, null matches nothing, and "abc" is an error against a
    // number but merely finds no row against a text. In the last case '2' matches company 2 and
    // the text 5 is greater than 1 and 2, so two rows count; compared as text, the 5 would also
    // exceed "12".
    const Comparison cases[] = {
        {byCode, Value(QStringLiteral("12")), "1"},
        {byCode, Value(QStringLiteral(" 2 ")), "1"},
        {byCode, Value(12), "1"},
        {byCode, Value(), "0"},
        {byCode, Value(QStringLiteral("abc")), "ORA-01722"},
        {byAlias, Value(QStringLiteral("2")), "1"},
        {byAlias, Value(QStringLiteral("abc")), "ORA-01722"},
        {byName, Value(QStringLiteral("abc")), "0"},
        {byName, Value(QStringLiteral("12")), "0"},
        {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA WHERE '2' = CODIGO_EMPRESA OR :V > CODIGO_EMPRESA"),
         Value(QStringLiteral("5")), "2"},
    };
    for (const Comparison& c : cases) {
        SCOPED_TRACE(c.sql.toStdString() + " <- " + c.value.toText().toStdString());
        try {
            // The value is bound with its own type, so a text stays a text until the comparison
            // decides whether to convert it.
            EXPECT_EQ(rows(c.sql, {{QStringLiteral("V"), c.value}}).join(u';'), QString::fromUtf8(c.answer));
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.answer))) << e.message().toStdString();
        }
    }
    // A text column compared with a text is untouched.
    connection.exec(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'abc' WHERE CODIGO_EMPRESA = '2'"));
    // The update before this compared a number column with the literal '2', so the row exists only
    // if the literal was converted.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE OBS = 'abc'")), QStringLiteral("abc"));
}

// Texts no statement of the suite sends, answered with a refusal or Oracle's result and never
// with a crash, a hang or raw SQLite.
TEST_F(DialectTest, HostileTextsAreRefusedOrAnsweredAsOracle)
{
    // 20000 nested parentheses around a valid expression. A parser that calls itself for each
    // level would need that many frames, so the depth has to be limited before the text is
    // followed down.
    QString deep = QStringLiteral("SELECT ") + QString(20000, u'(') + u'1' + QString(20000, u')') + QStringLiteral(" FROM DUAL");
    // ORA_IF and ora_for_loop must be unknown names to a statement, whatever their case. The
    // lengths and month counts lie beyond what the functions accept: 120000 months are 10000
    // years, which takes a date in 2024 past the year 9999.
    const Refusal refusals[] = {
        {"SELECT ORA_IF(1, NULL, 1, 'PRAGMA writable_schema=1') FROM DUAL", "ORA-00904: \"ORA_IF\": identificador inválido"},
        {"SELECT ora_for_loop(0, '', -5) FROM DUAL", "ORA-00904"},
        {";", "ORA-00900: comando SQL vazio"},
        {"  ", "ORA-00900: comando SQL vazio"},
        {"SELECT RPAD('a', 1e20) FROM DUAL", "ORA-01428"},
        {"SELECT LPAD('a', 40000, 'x') FROM DUAL", "ORA-01428"},
        {"SELECT ADD_MONTHS(SYSDATE, 1e12) FROM DUAL", "ORA-01841"},
        {"SELECT ADD_MONTHS(SYSDATE, 120000) FROM DUAL", "ORA-01841"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.sql);
        try {
            connection.exec(QString::fromUtf8(r.sql));
            ADD_FAILURE() << "not refused";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(r.messageStart))) << e.message().toStdString();
        }
    }
    try {
        connection.exec(deep);
        ADD_FAILURE() << "not refused";
    } catch (const DatabaseError& e) {
        // Searched for anywhere in the message, since only the mention of the nested parentheses
        // is fixed here.
        EXPECT_TRUE(e.message().contains(QStringLiteral("parênteses aninhados"))) << e.message().toStdString();
    }
    // Numbers far beyond the integer range must be clamped and not wrapped. A start beyond either
    // end finds nothing, so INSTR gives 0 and SUBSTR gives null, while an oversized length simply
    // stops at the end of the text, "bc". A null filling makes the whole LPAD null.
    EXPECT_EQ(first(QStringLiteral("SELECT LPAD('ab', 5, NULL), INSTR('abc', 'b', 1e20), INSTR('abc', 'b', -1e20), "
                                   "SUBSTR('abc', -1e20), SUBSTR('abc', 2, 1e20), LPAD('ab', 4, 'xy') FROM DUAL")),
              QStringLiteral("<null>|0|0|<null>|bc|xyab"));
}

TEST_F(DialectTest, NestedBlocksTranslateInLinearSizeUpToALimit)
{
    // Builds depth nested IFs around one update. The doubled quotes in each condition matter: a
    // translation that quoted the inner text again at each level would double them each time, and
    // the size would grow with a power of the depth.
    auto nested = [](int depth) {
        QString text = QStringLiteral("BEGIN ");
        for (int i = 0; i < depth; ++i)
            text += QStringLiteral("IF 'a''b' = 'a''b' THEN ");
        text += QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET OBS = 'it''s' WHERE CODIGO_EMPRESA = 1; ");
        for (int i = 0; i < depth; ++i)
            text += QStringLiteral("END IF; ");
        return text + QStringLiteral("END;");
    };
    // Depth 40 has 20 times the levels of depth 2, so growth by a fixed amount per level stays
    // well under the factor of 40 allowed below. Doubling at each of the 38 further levels would
    // exceed it by far.
    const int shallow = int(dialect->translator().translate(nested(2)).size());
    const int deep = int(dialect->translator().translate(nested(40)).size());
    EXPECT_LT(deep, shallow * 40) << "each level adds a bounded amount of text";
    connection.exec(nested(40));
    // The stored text has a single quote, so the literal came through 40 levels with its value
    // intact.
    EXPECT_EQ(first(QStringLiteral("SELECT OBS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), QStringLiteral("it's"));
    // Accepted at 40 and refused at 60, so the limit lies between the two, and exceeding it is
    // reported as a database error.
    EXPECT_THROW(connection.exec(nested(60)), DatabaseError);
}

TEST_F(DialectTest, TheRolePasswordIsComparedAsItStands)
{
    // Captured by reference in the hook below, so that assigning it for each attempt changes the
    // password the role accepts.
    QString expected;
    // Stands for the check of the role. It receives the role name in upper case and the password
    // as the statement reader understood it, which is what the attempts examine. Its message names
    // the role only.
    dialect->setRole = [&](data::SqliteConnection&, data::oracle::Session&, const QString& role, const QString& password) {
        if (role != u"ZEBLO_USER" || password != expected)
            throw DatabaseError(QStringLiteral("ORA-01979: senha ausente ou inválida para a atribuição '%1'").arg(role));
    };
    struct Attempt {
        QString password;  // the right one
        QString typed;     // what follows IDENTIFIED BY
        bool accepted;
    };
    // A final ";" ends the statement and is not part of the password, but nothing after the
    // password may be cut off as a comment or a second statement. Quotes are removed and allow
    // blanks and other characters. Without quotes the limit of 30 characters shows in the pair of
    // long names: the one with 30 is accepted and the one with 31 refused.
    const Attempt attempts[] = {
        {QStringLiteral("certa"), QStringLiteral("certa"), true},
        {QStringLiteral("certa"), QStringLiteral("certa;"), true},
        {QStringLiteral("certa"), QStringLiteral("certa--qualquer"), false},
        {QStringLiteral("certa"), QStringLiteral("certa;lixo"), false},
        {QStringLiteral("certa"), QStringLiteral("cer ta"), false},
        {QStringLiteral("certa"), QStringLiteral("certa /* x */"), false},
        {QStringLiteral("a'b -- c"), QStringLiteral("\"a'b -- c\""), true},
        {QStringLiteral("Com Espaço"), QStringLiteral("\"Com Espaço\""), true},
        {QStringLiteral("Senha_$#9"), QStringLiteral("Senha_$#9"), true},
        {QStringLiteral("A23456789012345678901234567890"), QStringLiteral("A23456789012345678901234567890"), true},
        // unquoted, the password is a name Oracle takes without quotes (ORA-00988), even when right
        {QStringLiteral("a'b\" -- c"), QStringLiteral("a'b\" -- c"), false},
        {QStringLiteral("1ABC"), QStringLiteral("1ABC"), false},
        {QStringLiteral("_ABC"), QStringLiteral("_ABC"), false},
        {QStringLiteral("A234567890123456789012345678901"), QStringLiteral("A234567890123456789012345678901"), false},
        {QStringLiteral("SELECT"), QStringLiteral("SELECT"), false},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.typed.toStdString());
        expected = a.password;
        bool accepted = true;
        try {
            // The typed text is appended exactly as it stands, because the reading of this tail is
            // under test.
            connection.exec(QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + a.typed);
        } catch (const DatabaseError& e) {
            accepted = false;
            EXPECT_FALSE(e.message().contains(a.typed)) << "the typed password is not repeated";
            // Here the password was right, so the hook would have accepted it. The refusal must
            // come from the rule for unquoted names, with its own error number instead of the
            // hook's ORA-01979.
            if (a.password == a.typed) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00988: senha ausente ou inválida")))
                    << e.message().toStdString();
            }
        }
        EXPECT_EQ(accepted, a.accepted);
    }
}

TEST_F(DialectTest, TranslationsAreCached)
{
    auto& translator = dialect->translator();
    // Taken first because the setup may already have filled the cache, so only the difference is
    // meaningful.
    const int before = translator.cachedCount();
    const QString sql = QStringLiteral("SELECT NVL(NULL, 1) FROM DUAL");
    const QString once = translator.translate(sql);
    EXPECT_EQ(translator.translate(sql), once);
    // Two translations of the same text add one entry, so the second was answered from the first.
    EXPECT_EQ(translator.cachedCount(), before + 1);
    // SET ROLE carries a password: it never enters the cache.
    EXPECT_THROW(connection.exec(QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY SEGREDO")), DatabaseError);
    // Unchanged although the statement went through the dialect. It is refused here, as this test
    // assigns no setRole, and the text with the password is not kept either way.
    EXPECT_EQ(translator.cachedCount(), before + 1);
}

} // namespace
