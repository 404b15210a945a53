/*
 * Checks that the SQLite schema made by createSchema behaves like the Oracle one it stands for:
 * column types, length and precision limits, rounding, keys and sequences. Each test starts from a
 * new in-memory database with the schema in place and writes raw SQL with the SQLite table names,
 * such as ZEBLO_VEN$PARAMETROS, while many of the expected messages use the Oracle form
 * ZEBLO_VEN.PARAMETROS. Refusals are read as error texts through errorOf; stored values and
 * declared types are read straight from the sqlite3 handle. The widest test takes its tables from
 * the schema scripts and its columns from the database, so new tables are covered without being
 * listed here.
 */
#include "suitedb/SuiteDatabase.h"

#include "data/Errors.h"
#include "data/Query.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testing_support::memoryDatabase;

// The database is rebuilt for each test, so rows written by one test are never seen by another.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = memoryDatabase();
        suitedb::createSchema(*db);
    }

    // Runs raw SQLite SQL; returns the error text, or an empty text when it succeeded.
    QString errorOf(const QString& sql)
    {
        // Only database errors become text; an exception of another type passes through and fails
        // the test.
        try {
            db->execScript(sql);
        } catch (const data::DatabaseError& e) {
            return e.message();
        }
        return {};
    }

    std::unique_ptr<data::SqliteConnection> db;
};

// The tables that the scripts of the ten suite schemas declare.
QStringList declaredTables()
{
    // The names come from the scripts and not from the database, so a table that is declared but
    // was never created makes the sweep below fail instead of being passed over.
    QStringList tables;
    const QDir folder(QStringLiteral(":/suitedb/schema"));
    // With the multiline option the caret matches at the start of each line, so only statements
    // beginning a line in exactly this spelling count. The captured part is the full name with its
    // dollar sign, such as ZEBLO_VEN$PARAMETROS.
    const QRegularExpression create(QStringLiteral("^CREATE TABLE (ZEBLO\\w*\\$\\w+) \\("),
                                    QRegularExpression::MultilineOption);
    for (const QString& name : folder.entryList({QStringLiteral("zeblo*.sql")})) {
        QFile file(folder.filePath(name));
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a list. A file that fails to open is reported and the loop goes on.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        auto it = create.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            tables << it.next().captured(1);
    }
    return tables;
}

TEST_F(SchemaTest, CreatesTheModuleTablesWithOracleTypes)
{
    // This test inserts no row, so the field types have to come from the declared columns and not
    // from stored values.
    data::Query q(db.get());
    q.sql().add(QStringLiteral("SELECT * FROM ZEBLO_VEN$PARAMETROS"));
    q.open();
    // 514 columns the parameters list reads, and the return-blocking note read apart.
    EXPECT_EQ(q.fieldCount(), 515);

    struct Case {
        const char* column;
        data::FieldType type;
        int size;
    };
    // The expected type follows from precision and scale. UTILIZA_NFE is NUMBER(1) and becomes
    // Int8, PERCENTUAL_LIMITE_TROCA is NUMBER(5,2) and becomes Float, and
    // HORA_NOTIFICACAO_LEMBRETE_TIT, a NUMBER without precision, becomes Decimal.
    const Case cases[] = {
        {"CODIGO_EMPRESA", data::FieldType::Int16, 0},
        {"UTILIZA_NFE", data::FieldType::Int8, 0},
        {"PERCENTUAL_LIMITE_TROCA", data::FieldType::Float, 0},
        {"SEQUENCIAL_TRANSPORTADORA", data::FieldType::Decimal, 0},
        {"HORA_NOTIFICACAO_LEMBRETE_TIT", data::FieldType::Decimal, 0},
        {"HORA_INICIAL", data::FieldType::DateTime, 0},
        {"DADOS_ADICIONAIS_DANFE", data::FieldType::Memo, 0},
        {"SERIE", data::FieldType::Text, 3},
        {"CODIGO_INSTRUCAO_CANCELAMENTO", data::FieldType::Text, 3},
        {"PORTA_NFE", data::FieldType::Text, 6},
    };
    for (const Case& c : cases) {
        const data::Field& f = q.fieldByName(QString::fromLatin1(c.column));
        EXPECT_EQ(f.dataType(), c.type) << c.column;
        // A size of 0 in the table means that the size is not compared, not that it must be 0.
        if (c.size) {
            EXPECT_EQ(f.size(), c.size) << c.column;
        }
    }
    EXPECT_TRUE(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).required());
}

