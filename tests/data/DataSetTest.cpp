/*
 * Exercises the data set through a query on a table of two rows: states and events, navigation,
 * the log of cached changes and field conversions. With cached updates, post() changes only the
 * rows in memory, applyUpdates() writes the logged changes to the database, and commitUpdates()
 * then empties the log. The tests therefore compare two views: what the query holds, and what
 * stored() reads from the table. One last test uses a data set with fields added by hand and no
 * connection.
 */
#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace data;
using testing_support::testDatabase;

namespace {

// The CHECK against 'recusado' provides a value that the field accepts and only the database
// refuses. Row 2 has nulls in VALOR and OBS.
const char* kSchema =
    "CREATE TABLE EMPRESA (CODIGO NUMBER(4) PRIMARY KEY, RAZAO VARCHAR2(30));"
    "CREATE TABLE PARAM (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, NOME VARCHAR2(20) NOT NULL CHECK (length(NOME) <= 20) CHECK (NOME <> 'recusado'),"
    "  FLAG NUMBER(1), VALOR NUMBER(15,2), OBS CLOB);"
    "INSERT INTO EMPRESA VALUES (1, 'Matriz'), (2, 'Filial'), (3, 'Outra');"
    "INSERT INTO PARAM VALUES (1, 'um', 0, 1.5, 'obs um'), (2, 'dois', 1, NULL, NULL);";

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testDatabase(QString::fromLatin1(kSchema));
        q = std::make_unique<Query>(db.get());
        q->name = QStringLiteral("MainTable");
        // RAZAO_EMPRESA comes from a subquery and is no column of PARAM, the table that the
        // generated statements write.
        q->sql().setText(QStringLiteral(
            "SELECT P.*, (SELECT RAZAO FROM EMPRESA E WHERE E.CODIGO = P.CODIGO_EMPRESA) AS RAZAO_EMPRESA\n"
            "FROM PARAM P ORDER BY P.CODIGO_EMPRESA"));
        q->setUpdateTableName(QStringLiteral("PARAM"));
        // Must be assigned before open(), which raises it once the fields exist.
        q->afterOpen = [](DataSet& ds) {
            // Only the key locates the row.
            for (int i = 0; i < ds.fieldCount(); ++i) {
                Field& f = ds.field(i);
                // Fields other than the key lose only pfInWhere and keep their remaining flags, so
                // they can still be written.
                f.setProviderFlags(f.fieldName() == u"CODIGO_EMPRESA" ? pfAll : f.providerFlags() & ~pfInWhere);
            }
        };
        q->open();
    }

    // Reads the table with a statement of its own, so changes not yet applied do not show. The
    // sort is on the joined text, not on the number: "10:dez" comes before "1:um", because '0'
    // sorts before ':'. A null FLAG shows as "-".
    QStringList stored(const QString& sql = QStringLiteral("SELECT CODIGO_EMPRESA || ':' || NOME || ':' || "
                                                           "IFNULL(FLAG, '-') FROM PARAM ORDER BY 1"))
    {
        QStringList out;
        auto st = db->prepare(sql);
        st->execute();
        while (st->next())
            out << st->value(0).toText();
        return out;
    }

    // Declared before the query, so it is destroyed after it and the query never outlives its
    // connection.
    std::unique_ptr<Connection> db;
    std::unique_ptr<Query> q;
};

} // namespace

