/*
 * Runs the data layer against small databases that the tests build from a script. The usual path
 * is to set a Query's text, fill its parameters or declare column types, open or execute it, and
 * then compare the fields' types and values with what the table holds. One test drives a
 * connection's hooks directly. The later tests share a fixture with two queries over the same
 * table, one reading rows in part and one reading them whole, so the second serves as the expected
 * result for the first. Settings that shape the fields, such as computed types and whole-row SQL,
 * are made before the open that uses them.
 */
#include "data/Errors.h"
#include "data/Query.h"
#include "data/sqlite/SqliteConnection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace data;
using testing_support::testDatabase;

// Names are returned in order of first appearance and without repeats. :empresa matches :EMPRESA
// without regard to case and adds nothing, so the first spelling stays. A name may be a bare
// number, as :1 is, while the colons of :: and := start no parameter.
TEST(SqlText, ParameterNamesSkipStringsCommentsAndAssignments)
{
    // The line break after :NOT4 matters: it ends the -- comment. Without it the WHERE line would
    // belong to the comment and no parameter would be found there.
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
    // The parameter list follows the text as soon as a line changes; neither an open nor a prepare
    // is needed first.
    EXPECT_EQ(q.paramCount(), 1);
    q.paramByName(QStringLiteral("a")).setAsInteger(3);
    q.sql().set(k + 1, QStringLiteral("WHERE A >= :A"));
    // The value survives a change of text that keeps the parameter.
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).value(), Value(3));
    EXPECT_EQ(q.sql().text(), QStringLiteral("SELECT A FROM T\n/* Clausula WHERE */\nWHERE A >= :A\n/* Clausula ORDER BY */"));
    // The table has no rows, so opening proves only that the edited text, markers included, is
    // valid SQL and that the kept value can be bound.
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

