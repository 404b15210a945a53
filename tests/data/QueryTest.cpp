#include "data/Errors.h"
#include "data/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace data;
using testing_support::testDatabase;

TEST(SqlText, ParameterNamesSkipStringsCommentsAndAssignments)
{
    const QString sql = QStringLiteral(
        "SELECT ':NOT1', \"A:NOT2\" /* :NOT3 */ FROM T -- :NOT4\n"
        "WHERE A = :EMPRESA AND B = :1 AND C = :empresa AND D::TEXT = X\n"
        "BEGIN V := 1; END;");
    EXPECT_EQ(parseParameterNames(sql), (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("1")}));
}

TEST(SqlText, LinesCanBeEditedAroundMarkers)
{
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5));"));
    Query q(db.get());
    q.sql().add(QStringLiteral("SELECT A FROM T"));
    q.sql().add(QStringLiteral("/* Clausula WHERE */"));
    q.sql().add(QStringLiteral("/* Clausula ORDER BY */"));
    const int k = q.sql().indexOfLineContaining(QStringLiteral("/* Clausula WHERE */"));
    ASSERT_EQ(k, 1);
    q.sql().insert(k + 1, QStringLiteral("WHERE A = :A"));
    EXPECT_EQ(q.paramCount(), 1);
    q.paramByName(QStringLiteral("a")).setAsInteger(3);
    q.sql().set(k + 1, QStringLiteral("WHERE A >= :A"));
    // The value survives a change of text that keeps the parameter.
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).value(), Value(3));
    EXPECT_EQ(q.sql().text(), QStringLiteral("SELECT A FROM T\n/* Clausula WHERE */\nWHERE A >= :A\n/* Clausula ORDER BY */"));
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

TEST(QueryErrors, UnknownParameterAndFieldAreNamedAndTheDataSetStaysOpen)
{
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1);"));
    Query q(db.get());
    q.name = QStringLiteral("Q_Teste");
    q.sql().setText(QStringLiteral("SELECT A FROM T WHERE A = :A"));
    try {
        q.paramByName(QStringLiteral("B"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'B'"))) << e.what();
    }
    q.paramByName(QStringLiteral("A")).setAsInteger(1);
    q.open();
    try {
        q.fieldByName(QStringLiteral("NAO_EXISTE"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'NAO_EXISTE'"))) << e.what();
    }
    EXPECT_TRUE(q.active());
    EXPECT_EQ(q.fieldByName(QStringLiteral("a")).asInteger(), 1);  // names found without regard to case
}

TEST(QueryErrors, RefusedStatementCarriesTheDatabaseMessage)
{
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5) NOT NULL);"));
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT NAO_EXISTE FROM T"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such column: NAO_EXISTE"))) << e.what();
    }
    EXPECT_FALSE(q.active());
    q.sql().setText(QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
    EXPECT_THROW(q.execSQL(), DatabaseError);  // A is null
    q.paramByName(QStringLiteral("A")).setAsInteger(7);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
}

TEST(TypeMapping, DeclaredTypesGiveTheSuiteFieldTypes)
{
    auto db = testDatabase(QStringLiteral(
        "CREATE TABLE T (N2 NUMBER(2), N4 NUMBER(4,0), N8 NUMBER(8), N10 NUMBER(10), NX NUMBER, "
        "F NUMBER(15,2), S VARCHAR2(40), D DATE, C CLOB);"
        "INSERT INTO T VALUES (1, 1234, 12345678, 1234567890, 5, 12.5, 'abc', 46006.25, 'memo');"));
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT T.*, N2 + 1 AS EXPR, 'x' AS LIT FROM T"));
    q.open();
    struct Case {
        const char* field;
        FieldType type;
        const char* text;
    } cases[] = {
        {"N2", FieldType::Int8, "1"},
        {"N4", FieldType::Int16, "1234"},
        {"N8", FieldType::Int32, "12345678"},
        {"N10", FieldType::Decimal, "1234567890"},
        {"NX", FieldType::Decimal, "5"},
        {"F", FieldType::Float, "12,5"},
        {"S", FieldType::Text, "abc"},
        {"D", FieldType::DateTime, "15/12/2025 06:00:00"},
        {"C", FieldType::Memo, "memo"},
        {"EXPR", FieldType::Decimal, "2"},
        {"LIT", FieldType::Text, "x"},
    };
    for (const auto& c : cases) {
        const Field& f = q.fieldByName(QString::fromLatin1(c.field));
        EXPECT_EQ(f.dataType(), c.type) << c.field << " is " << fieldTypeName(f.dataType());
        EXPECT_EQ(f.asString().toStdString(), c.text) << c.field;
    }
    EXPECT_EQ(q.fieldByName(QStringLiteral("S")).size(), 40);
    EXPECT_EQ(q.fieldByName(QStringLiteral("EXPR")).providerFlags(), 0u);  // computed: not written back
}

TEST(TypeMapping, ComputedColumnsTakeTheirDeclaredType)
{
    // The first row's null would make both columns text; the declared types hold even so,
    // and plain columns keep the database's type.
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5), D DATE);"
                                            "INSERT INTO T VALUES (NULL, NULL); INSERT INTO T VALUES (3, 46006.5);"));
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT A, (SELECT MAX(D) FROM T X WHERE X.A = T.A) AS ULTIMA, A * 2 AS DOBRO FROM T ORDER BY A"));
    q.setComputedFieldType(QStringLiteral("ultima"), FieldType::DateTime);
    q.setComputedFieldType(QStringLiteral("DOBRO"), FieldType::Int32);
    q.setComputedFieldType(QStringLiteral("A"), FieldType::Text);  // not computed: ignored
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ULTIMA")).dataType(), FieldType::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOBRO")).dataType(), FieldType::Int32);
    EXPECT_EQ(q.fieldByName(QStringLiteral("A")).dataType(), FieldType::Int32);
    q.last();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ULTIMA")).value(), Value::dateTime(46006.5));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOBRO")).value(), Value(6));
}

TEST(TypeMapping, DatesRoundTripAsDayNumbersAndBindTyped)
{
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (D DATE, N NUMBER(10,2), S VARCHAR2(10));"));
    Query ins(db.get());
    ins.sql().setText(QStringLiteral("INSERT INTO T VALUES (:D, :N, :S)"));
    ins.paramByName(QStringLiteral("D")).setAsDateTime(46006.5);
    ins.paramByName(QStringLiteral("N")).setAsFloat(2.75);
    ins.paramByName(QStringLiteral("S")).setAsString(QStringLiteral("ação"));
    ins.execSQL();
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT D, D - 1 AS ONTEM, N, S, typeof(D) AS TD FROM T"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("D")).value(), Value::dateTime(46006.5));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("ONTEM")).asFloat(), 46005.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TD")).asString(), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("N")).asFloat(), 2.75);
    EXPECT_EQ(q.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("ação"));
}

TEST(ConnectionHooks, BeforeConnectPreparesAndAFailingAfterConnectLeavesItClosed)
{
    SqliteConnection c;
    QStringList calls;
    c.beforeConnect = [&](Connection& conn) {
        calls << QStringLiteral("before");
        conn.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
    };
    c.afterConnect = [&](Connection& conn) {
        calls << QStringLiteral("after");
        conn.exec(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    };
    EXPECT_THROW(c.open(), DatabaseError);
    EXPECT_FALSE(c.connected());
    c.afterConnect = nullptr;
    c.open();
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(calls, (QStringList{QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("before")}));
}