TEST_F(DataSetTest, LifecycleMovesThroughStatesAndRaisesItsEvents)
{
    QStringList events;
    // The text pointer is copied into the handler, since the parameter is gone by the time an
    // event is raised; events is shared by reference.
    const auto log = [&](const char* what) { return [&events, what](DataSet&) { events << QString::fromLatin1(what); }; };
    q->beforeInsert = log("beforeInsert");
    q->onNewRecord = log("newRecord");
    q->afterInsert = [&](DataSet& ds) {
        events << QStringLiteral("afterInsert");
        ds.fieldByName(QStringLiteral("FLAG")).setAsInteger(1);  // defaults filled by the handler
    };
    q->beforePost = log("beforePost");
    q->afterPost = log("afterPost");
    q->beforeDelete = log("beforeDelete");
    q->afterDelete = log("afterDelete");
    q->afterScroll = log("afterScroll");
    q->onStateChange = [&](DataSet& ds) { events << QStringLiteral("state:") + QString::fromLatin1(stateName(ds.state())); };

    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("RAZAO_EMPRESA")).asString(), QStringLiteral("Matriz"));

    q->append();
    EXPECT_EQ(q->state(), DataSetState::Insert);
    EXPECT_EQ(q->fieldByName(QStringLiteral("FLAG")).asInteger(), 1);
    // A new record has no earlier values, so its old value is null.
    EXPECT_TRUE(q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).oldValue().isNull());
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(3);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("três"));
    q->post();
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->recordCount(), 3);
    // recNo counts from zero, so the third record is 2.
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->changeCount(), 1);

    // These two moves give the pair of afterScroll entries after the first afterPost; the earlier
    // single one belongs to append().
    q->first();
    q->next();
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("DOIS"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).oldValue(), Value("dois"));
    q->post();
    q->remove();
    EXPECT_EQ(q->recordCount(), 2);

    // The order is part of the contract: the state is already Insert when newRecord is raised, and
    // already Browse at afterPost. Deleting raises no state change.
    EXPECT_EQ(events.join(u','),
              QStringLiteral("beforeInsert,state:Insert,newRecord,afterInsert,afterScroll,beforePost,state:Browse,"
                             "afterPost,afterScroll,afterScroll,state:Edit,beforePost,state:Browse,afterPost,"
                             "beforeDelete,afterDelete,afterScroll"));

    q->applyUpdates();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    // Row 3 carries the FLAG that the afterInsert handler set, and row 2, edited and then removed,
    // is gone.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:um:0"), QStringLiteral("3:três:1")}));
}

TEST_F(DataSetTest, NavigationAndLocate)
{
    q->first();
    EXPECT_TRUE(q->bof());
    q->next();
    // With two rows the first next() reaches the last one; this one has nowhere to go, so it sets
    // eof and recNo stays 1.
    q->next();
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->recNo(), 1);
    // The last argument makes the search ignore case: "UM" finds "um" here and fails without it
    // below.
    EXPECT_TRUE(q->locate(QStringLiteral("NOME"), {Value("UM")}, true));
    EXPECT_EQ(q->recNo(), 0);
    EXPECT_FALSE(q->locate(QStringLiteral("NOME"), {Value("UM")}));
    // Field names are joined by ';' and paired with the values in order. The text "2" matches the
    // numeric key.
    EXPECT_TRUE(q->locate(QStringLiteral("CODIGO_EMPRESA;FLAG"), {Value("2"), Value(1)}));
    EXPECT_EQ(q->recNo(), 1);
    // A value that cannot be a number is simply not found; it raises no error.
    EXPECT_FALSE(q->locate(QStringLiteral("CODIGO_EMPRESA"), {Value("não é número")}));
}

TEST_F(DataSetTest, UpdateNeitherSetsNorLocatesColumnsWhoseFlagsWereCleared)
{
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("novo"));
    q->fieldByName(QStringLiteral("FLAG")).setAsInteger(1);
    // Cleared after the value was written: the flags count when the statement is built, not when
    // the field is set.
    q->fieldByName(QStringLiteral("FLAG")).setProviderFlags(0);
    q->post();
    // The change log holds the modified row; rebuild what apply sends for it.
    std::vector<Value> values, original;
    for (int i = 0; i < q->fieldCount(); ++i) {
        values.push_back(q->field(i).value());
        original.push_back(q->field(i).oldValue());
    }
    // updateSql compares a row's values with its originals, so both are copied from the fields
    // into a row marked as modified.
    const RowRef row = Row::make(values);
    row->setOriginal(original);
    row->setStatus(RowStatus::Modified);
    // FLAG differs from its original, 1 against 0, yet appears in neither part; NOME is the only
    // other changed column.
    EXPECT_EQ(q->updateSql(*row), QStringLiteral("UPDATE PARAM SET NOME = :P1 WHERE CODIGO_EMPRESA = :P2"));
    q->applyUpdates();
    EXPECT_EQ(stored().first(), QStringLiteral("1:novo:0"));  // FLAG was not written
}