// What a real Oracle database refuses, the stand-in refuses too, naming the column.
TEST_F(SchemaTest, RefusesWhatOracleRefusesWithClearMessages)
{
    db->execScript(QStringLiteral("INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo Ltda')"));
    // The UPDATE cases need this row: an UPDATE that touches no row would trigger no check and
    // seem accepted. It is also the row that the duplicate key case runs into.
    db->execScript(QStringLiteral("INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));

    struct Case {
        const char* sql;
        const char* error;  // empty: accepted
    };
    // The cases run in order on the same row. The accented prefix of 19 characters is accepted
    // although it takes 25 bytes in UTF-8, and the one of 21 characters is refused, which shows
    // that characters are counted. For NUMBER(5,2), 999.994 rounds to 999.99 and fits, while
    // 999.995 rounds to 1000.00 and needs a fourth digit before the point.
    const Case cases[] = {
        // Text lengths, counted in characters.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET SERIE = '9200'",
         "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.SERIE (máximo: 3)"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET SERIE = '920'", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET TIPO_EXPEDICAO = 'LB'",
         "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.TIPO_EXPEDICAO (máximo: 1)"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PREFIXO_DOCUMENTO_FUNDEINFRA = 'FUNDEINFRA / ÇÃÉÍÓÚ'", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PREFIXO_DOCUMENTO_FUNDEINFRA = 'FUNDEINFRA / ÇÃÉÍÓÚÂÊ'",
         "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.PREFIXO_DOCUMENTO_FUNDEINFRA (máximo: 20)"},
        // A large object has no length limit.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET DADOS_ADICIONAIS_DANFE = printf('%.5000c', 'x')", ""},
        // Number precision and scale: the value rounded to the scale must fit the digits.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET UTILIZA_NFE = 10",
         "ORA-01438: valor maior que a precisão permitida para a coluna ZEBLO_VEN.PARAMETROS.UTILIZA_NFE (NUMBER(1))"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET UTILIZA_NFE = -9", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PERCENTUAL_LIMITE_TROCA = 999.994", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PERCENTUAL_LIMITE_TROCA = 999.995",
         "ORA-01438: valor maior que a precisão permitida para a coluna ZEBLO_VEN.PARAMETROS.PERCENTUAL_LIMITE_TROCA (NUMBER(5,2))"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PERCENTUAL_LIMITE_TROCA = -1000",
         "ORA-01438: valor maior que a precisão permitida para a coluna ZEBLO_VEN.PARAMETROS.PERCENTUAL_LIMITE_TROCA (NUMBER(5,2))"},
        // A time of day is a plain NUMBER: any number, but a number.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET HORA_NOTIFICACAO_LEMBRETE_TIT = 0.770833333333", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET HORA_NOTIFICACAO_LEMBRETE_TIT = '18:30'",
         "ORA-01722: número inválido para a coluna ZEBLO_VEN.PARAMETROS.HORA_NOTIFICACAO_LEMBRETE_TIT"},
        // Text holding a number is stored as the number, as Oracle converts it.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = '2'", ""},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET DATA_INICIO_CONTROLE_FAT = '15/12/2026'",
         "ORA-01861: data inválida para a coluna ZEBLO_VEN.PARAMETROS.DATA_INICIO_CONTROLE_FAT"},
        // Keys and required columns.
        {"INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
         "UNIQUE constraint failed: ZEBLO_VEN$PARAMETROS.CODIGO_EMPRESA"},
        {"INSERT INTO ZEBLO_VEN$PARAMETROS (SERIE) VALUES ('1')",
         "NOT NULL constraint failed: ZEBLO_VEN$PARAMETROS.CODIGO_EMPRESA"},
        {"INSERT INTO ZEBLO_VEN$PERMISSAO_ANALISE_CREDITO (ID_PERMISSAO_CREDITO, CODIGO_EMPRESA) VALUES (1, 1)",
         "NOT NULL constraint failed: ZEBLO_VEN$PERMISSAO_ANALISE_CREDITO.USUARIO"},
        {"INSERT INTO ZEBLO_FIS$FILIAL VALUES (1, 2), (1, 2)",
         "UNIQUE constraint failed: ZEBLO_FIS$FILIAL.CODIGO_EMPRESA, ZEBLO_FIS$FILIAL.CODIGO_EMPRESA_FILIAL"},
    };
    for (const Case& c : cases) {
        const QString error = errorOf(QString::fromUtf8(c.sql));
        // A refusal only has to contain the expected text, so words around it do not matter; an
        // accepted statement must give no text at all.
        if (*c.error)
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.sql << "\n  got: " << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << c.sql << "\n  got: " << error.toStdString();
    }
}