TEST(QueryErrors, UnknownParameterAndFieldAreNamedAndTheDataSetStaysOpen)
{
    auto db = testDatabase(QStringLiteral("CREATE TABLE T (A NUMBER(5)); INSERT INTO T VALUES (1);"));
    Query q(db.get());
    q.name = QStringLiteral("Q_Teste");
    q.sql().setText(QStringLiteral("SELECT A FROM T WHERE A = :A"));
    // FAIL returns from the test body and throws nothing by default, so a missing exception is
    // reported as a failure and cannot end up in the catch below.
    try {
        q.paramByName(QStringLiteral("B"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'B'"))) << e.what();
    }
    // The failed lookup of B must not have disturbed the real parameter, which is filled and used
    // by the open that follows.
    q.paramByName(QStringLiteral("A")).setAsInteger(1);
    q.open();
    try {
        q.fieldByName(QStringLiteral("NAO_EXISTE"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'NAO_EXISTE'"))) << e.what();
    }
    // A failed field lookup is an error of the caller, not of the data set: the query stays active
    // and its current row can still be read.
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
    // An open that fails leaves the query inactive, so the same object can take another text and
    // run it, as the next lines do.
    EXPECT_FALSE(q.active());
    q.sql().setText(QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
    // A parameter found in the text but never given a value is bound as null, which the NOT NULL
    // column refuses. The same query then succeeds once A is set, so the refusal leaves nothing
    // behind.
    EXPECT_THROW(q.execSQL(), DatabaseError);  // A is null
    q.paramByName(QStringLiteral("A")).setAsInteger(7);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
}

// The field type follows the declared precision and scale. Two digits give Int8, four Int16 and
// eight Int32, but ten digits can exceed 2,147,483,647 and so give Decimal, as does NUMBER without
// a precision. A scale of 2 gives Float, while the scale of 0 in NUMBER(4,0) still counts as an
// integer.
TEST(TypeMapping, DeclaredTypesGiveTheSuiteFieldTypes)
{
    // Dates are stored as day numbers whose fraction is the time of day: 46006 is 15/12/2025 and
    // .25 is a quarter of 24 hours, hence the 06:00:00 expected below.
    auto db = testDatabase(QStringLiteral(
        "CREATE TABLE T (N2 NUMBER(2), N4 NUMBER(4,0), N8 NUMBER(8), N10 NUMBER(10), NX NUMBER, "
        "F NUMBER(15,2), S VARCHAR2(40), D DATE, C CLOB);"
        "INSERT INTO T VALUES (1, 1234, 12345678, 1234567890, 5, 12.5, 'abc', 46006.25, 'memo');"));
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT T.*, N2 + 1 AS EXPR, 'x' AS LIT FROM T"));
    q.open();
    // The text is what asString gives, so it also fixes the formats: a decimal comma in 12,5 and
    // day before month in the date. EXPR and LIT have no declared type, so theirs has to come from
    // elsewhere than the table.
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
    // The size comes from the declaration VARCHAR2(40), not from the three characters stored.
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
    // Declared types are matched by column name without regard to case, and are given before the
    // open because that is when the fields are made.
    q.setComputedFieldType(QStringLiteral("ultima"), FieldType::DateTime);
    q.setComputedFieldType(QStringLiteral("DOBRO"), FieldType::Int32);
    q.setComputedFieldType(QStringLiteral("A"), FieldType::Text);  // not computed: ignored
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("ULTIMA")).dataType(), FieldType::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOBRO")).dataType(), FieldType::Int32);
    EXPECT_EQ(q.fieldByName(QStringLiteral("A")).dataType(), FieldType::Int32);
    // The null row sorts first, so the last row is the one with A = 3. Its subquery finds the date
    // 46006.5, and A * 2 gives 6, now held as the declared types.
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
    // typeof shows how the date was really stored. It must be a real number and not text, since D
    // - 1 relies on plain arithmetic: 46006.5 - 1 is 46005.5, noon of the day before.
    q.sql().setText(QStringLiteral("SELECT D, D - 1 AS ONTEM, N, S, typeof(D) AS TD FROM T"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("D")).value(), Value::dateTime(46006.5));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("ONTEM")).asFloat(), 46005.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TD")).asString(), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("N")).asFloat(), 2.75);
    EXPECT_EQ(q.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("ação"));
}

TEST(TypeMapping, StoredValuesOfAnotherTypeReadAsTheirFieldsHoldThem)
{
    // The database keeps what it was given: numbers in a text column, text and fractions in an
    // integer column, a day number as text. Each row is read as its fields' types hold it; what a
    // field cannot hold is shown as it is.
    auto db = testDatabase(QStringLiteral(
        "CREATE TABLE T (K NUMBER(5), N NUMBER(5), S VARCHAR2(10), D DATE, F NUMBER(15,2));"
        "INSERT INTO T VALUES (1, 7, 'texto', 46006.5, 2.5);"
        "INSERT INTO T VALUES (2, NULL, NULL, NULL, NULL);"
        "INSERT INTO T VALUES (3, 'abc', CAST(5 AS INTEGER), 46006, 3);"
        "INSERT INTO T VALUES (4, 4.0, 2.5, '2025-12-15 06:00:00', '1.25');"
        "INSERT INTO T VALUES (5, -300000, '', 46006.25, -0.5);"));
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT K, N, S, D, F FROM T ORDER BY K"));
    q.open();
    ASSERT_EQ(q.recordCount(), 5);
    // A Value made without an argument is null, which the second row expects in every column but
    // its key.
    const Value null;
    // In row 4 the integer column turns 4.0 into 4, the text column turns 2.5 into its text, the
    // date column turns the written date into 46006.25 and the float column turns '1.25' into a
    // number. In row 3 'abc' fits no integer, so it stays text, and the whole number 3 becomes
    // 3.0.
    const std::vector<std::vector<Value>> want = {
        {Value(1), Value(7), Value(QStringLiteral("texto")), Value::dateTime(46006.5), Value(2.5)},
        {Value(2), null, null, null, null},
        {Value(3), Value(QStringLiteral("abc")), Value(QStringLiteral("5")), Value::dateTime(46006), Value(3.0)},
        {Value(4), Value(4), Value(QStringLiteral("2.5")), Value::dateTime(46006.25), Value(1.25)},
        {Value(5), Value(-300000), Value(QString()), Value::dateTime(46006.25), Value(-0.5)},
    };
    for (const auto& row : want) {
        for (int i = 0; i < int(row.size()); ++i) {
            const Value got = q.field(i).value();
            // The type is checked apart from the value, so that a number of the wrong kind is
            // caught even where two kinds compare as equal, such as 3 and 3.0.
            EXPECT_EQ(got.type(), row[i].type()) << "row " << row[0].toInt() << ", " << q.field(i).fieldName().toStdString()
                                                 << ": " << got.debugString().toStdString();
            EXPECT_EQ(got, row[i]) << "row " << row[0].toInt() << ", " << q.field(i).fieldName().toStdString() << ": "
                                   << got.debugString().toStdString();
        }
        q.next();
    }

    // Where the embedded database takes empty text for null, as the suite's database does.
    auto* sqlite = dynamic_cast<SqliteConnection*>(db.get());
    // The setting below belongs to the embedded connection alone. With any other kind of
    // connection the test ends here, its main part already checked.
    if (!sqlite)
        return;
    // The query is closed and opened again so that its rows are read under the new setting. The
    // last row, K = 5, was stored with an empty S, which was read as empty text above and must now
    // be null.
    sqlite->emptyTextIsNull = true;
    q.close();
    q.open();
    q.last();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("S")).isNull());
}

TEST(ConnectionHooks, BeforeConnectPreparesAndAFailingAfterConnectLeavesItClosed)
{
    SqliteConnection c;
    QStringList calls;
    // Runs before the connection uses its parameters, so this is where the database name can still
    // be supplied. Nothing else in the test sets it.
    c.beforeConnect = [&](Connection& conn) {
        calls << QStringLiteral("before");
        conn.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
    };
    c.afterConnect = [&](Connection& conn) {
        calls << QStringLiteral("after");
        // The table does not exist, so this throws inside open. The error must reach the caller of
        // open, and the connection that was already made must be closed again.
        conn.exec(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    };
    EXPECT_THROW(c.open(), DatabaseError);
    EXPECT_FALSE(c.connected());
    c.afterConnect = nullptr;
    c.open();
    EXPECT_TRUE(c.connected());
    // The first open gives "before" and "after". The second gives only "before", because the
    // failing hook was removed, which also shows that beforeConnect runs anew after a failed open.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("before")}));
}

// A list that reads a few columns of every row and the whole of a row when first needed must
// give every caller the same fields and values as reading every row whole, and write, delete
// and locate as it would.
class RowsReadInPart : public ::testing::Test {
protected:
    RowsReadInPart()
    {
        // The list reads only ID and NOME. ID has to be among its columns because the whole-row
        // statement takes :ID from the row it completes.
        list.sql().setText(QStringLiteral("SELECT T.ID, T.NOME FROM T ORDER BY T.ID"));
        list.setWholeRowSql({QStringLiteral("SELECT T.ID, T.NOME, T.A, T.B, (SELECT D.DESCR FROM D WHERE D.ID = T.A) DESCR"),
                             QStringLiteral("  FROM T WHERE T.ID = :ID")});
        whole.sql().setText(QStringLiteral("SELECT T.ID, T.NOME, T.A, T.B, (SELECT D.DESCR FROM D WHERE D.ID = T.A) DESCR "
                                           "FROM T ORDER BY T.ID"));
        // Both queries get the same types, update table and open, so any difference a test finds
        // comes from how the rows are read.
        for (Query* q : {&list, &whole}) {
            q->setComputedFieldType(QStringLiteral("DESCR"), FieldType::Text);
            q->setUpdateTableName(QStringLiteral("T"));
            q->open();
        }
    }
    // Taking this count before and after a step shows whether the step ran a statement, which is
    // how the tests tell a row read from memory from one fetched again.
    std::int64_t statements() const { return db->statementCount(); }
    // Asks the connection directly, so it gives what the table holds and not what a query keeps in
    // memory.
    Value stored(int id, const char* column)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM T WHERE ID = %2").arg(QLatin1String(column)).arg(id));
    }

    // Declared ahead of the two queries on purpose: members are built in this order and destroyed
    // in reverse, so the connection exists when the queries take its pointer and outlives them.
    // Row 2 has a null B, and row 3 a null A and so no description.
    std::unique_ptr<SqliteConnection> db = testing_support::memoryDatabase(QStringLiteral(
        "CREATE TABLE D (ID NUMBER(5) PRIMARY KEY, DESCR VARCHAR2(20));"
        "CREATE TABLE T (ID NUMBER(5) PRIMARY KEY, NOME VARCHAR2(20), A NUMBER(5), B NUMBER(7,2));"
        "INSERT INTO D VALUES (10, 'Dez'); INSERT INTO D VALUES (20, 'Vinte');"
        "INSERT INTO T VALUES (1, 'Um', 10, 1.5); INSERT INTO T VALUES (2, 'Dois', 20, NULL);"
        "INSERT INTO T VALUES (3, 'Três', NULL, 3.25);"));
    Query list{db.get()};
    Query whole{db.get()};
};

TEST_F(RowsReadInPart, FieldsAndValuesAreThoseOfTheWholeRowReadOnlyWhenNeeded)
{
    // Stops the test if the names differ, since the loop below compares the fields of both queries
    // by position.
    ASSERT_EQ(list.fieldNames(), whole.fieldNames());
    for (int i = 0; i < whole.fieldCount(); ++i) {
        SCOPED_TRACE(whole.field(i).fieldName().toStdString());
        EXPECT_EQ(list.field(i).dataType(), whole.field(i).dataType());
        EXPECT_EQ(list.field(i).origin(), whole.field(i).origin());
        EXPECT_EQ(list.field(i).providerFlags(), whole.field(i).providerFlags());
    }
    // Showing the list's own columns reads nothing more; a row's other column reads that row once.
    const auto before = statements();
    for (int row = 0; row < list.recordCount(); ++row)
        EXPECT_EQ(list.valueAt(row, 1), whole.valueAt(row, 1));
    EXPECT_EQ(statements(), before);
    // Row index 1 is ID 2, whose A of 20 leads to 'Vinte'. This first request for a column outside
    // the list runs the whole-row statement.
    EXPECT_EQ(list.valueAt(1, list.fieldByName(QStringLiteral("DESCR")).index()), Value(QStringLiteral("Vinte")));
    // B comes from the row just read, so the count rises by one for both columns. Its null is a
    // real value and must not be taken for a column still unread, which would cause another read.
    EXPECT_EQ(list.valueAt(1, list.fieldByName(QStringLiteral("B")).index()), Value());
    EXPECT_EQ(statements(), before + 1);
    for (int row = 0; row < whole.recordCount(); ++row)
        for (int i = 0; i < whole.fieldCount(); ++i) {
            const Value a = list.valueAt(row, i), b = whole.valueAt(row, i);
            EXPECT_TRUE(a == b && a.type() == b.type()) << row << "/" << i << ": " << a.debugString().toStdString();
        }
    // Locating by a column outside the list's reads the rows it has to.
    ASSERT_TRUE(list.locate(QStringLiteral("DESCR"), {Value(QStringLiteral("Dez"))}));
    EXPECT_EQ(list.fieldByName(QStringLiteral("ID")).value(), Value(1));
    // On a row that was not edited the old value equals the stored one, and it too must be there
    // for a column the list itself does not select.
    EXPECT_EQ(list.fieldByName(QStringLiteral("B")).oldValue(), Value(1.5));
}

TEST_F(RowsReadInPart, EditsAndDeletesOfRowsNeverReadWholeWriteAsTheWholeRowWould)
{
    // Located by its key; the description is not written.
    for (const char* column : {"NOME", "A", "B"})
        list.fieldByName(QLatin1String(column)).setProviderFlags(pfInUpdate);
    // DESCR comes from table D through a subquery. T has no such column, so an update that
    // included it would be refused.
    list.fieldByName(QStringLiteral("DESCR")).setProviderFlags(0);
    // Row 2 is edited straight away: its other columns are read before the edit starts, so
    // only the changed column is written and the others keep their stored values.
    list.setRecNo(1);
    list.edit();
    // Available although the list never selected A, which shows that the edit has the complete row
    // to compare with.
    EXPECT_EQ(list.fieldByName(QStringLiteral("A")).value(), Value(20));
    list.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Dois novo"));
    list.post();
    // Record numbers start at 0, so this is ID 3, which is deleted without any of its other
    // columns being asked for.
    list.setRecNo(2);
    list.remove();
    list.applyUpdates();
    list.commitUpdates();
    EXPECT_EQ(stored(2, "NOME"), Value(QStringLiteral("Dois novo")));
    // Would fail if columns the list had not read were written back as null along with the new
    // name.
    EXPECT_EQ(stored(2, "A"), Value(20));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")), Value(2));
}

TEST_F(RowsReadInPart, OpenedAgainTheFieldsAreNewAndFollowTheSchema)
{
    // What a screen set on a field lasts until the query is opened again.
    Field& nome = list.fieldByName(QStringLiteral("NOME"));
    // Each setter moves a property away from what a new field has, so whatever survives the next
    // open shows up in the checks below.
    nome.setDisplayLabel(QStringLiteral("Nome"));
    nome.setProviderFlags(0);
    nome.onChange = [](Field&) {};
    nome.setDisplayFormat(QStringLiteral("0.00"));
    nome.setEditMask(QStringLiteral("999"));
    nome.setRequired(true);
    nome.setReadOnly(true);
    nome.setVisible(false);
    nome.setOrigin(QStringLiteral("OUTRA"));
    nome.setPrecision(3, 1);
    list.close();
    list.open();
    const Field& again = list.fieldByName(QStringLiteral("NOME"));
    // The other query was never touched, so its field shows what the database alone gives for this
    // column.
    const Field& fresh = whole.fieldByName(QStringLiteral("NOME"));
    // A reference taken before the close stays valid when the columns are the same, but the
    // settings made through it are gone.
    EXPECT_EQ(&again, &nome) << "the same columns: the field is made new in place";
    EXPECT_EQ(again.displayLabel(), QStringLiteral("NOME"));
    EXPECT_EQ(again.providerFlags(), fresh.providerFlags());
    EXPECT_FALSE(again.onChange);
    EXPECT_TRUE(again.displayFormat().isEmpty());
    EXPECT_TRUE(again.editMask().isEmpty());
    EXPECT_EQ(again.required(), fresh.required());
    EXPECT_FALSE(again.readOnly());
    EXPECT_TRUE(again.visible());
    EXPECT_EQ(again.origin(), fresh.origin());
    EXPECT_EQ(again.precision(), fresh.precision());
    EXPECT_EQ(again.scale(), fresh.scale());
    EXPECT_EQ(again.dataType(), fresh.dataType());

    // The table's columns change between two opens: a column added, then a column of another type.
    Query q(db.get());
    q.sql().setText(QStringLiteral("SELECT T.ID FROM T ORDER BY T.ID"));
    // The asterisk is resolved against the table as it is at the open, so the fields can follow
    // the schema while this text stays the same.
    q.setWholeRowSql({QStringLiteral("SELECT T.* FROM T WHERE T.ID = :ID")});
    q.open();
    // The fields are those of the whole row, although the query's own text selects only ID.
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "NOME", "A", "B"}));
    db->exec(QStringLiteral("ALTER TABLE T ADD COLUMN C VARCHAR2(5) DEFAULT 'x'"));
    q.close();
    q.open();
    EXPECT_EQ(q.fieldNames(), (QStringList{"ID", "NOME", "A", "B", "C"}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("C")).value(), Value(QStringLiteral("x")));
    db->exec(QStringLiteral("DROP TABLE T"));
    db->exec(QStringLiteral("CREATE TABLE T (ID NUMBER(5) PRIMARY KEY, NOME NUMBER(5), A NUMBER(5), B NUMBER(7,2), "
                            "C VARCHAR2(5) NOT NULL)"));
    db->exec(QStringLiteral("INSERT INTO T VALUES (1, 7, NULL, NULL, 'y')"));
    q.close();
    q.open();
    // The column names are the same as at the last open and only NOME's type and C's NOT NULL
    // differ. Comparing names alone would leave the old text field in place.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).dataType(), FieldType::Int32);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).value(), Value(7));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("C")).required());
    EXPECT_EQ(q.fieldByName(QStringLiteral("C")).value(), Value(QStringLiteral("y")));
}