TEST_F(DataSetTest, ApplyStopsAtTheFirstRefusalKeepingTheLogAndTheStoredRows)
{
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("alterado"));
    q->post();
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(9);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("recusado"));  // only the database refuses it
    q->post();
    q->last();
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(10);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("dez"));
    q->post();
    // Read after three posts, but the table still has its first contents, because posts stay in
    // the log until applied.
    const QStringList before = stored();

    try {
        q->applyUpdates();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CHECK constraint failed"))) << e.what();
    }
    EXPECT_EQ(stored(), before);  // the first change, already sent, was undone
    // The edit and both inserts stay logged, including the edit that had already been sent, so a
    // second apply sends all three again.
    EXPECT_EQ(q->changeCount(), 3);
    EXPECT_EQ(q->recordCount(), 4);

    // Mend the refused row and apply again: everything is written once.
    ASSERT_TRUE(q->locate(QStringLiteral("CODIGO_EMPRESA"), {Value(9)}));
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("nove"));
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    // The rows are in text order, which puts key 10 ahead of key 1.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("10:dez:-"), QStringLiteral("1:alterado:0"),
                                     QStringLiteral("2:dois:1"), QStringLiteral("9:nove:-")}));
}

TEST_F(DataSetTest, ApplyInsideATransactionIsUndoneByItsRollback)
{
    q->remove();
    // With the caller's transaction open, applyUpdates must not commit on its own, or the rollback
    // below could not restore the row.
    db->startTransaction();
    q->applyUpdates();
    EXPECT_EQ(stored().size(), 1);
    db->rollback();
    EXPECT_EQ(stored().size(), 2);
    // commitUpdates was not called, so the deletion is still logged and could be applied again.
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(DataSetTest, CancelUpdatesBringsEveryRowBack)
{
    // One change of each kind is posted, an edit, a deletion and an insertion, so that
    // cancelUpdates has to reverse all three.
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x"));
    q->post();
    q->next();
    q->remove();  // deletes row 2
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(5);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cinco"));
    q->post();
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    // Fatal on failure, because the reads below rely on both rows being there.
    ASSERT_EQ(q->recordCount(), 2);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("um"));
    q->next();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("dois"));
}

TEST_F(DataSetTest, CancelDropsTheEditAndAnInsertedRecord)
{
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x"));
    // cancel() drops a record that is still being edited, where cancelUpdates() takes back posted
    // ones. Neither the edit nor the insert reaches the log.
    q->cancel();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("um"));
    q->insert();
    q->cancel();
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(DataSetTest, RequiredFieldsAreCheckedAfterBeforePostUnlessSwitchedOff)
{
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(4);
    EXPECT_TRUE(q->fieldByName(QStringLiteral("NOME")).required());
    EXPECT_THROW(q->post(), DataSetError);
    // A refused post leaves the record open, so it can be completed and posted again.
    EXPECT_EQ(q->state(), DataSetState::Insert);
    // NOME is filled while post() is running; that the same record now passes shows that the check
    // comes after this handler.
    q->beforePost = [](DataSet& ds) { ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("preenchido")); };
    q->post();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("preenchido"));

    q->beforePost = nullptr;
    q->checkRequired = false;
    q->append();
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(6);
    q->post();  // the database refuses it on apply instead
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
}

TEST_F(DataSetTest, WithoutCachedUpdatesPostAndDeleteReachTheDatabaseAtOnce)
{
    // From here each post or delete is written by itself, without applyUpdates, and nothing is
    // logged.
    q->setCachedUpdates(false);
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("direto"));
    q->post();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(stored().first(), QStringLiteral("1:direto:0"));

    q->edit();
    // Too long for the column: refused by the field as it is written, the record untouched.
    EXPECT_THROW(q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("longo demais para a coluna NOME")),
                 FieldValueError);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("direto"));
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("recusado"));
    EXPECT_THROW(q->post(), DatabaseError);
    EXPECT_EQ(q->state(), DataSetState::Edit);  // the user's value is kept for another attempt
    q->cancel();

    q->remove();
    // Row 1 is deleted from the table at once, leaving only row 2.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2:dois:1")});
}

TEST_F(DataSetTest, UpdateOfARowChangedByAnotherUserIsRefused)
{
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("meu"));
    q->post();
    // Removes the row without the query knowing, as another user would. The UPDATE then matches no
    // row, which must be reported and not pass for a success; the change stays in the log.
    db->exec(QStringLiteral("DELETE FROM PARAM WHERE CODIGO_EMPRESA = 1"));
    EXPECT_THROW(q->applyUpdates(), DatabaseError);
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(DataSetTest, WithoutLocatingFieldsNothingIsWritten)
{
    // Takes pfInWhere from the one field that still had it. An UPDATE without a condition would
    // rename both rows, so the data set must refuse with its own error, not the database's.
    q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setProviderFlags(pfInUpdate);
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("todos"));
    q->post();
    EXPECT_THROW(q->applyUpdates(), DataSetError);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:um:0"), QStringLiteral("2:dois:1")}));
}