// Oracle stores a number rounded to the column's scale instead of refusing extra decimals.
TEST_F(SchemaTest, RoundsNumbersToTheScaleOfTheirColumn)
{
    // The three values cover rounding on INSERT: 1.4 goes down to 1, 1.5 up to 2, and 12.345 to
    // 12.35 at two decimals.
    db->execScript(QStringLiteral("INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, PERCENTUAL_LIMITE_TROCA) VALUES (1.4, 1.5, 12.345)"));
    struct Case {
        const char* write;  // an UPDATE of the row (empty: the values inserted above)
        const char* column;
        const char* stored;  // the value and its storage type, as read back
    };
    // The storage type matters as well as the value: 2.0004 rounds to a whole number and is stored
    // as an integer, while -2.0006 becomes -2.001 and stays real. The combined case joins three
    // columns without a separator, so 5.56, 1.11 and 0 read back as 5.561.110, and the joined
    // value has the type text.
    const Case cases[] = {
        {"", "CODIGO_EMPRESA", "1 integer"},
        {"", "UTILIZA_NFE", "2 integer"},
        {"", "PERCENTUAL_LIMITE_TROCA", "12.35 real"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PESO_MEDIO_GANCHO = 2.0004", "PESO_MEDIO_GANCHO", "2 integer"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET PESO_MEDIO_GANCHO = -2.0006", "PESO_MEDIO_GANCHO", "-2.001 real"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET DIAS_MAXIMO_ENTREGA = 7", "DIAS_MAXIMO_ENTREGA", "7 integer"},
        // Columns far apart in the table, written alone and together.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET LIBERA_PRECO_ALTERACAO_PEDIDO = 0.6", "LIBERA_PRECO_ALTERACAO_PEDIDO", "1 integer"},
        {"UPDATE ZEBLO_VEN$PARAMETROS SET VALOR_MINIMO_BOLETO = 5.555, PERCENTUAL_LIMITE_TROCA = 1.111, "
         "LIBERA_PRECO_ALTERACAO_PEDIDO = 0.4", "VALOR_MINIMO_BOLETO || PERCENTUAL_LIMITE_TROCA || LIBERA_PRECO_ALTERACAO_PEDIDO",
         "5.561.110 text"},
        // A time of day (NUMBER without precision) keeps every decimal.
        {"UPDATE ZEBLO_VEN$PARAMETROS SET HORA_NOTIFICACAO_LEMBRETE_TIT = 0.770833333333", "HORA_NOTIFICACAO_LEMBRETE_TIT",
         "0.770833333333 real"},
    };
    for (const Case& c : cases) {
        // Writes build up on the one inserted row. An empty entry writes nothing and reads what
        // the INSERT stored.
        if (*c.write)
            db->execScript(QString::fromUtf8(c.write));
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 || ' ' || typeof(%1) FROM ZEBLO_VEN$PARAMETROS").arg(QString::fromLatin1(c.column)).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // The text belongs to the statement and is gone once it is finalized, so it is compared
        // first.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), c.stored) << c.column;
        sqlite3_finalize(stmt);
    }
}

// Every column of every suite table gets the length or precision check of its declared
// type: a row is filled with valid values, then each column in turn is set one step past
// its limit.
TEST_F(SchemaTest, EveryDeclaredColumnEnforcesItsLengthAndPrecision)
{
    const QStringList tables = declaredTables();
    // Guards against an empty sweep: if the scripts were not found or the pattern stopped
    // matching, the loop below would check nothing and still pass.
    ASSERT_GT(tables.size(), 80);
    // Splits a declared type into name, precision or length, and scale: NUMBER(5,2) gives NUMBER,
    // 5 and 2. Parts that are absent convert to 0, so a precision of 0 stands for a NUMBER without
    // limits. A type outside these four is reported as a failure.
    const QRegularExpression typeRe(QStringLiteral("^(NUMBER|VARCHAR2|DATE|CLOB)(?:\\((\\d+)(?:,(\\d+))?\\))?$"));
    int checked = 0;
    for (const QString& table : tables) {
        struct Column {
            QString name, base;
            int precision, scale;
        };
        std::vector<Column> columns;
        sqlite3_stmt* info = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db->handle(), QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8().constData(), -1,
                                     &info, nullptr), SQLITE_OK);
        while (sqlite3_step(info) == SQLITE_ROW) {
            // In the rows of table_info, column 1 holds the column's name and column 2 its type as
            // declared.
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
            const auto m = typeRe.match(type);
            EXPECT_TRUE(m.hasMatch()) << table.toStdString() << "." << name.toStdString() << " " << type.toStdString();
            columns.push_back({name, m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()});
        }
        sqlite3_finalize(info);

        // Every column gets a value, so no required column stops the INSERT. A single 1 fits even
        // NUMBER(1) and VARCHAR2(1).
        QStringList names, values;
        for (const Column& c : columns) {
            names << c.name;
            values << (c.base == u"VARCHAR2" || c.base == u"CLOB" ? QStringLiteral("'1'") : QStringLiteral("1"));
        }
        // Keeps each table's trial row apart, so it is gone before the next table is filled.
        db->execScript(QStringLiteral("SAVEPOINT sweep"));
        ASSERT_EQ(errorOf(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), values.join(u','))), QString())
            << table.toStdString();
        // Works on a copy, since replace() changes the string in place and the name with the
        // dollar sign is still needed for the SQL.
        const QString oracleName = QString(table).replace(u'$', u'.');
        for (const Column& c : columns) {
            QString tooBig, expected;
            if (c.base == u"VARCHAR2") {
                tooBig = QStringLiteral("'%1'").arg(QString(c.precision + 1, u'x'));
                expected = QStringLiteral("ORA-12899: valor muito grande para a coluna %1.%2").arg(oracleName, c.name);
            } else if (c.base == u"NUMBER" && c.precision > 0) {
                // The smallest power of ten with one digit too many before the point: NUMBER(5,2)
                // gets 1e3, that is 1000, and NUMBER(1) gets 1e1, that is 10.
                tooBig = QStringLiteral("1e%1").arg(c.precision - c.scale);
                expected = QStringLiteral("ORA-01438: valor maior que a precisão permitida para a coluna %1.%2").arg(oracleName, c.name);
            } else if (c.base == u"NUMBER" || c.base == u"DATE") {
                // Without a precision no number is too big, so text that is not a number or date
                // is tried instead. The two types answer with different ORA- numbers, so only the
                // ending they share, with the column's name, is expected.
                tooBig = QStringLiteral("'x'");
                expected = QStringLiteral("para a coluna %1.%2").arg(oracleName, c.name);
            } else {
                // A CLOB has no limit to pass, so it is neither tried nor counted.
                continue;
            }
            // A refused UPDATE leaves the row as it was, so the next column starts again from
            // valid values.
            const QString error = errorOf(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, c.name, tooBig));
            EXPECT_TRUE(error.contains(expected)) << table.toStdString() << "." << c.name.toStdString() << ": " << error.toStdString();
            ++checked;
        }
        // ROLLBACK TO undoes the row but keeps the savepoint open; without the RELEASE the
        // savepoints would pile up from table to table.
        db->execScript(QStringLiteral("ROLLBACK TO sweep; RELEASE sweep"));
    }
    // The second guard against an empty sweep, this time on the columns actually tried.
    EXPECT_GT(checked, 800);
}

TEST_F(SchemaTest, RefusesADatabaseThatIsNotEmpty)
{
    // SetUp has already created the schema, so this call meets a full database.
    try {
        suitedb::createSchema(*db);
        FAIL() << "second createSchema accepted";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("já contém objetos"))) << e.message().toStdString();
    }
}

TEST_F(SchemaTest, SequencesStartUnused)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT count(*), sum(VALUE) FROM SEQUENCES WHERE NAME LIKE 'ZEBLO_VEN$%'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The count has to be checked along with the sum: with no matching rows the sum would be null,
    // which reads as 0 and would look like unused sequences.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 18);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 0);
    sqlite3_finalize(stmt);
}

} // namespace