// A lookup of field names made at every open resolves them again only when the fields changed:
// after an open on the same columns it still gives the fields the query now has, after the
// columns changed it gives the new ones, and a name the query lacks is named.
TEST_F(RowsReadInPart, FieldsLookedUpOnceFollowTheColumnsTheQueryHas)
{
    FieldLookup lookup({QStringLiteral("B"), QStringLiteral("descr"), QStringLiteral("C")});
    // C is in neither query, and one missing name is enough to refuse the whole lookup.
    EXPECT_THROW(lookup.fields(list), DataSetError);
    lookup = FieldLookup({QStringLiteral("B"), QStringLiteral("descr")});
    // Compares addresses, not values: the lookup must give the very field objects the query has
    // now, in the order the names were asked for and without regard to case.
    const auto check = [&](const Query& q) {
        const std::vector<Field*>& fields = lookup.fields(q);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0], &q.fieldByName(QStringLiteral("B")));
        EXPECT_EQ(fields[1], &q.fieldByName(QStringLiteral("DESCR")));
    };
    check(list);
    // This number stands for the set of field objects. It stays when an open renews them in place
    // and changes when the columns do.
    const std::uint64_t fieldSet = list.fieldSetId();
    list.fieldByName(QStringLiteral("B")).setDisplayFormat(QStringLiteral("0.00"));
    list.close();
    list.open();
    EXPECT_EQ(list.fieldSetId(), fieldSet) << "the same columns: the fields are made new in place";
    EXPECT_TRUE(lookup.fields(list)[0]->displayFormat().isEmpty());
    check(list);
    // The fields of the two queries are different objects with the same names, so a result kept
    // for one must not be given for the other, in either direction.
    check(whole);  // another dataset
    check(list);

    // Other columns: the fields are others, and so are those the lookup gives.
    list.setWholeRowSql({QStringLiteral("SELECT T.ID, T.NOME, 'x' DESCR, T.B FROM T WHERE T.ID = :ID")});
    list.open();
    EXPECT_NE(list.fieldSetId(), fieldSet);
    check(list);
    // The columns are now ID, NOME, DESCR, B. B is still at index 3, but DESCR moved from 4 to 2,
    // so an unchanged position says nothing about whether the fields are the same.
    EXPECT_EQ(lookup.fields(list)[0]->index(), 3);
    list.close();
    list.setWholeRowSql({QStringLiteral("SELECT T.ID, T.NOME FROM T WHERE T.ID = :ID")});
    list.open();
    try {
        // Both names are missing now, and the error names B, the first one asked for.
        lookup.fields(list);
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'B'"))) << e.what();
    }
}