TEST_F(DataSetTest, LargeObjectModifiedStateAndOldValues)
{
    q->edit();
    Field& obs = q->fieldByName(QStringLiteral("OBS"));
    EXPECT_FALSE(obs.blobModified());
    obs.setAsString(QStringLiteral("obs um"));  // same text: still a write to the large object
    EXPECT_TRUE(obs.blobModified());
    q->post();
    // The mark outlives the post, since the text is not yet written; it goes once the change has
    // been applied and committed.
    EXPECT_TRUE(obs.blobModified());
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_FALSE(obs.blobModified());
}

TEST_F(DataSetTest, TypedTextIsConvertedOrRefusedKeepingTheStoredValue)
{
    q->edit();
    Field& valor = q->fieldByName(QStringLiteral("VALOR"));
    // The comma is the decimal separator here, so the text is read as 1234.5.
    valor.setAsString(QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1234.5);
    EXPECT_THROW(valor.setAsString(QStringLiteral("12abc")), DataSetError);
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1234.5);
    // FLAG takes whole numbers only, so a fraction is refused and not rounded.
    EXPECT_THROW(q->fieldByName(QStringLiteral("FLAG")).setAsString(QStringLiteral("1,5")), DataSetError);
    EXPECT_THROW(q->fieldByName(QStringLiteral("FLAG")).setAsInteger(1000), DataSetError);  // NUMBER(1) holds -128..127 here
    // Empty text stores null in a numeric field, not zero.
    valor.setAsString(QString());
    EXPECT_TRUE(valor.isNull());
    // The pattern is written with ',' for thousands and '.' for decimals, while the displayed text
    // uses them the other way round.
    valor.setDisplayFormat(QStringLiteral("#,##0.00"));
    valor.setAsFloat(1234567.5);
    EXPECT_EQ(valor.displayText(), QStringLiteral("1.234.567,50"));
    q->cancel();
    EXPECT_THROW(valor.setAsFloat(1), DataSetError);  // not in edit state
}

TEST_F(DataSetTest, DataSourceTellsBoundControlsAboutChanges)
{
    DataSource source(q.get());
    QSignalSpy state(&source, &DataSource::stateChanged);
    QSignalSpy field(&source, &DataSource::fieldChanged);
    QSignalSpy record(&source, &DataSource::recordChanged);
    int flushes = 0;
    // Raised while post() is under way, early enough for the text set here to become part of the
    // posted record.
    QObject::connect(&source, &DataSource::updateRecord, [&] {
        ++flushes;
        // A bound control hands over its pending text before the post.
        q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("digitado"));
    });
    q->edit();
    q->post();
    EXPECT_EQ(flushes, 1);
    // One change into Edit and one back to Browse; the single field change is the handler's write
    // to NOME.
    EXPECT_EQ(state.count(), 2);
    EXPECT_EQ(field.count(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("digitado"));
    q->next();
    EXPECT_GE(record.count(), 2);

    q->disableControls();
    q->first();
    // Counted after first(), so only the move that follows is measured: with controls disabled it
    // must not be announced.
    const int before = int(record.count());
    q->next();
    EXPECT_EQ(record.count(), before);
    q->enableControls();
}

TEST(MemoryTable, FieldsAddedByHandKeepRowsInMemory)
{
    DataSet t;
    t.addField(QStringLiteral("CODIGO"), FieldType::Int32);
    t.addField(QStringLiteral("NOME"), FieldType::Text, 20);
    t.open();
    t.append();
    // Field names are found whatever their case, and the text "7" is stored as a number, equal to
    // Value(7) below.
    t.fieldByName(QStringLiteral("codigo")).setAsString(QStringLiteral("7"));
    t.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("sete"));
    t.post();
    t.applyUpdates();  // no connection: nothing to write
    t.commitUpdates();
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO")).value(), Value(7));
    // The table is open, so its list of fields can no longer grow.
    EXPECT_THROW(t.addField(QStringLiteral("X"), FieldType::Text), DataSetError);
}