TEST_F(RowsReadInPart, ARowGoneBeforeItIsReadWholeIsReportedAndAWrongSetupNamed)
{
    // Deleted through the connection after the list was opened, so the list still holds the row's
    // ID and NOME and cannot know that it is gone.
    db->exec(QStringLiteral("DELETE FROM T WHERE ID = 3"));
    list.setRecNo(2);
    EXPECT_EQ(list.fieldByName(QStringLiteral("NOME")).value(), Value(QStringLiteral("Três")));  // as the list read it
    try {
        // Asking for A needs the whole row, and the statement for ID 3 finds none. The caller gets
        // an error and not a null, which would look like stored data.
        list.fieldByName(QStringLiteral("A")).value();
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O registro não foi encontrado na tabela T: foi excluído por outro usuário"));
    }
    // An edit needs the whole row too. The read fails before the state changes, so the list stays
    // in Browse and no half-started edit has to be cancelled.
    EXPECT_THROW(list.edit(), DataSetError);
    EXPECT_EQ(list.state(), DataSetState::Browse);

    // A list column or a key the whole row does not have is a mistake named at the open.
    for (const auto& [listSql, rowSql] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("SELECT ID, NOME, 1 X FROM T"), QStringLiteral("SELECT ID, NOME FROM T WHERE ID = :ID")},
             {QStringLiteral("SELECT NOME FROM T"), QStringLiteral("SELECT ID, NOME FROM T WHERE ID = :ID")}}) {
        // The first pair selects X, which the whole row lacks; the second lacks the ID that :ID
        // needs. Both are refused at the open, before a single row is asked for.
        Query q(db.get());
        q.name = QStringLiteral("Q_Lista");
        q.sql().setText(listSql);
        q.setWholeRowSql({rowSql});
        try {
            q.open();
            FAIL() << listSql.toStdString();
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Q_Lista: "))) << e.what();
        }
        // As with a refused statement, an open that finds a wrong setup leaves the query closed.
        EXPECT_FALSE(q.active());
    }
}
