// The record editor frame: entry operations, storing, the close question, consult mode,
// deleting and the title clicks.
#include "FrameworkTestSupport.h"

#include "data/Field.h"
#include "framework/TCF_DetailGridXE.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"

#include <QGridLayout>

using namespace widgets;

// A small editor as the module's screens build them: edits bound to the caller's data
// source, a lookup button, a grid and a grid view.
class TestEditor : public TCF_DetailGridXE {
public:
    // The data source stays the caller's, while the controls are children of the client area and
    // go with the window. The two grids get no source here; tests that need them bind them.
    // ActiveControl makes DBEdit1 the field that has the focus when the window opens, which
    // several tests rely on.
    explicit TestEditor(data::DataSource* source)
    {
        setCaption(QStringLiteral("Parâmetros"));
        auto* layout = new QGridLayout(clientArea());
        DBEdit1 = new DBEdit(clientArea(), QStringLiteral("DBEdit1"));
        DBEdit1->setDataSource(source);
        DBEdit1->setDataField(QStringLiteral("NOME"));
        DBEdit2 = new DBEdit(clientArea(), QStringLiteral("DBEdit2"));
        DBEdit2->setDataSource(source);
        DBEdit2->setDataField(QStringLiteral("VALOR"));
        DBMemo1 = new DBMemo(clientArea(), QStringLiteral("DBMemo1"));
        DBMemo1->setDataSource(source);
        DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
        SpeedButton1 = new SpeedButton(clientArea(), QStringLiteral("SpeedButton1"), QStringLiteral("..."));
        DBGrid1 = new DBGrid(clientArea(), QStringLiteral("DBGrid1"));
        cxGrid1 = new DBTableView(clientArea(), QStringLiteral("cxGrid1"));
        layout->addWidget(DBEdit1, 0, 0);
        layout->addWidget(SpeedButton1, 0, 1);
        layout->addWidget(DBEdit2, 1, 0);
        layout->addWidget(DBMemo1, 2, 0);
        layout->addWidget(DBGrid1, 3, 0);
        layout->addWidget(cxGrid1, 4, 0);
        ActiveControl = DBEdit1;
    }

    // The base handler runs first, then the button is enabled without any condition. In consult
    // mode that would undo the frame's switching off, which is why the consult tests look at
    // SpeedButton1. The recorded sender shows what caused the latest preparation of the window.
    void FormShow(QObject* sender) override
    {
        TCF_DetailGridXE::FormShow(sender);
        ++shows;
        lastShowSender = sender;
        SpeedButton1->setEnabled(true);  // the screen's own enable rules run on show
    }

    DBEdit* DBEdit1;
    DBEdit* DBEdit2;
    DBMemo* DBMemo1;
    SpeedButton* SpeedButton1;
    DBGrid* DBGrid1;
    DBTableView* cxGrid1;
    int shows = 0;
    QObject* lastShowSender = nullptr;
};

class DetailGridTest : public FrameworkTest {
protected:
    // The editor is built last, when the table is open and stands on record 1. That record holds
    // NOME 'Alfa' and VALOR 10, the values the tests compare with.
    DetailGridTest() : table(db.get()), source(&table)
    {
        openList(table);
        table.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(1)});
        editor = std::make_unique<TestEditor>(&source);
    }

    // Replaces the text of a one-line edit by selecting it before typing. Any other widget gets
    // the keys at its cursor, with its old text kept. Setting the focus first also makes the
    // control that had it run its exit handling.
    void typeInto(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The order of these three members counts: source points to table and editor is bound to
    // source, so they are built in this order and destroyed in reverse.
    data::Query table;
    data::DataSource source;
    std::unique_ptr<TestEditor> editor;
};

TEST_F(DetailGridTest, FrameCommandsCarryTheirCaptionsHintsAndShortcuts)
{
    EXPECT_EQ(editor->B_Novo->caption(), QStringLiteral("&Novo"));
    EXPECT_EQ(editor->B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
    EXPECT_EQ(editor->B_Grava->caption(), QStringLiteral("&Grava"));
    EXPECT_EQ(editor->B_Grava->toolTip(), QStringLiteral("Gravar e fechar a tela"));
    EXPECT_EQ(editor->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(editor->Novo1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(editor->Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(editor->Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_FALSE(editor->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(DetailGridTest, GravaStoresTheAlteredRecordAndClosesTheWindow)
{
    // Queued before AlteraRegistro, which puts the table into edit state and shows the window. The
    // step runs inside that call, and the checks after it see the state once the window has
    // closed.
    runner.plan([&](QDialog&) {
        EXPECT_TRUE(editor->DBEdit1->hasFocus());  // FirstTabField
        EXPECT_EQ(table.state(), data::DataSetState::Edit);
        typeInto(editor->DBEdit1, QStringLiteral("Alfa Novo"));
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(&table);
    EXPECT_FALSE(runner.lastLeftOpen());
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    EXPECT_FALSE(table.updatesPending());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Alfa Novo"));
}

// One answer to the close question and its outcome: whether the window is still visible right
// after close(), and the NOME expected in the database once the window is finally gone.
struct CloseAnswer {
    int answer;
    bool staysOpen;
    const char* storedName;
};

class CloseQuestion : public DetailGridTest, public ::testing::WithParamInterface<CloseAnswer> {};

TEST_P(CloseQuestion, AfterTypingIntoAnAlteredRecord)
{
    const CloseAnswer& c = GetParam();
    messages.expect(MsgType::Confirmation, QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.answer);
    runner.plan([&](QDialog&) {
        typeInto(editor->DBEdit1, QStringLiteral("Digitado"));
        editor->close();  // the title-bar button
        // The question is asked and answered inside close(), so the visibility can be checked on
        // the next line.
        EXPECT_EQ(editor->isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(editor->DBEdit1->text(), QStringLiteral("Digitado"));
            EXPECT_EQ(table.state(), data::DataSetState::Edit);
        }
    });
    editor->AlteraRegistro(&table);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons(mbYesNoCancel));
    // With mrCancel the window outlives the step and is ended by the runner afterwards. The typed
    // text is then dropped, so the stored name is still 'Alfa', as with mrNo.
    EXPECT_EQ(stored(1, "NOME"), QString::fromUtf8(c.storedName));
    EXPECT_EQ(table.state(), data::DataSetState::Browse);  // cancelled when the window went
    EXPECT_EQ(table.fieldByName(QStringLiteral("NOME")).asString(), QString::fromUtf8(c.storedName));
    EXPECT_FALSE(table.updatesPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(CloseAnswer{mrYes, false, "Digitado"}, CloseAnswer{mrNo, false, "Alfa"},
                                           CloseAnswer{mrCancel, true, "Alfa"}));

TEST_F(DetailGridTest, ClosingAnUntouchedRecordAsksNothing)
{
    runner.plan([&](QDialog&) { editor->close(); });
    editor->AlteraRegistro(&table);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(runner.lastLeftOpen());
}

TEST_F(DetailGridTest, ClosingANewRecordAsksOnlyWhenItsHandlerFilledAColumn)
{
    // No column of the new record is filled here, so no question is expected, and the count of 3
    // shows that the empty row was dropped.
    runner.plan([&](QDialog&) { editor->close(); });
    editor->NovoRegistro(&table);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(table.recordCount(), 3);

    // A value set by the handler counts as altered data, even a zero and with nothing typed, so
    // this second closing does ask.
    table.afterInsert = [](data::DataSet& ds) { ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(0); };
    messages.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
    runner.plan([&](QDialog&) { editor->close(); });
    editor->NovoRegistro(&table);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
}

TEST_F(DetailGridTest, NovoStoresTheRecordAndStartsANewOne)
{
    // Each insert takes the next code: the record typed below gets 10, and the one that B_Novo
    // starts gets 11.
    int nextCode = 10;
    table.afterInsert = [&](data::DataSet& ds) { ds.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(nextCode++); };
    // This question belongs to the second record. Nothing is typed into it, but its code was
    // filled by the handler, so closing asks, and mrNo drops it.
    messages.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
    runner.plan([&](QDialog&) {
        typeInto(editor->DBEdit1, QStringLiteral("Primeira"));
        editor->B_Novo->click();
        EXPECT_EQ(table.state(), data::DataSetState::Insert);
        EXPECT_EQ(table.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 11);
        EXPECT_EQ(editor->DBEdit1->text(), QString());
        EXPECT_EQ(editor->lastShowSender, editor->B_Novo);  // the window prepares itself again
        editor->close();
    });
    editor->NovoRegistro(&table);
    // Record 10 was stored by B_Novo before the new insert began, so it survives the mrNo: 3 rows
    // at the start plus 1 makes 4.
    EXPECT_EQ(stored(10, "NOME"), QStringLiteral("Primeira"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")).toInt(), 4);
    EXPECT_EQ(table.recordCount(), 4);  // the second new record was dropped
}

TEST_F(DetailGridTest, FailingStoreRollsBackKeepsTheValuesAndStartsNoNewRecord)
{
    const QString refusal = QStringLiteral("CHECK constraint failed: VALOR >= 0");
    runner.plan([&](QDialog&) {
        typeInto(editor->DBEdit1, QStringLiteral("Negativo"));
        // The table's check wants VALOR >= 0, so -5 passes the field, which takes it as a number,
        // and is refused by the database during the save.
        typeInto(editor->DBEdit2, QStringLiteral("-5"));
        messages.expect(MsgType::Error, QStringLiteral("O banco de dados recusou a operação."));
        editor->B_Novo->click();
        ASSERT_EQ(messages.shown().size(), 1u);
        // The database's own text is the detail under the words.
        EXPECT_TRUE(messages.shown()[0].detail.contains(QStringLiteral("CHECK constraint failed"))) << messages.shown()[0].detail.toStdString();
        EXPECT_TRUE(editor->isVisible());
        // The record is back in edit state with both typed values, so the user can correct it
        // without typing everything again. A count of 3 shows that B_Novo stopped before its
        // insert.
        EXPECT_EQ(table.state(), data::DataSetState::Edit);
        EXPECT_EQ(table.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Negativo"));
        EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("VALOR")).asFloat(), -5);
        EXPECT_EQ(table.recordCount(), 3);
        EXPECT_FALSE(db->inTransaction());

        typeInto(editor->DBEdit2, QStringLiteral("5"));  // corrected: the next attempt stores
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(&table);
    EXPECT_FALSE(runner.lastLeftOpen());
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Negativo"));
    EXPECT_EQ(stored(1, "VALOR"), QStringLiteral("5"));
}

// No message is shown while the save's transaction is open: a warning waits for the end of the
// transaction; a question ends the attempt, is asked with nothing open, and the save runs again
// with its answer (the warning before it shown once). "Sim" stores; "Não" refuses with the
// refusal shown after the rollback, nothing of either attempt stored.
TEST_F(DetailGridTest, NoMessageIsShownWhileTheSaveHoldsItsTransaction)
{
    // Stands in for the message service and writes down each text, with a suffix when the
    // connection has a transaction open at that moment. A message with just an OK button gets
    // mrOk, and any other gets the answer of the current pass.
    struct Registro : widgets::MessageService {
        data::Connection* db = nullptr;
        int resposta = mrYes;
        QStringList mostradas;  // "text" and, when shown inside a transaction, " (em transação)"
        int show(const widgets::Message& m) override
        {
            mostradas << m.text + (db->inTransaction() ? QStringLiteral(" (em transação)") : QString());
            return m.buttons == mbOK ? mrOk : resposta;
        }
    };
    for (const int resposta : {int(mrYes), int(mrNo)}) {
        SCOPED_TRACE(resposta);
        Registro registro;
        registro.db = db.get();
        registro.resposta = resposta;
        // registro lives for one pass of the loop, so the former service is put back below before
        // it goes out of scope; otherwise the service pointer would dangle.
        widgets::MessageService* anterior = widgets::setMessageService(&registro);
        int tentativas = 0;
        // Runs once for each attempt at the save. The first attempt ends at the question; the
        // second runs from the top with the answer known and goes past it.
        table.beforePost = [&](data::DataSet&) {
            ++tentativas;
            // A write of the save before its messages: undone with each attempt that ends.
            db->exec(QStringLiteral("INSERT INTO EMPRESAS VALUES (9, 'Nova')"));
            MessageDlg(QStringLiteral("Aviso"), MsgType::Warning, mbOK);
            // On "Não" the second attempt reaches the refusal and then aborts. Its text is
            // expected without the suffix too, so it is shown after the rollback.
            if (MessageDlg(QStringLiteral("Continuar?"), MsgType::Confirmation, mbYesNo) != mrYes) {
                MessageDlg(QStringLiteral("Recusada"), MsgType::Error, mbOK);
                data::Abort();
            }
        };
        // Grava is called here without AlteraRegistro, so the test sets the table to store and
        // starts the edit by itself.
        editor->MainTable = &table;
        table.edit();
        table.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Novo nome"));
        if (resposta == mrYes)
            editor->Grava();
        else
            EXPECT_THROW(editor->Grava(), data::EAbort);
        widgets::setMessageService(anterior);
        table.beforePost = nullptr;

        QStringList esperadas{QStringLiteral("Aviso"), QStringLiteral("Continuar?")};
        if (resposta != mrYes)
            esperadas << QStringLiteral("Recusada");
        // Comparing the whole list checks three things at once: the order, that "Aviso" appears
        // once in spite of two attempts, and that no text carries the transaction suffix.
        EXPECT_EQ(registro.mostradas, esperadas);
        EXPECT_EQ(tentativas, 2);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(stored(1, "NOME"), resposta == mrYes ? QStringLiteral("Novo nome") : QStringLiteral("Alfa"));
        // Both attempts insert company 9. One row after "Sim" means that the first insert was
        // rolled back, and none after "Não" means that both were.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 9")).toInt(), resposta == mrYes ? 1 : 0);
        // A refused save leaves the record in edit state, so it has to be cancelled before the
        // table can be reset for the next pass.
        EXPECT_EQ(table.editing(), resposta != mrYes);
        if (table.editing())
            table.cancel();
        // Puts the database back as it was and reopens the table, so that the pass with mrNo
        // starts from 'Alfa' and without company 9, whatever the first pass stored.
        db->exec(QStringLiteral("DELETE FROM EMPRESAS WHERE CODIGO = 9"));
        db->exec(QStringLiteral("UPDATE PARAMETROS SET NOME = 'Alfa' WHERE CODIGO_EMPRESA = 1"));
        table.close();
        openList(table);
        table.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(1)});
    }
}

TEST_F(DetailGridTest, GravaJoinsAndCommitsAnOpenTransaction)
{
    // The transaction and its UPDATE exist before the save. Grava has to work inside it and commit
    // both changes together.
    db->startTransaction();
    db->exec(QStringLiteral("UPDATE EMPRESAS SET RAZAO_SOCIAL = 'Mudou' WHERE CODIGO = 2"));
    editor->MainTable = &table;
    table.edit();
    table.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Junto"));
    editor->Grava();
    EXPECT_FALSE(db->inTransaction());
    // Would undo the two changes if Grava had left them uncommitted. Both are read back after it.
    db->rollback();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM EMPRESAS WHERE CODIGO = 2")).toText(), QStringLiteral("Mudou"));
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Junto"));
}

TEST_F(DetailGridTest, ExitCheckThatAbortsStopsTheSaveWithTheFocusBackInTheField)
{
    int checks = 0;
    // The handler reads the field and not the edit's text, so the typed text must already be
    // written to the field when the exit check runs.
    editor->DBEdit1->OnExit = [&](QObject* sender) {
        ++checks;
        EXPECT_EQ(sender, editor->DBEdit1);
        if (editor->DBEdit1->field()->asString() == u"Inexistente")
            data::Abort();
    };
    runner.plan([&](QDialog&) {
        typeInto(editor->DBEdit1, QStringLiteral("Inexistente"));
        editor->B_Grava->click();
        // The save runs the exit check itself, although clicking by code does not move the focus.
        // The handler is set aside meanwhile, so a later focus change does not count it again.
        EXPECT_EQ(checks, 1);  // once, not again as the focus leaves
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->DBEdit1->hasFocus());
        EXPECT_TRUE(editor->DBEdit1->OnExit != nullptr);  // given back
        EXPECT_EQ(table.state(), data::DataSetState::Edit);

        typeInto(editor->DBEdit1, QStringLiteral("Existe"));
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(&table);
    // One check for the refused save and one for the accepted save; closing the window adds none.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Existe"));
}

TEST_F(DetailGridTest, TextAFieldRefusesStopsTheCloseQuestion)
{
    runner.plan([&](QDialog&) {
        // VALOR is numeric, so "dez" cannot be written to the field. Closing has to write pending
        // text before it can ask, and it stops at this error: no confirmation is expected here.
        typeInto(editor->DBEdit2, QStringLiteral("dez"));
        messages.expect(MsgType::Error, QStringLiteral("'dez' não é um valor numérico válido para o campo 'VALOR'"));
        editor->close();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->DBEdit2->hasFocus());
        editor->B_Sair->click();  // nothing typed any more: closes without a question
    });
    editor->AlteraRegistro(&table);
    EXPECT_FALSE(runner.lastLeftOpen());
    EXPECT_EQ(stored(1, "VALOR"), QStringLiteral("10"));
}

TEST_F(DetailGridTest, EnterTypesANewLineInAMultiLineBoxAndMovesOnElsewhere)
{
    runner.plan([&](QDialog&) {
        editor->DBMemo1->setFocus();
        QTest::keyClicks(editor->DBMemo1, QStringLiteral("a"));
        QTest::keyClick(editor->DBMemo1, Qt::Key_Return);
        QTest::keyClicks(editor->DBMemo1, QStringLiteral("b"));
        EXPECT_EQ(editor->DBMemo1->toPlainText(), QStringLiteral("a\nb"));
        editor->DBEdit1->setFocus();
        QTest::keyClick(editor->DBEdit1, Qt::Key_Return);
        EXPECT_TRUE(editor->DBEdit2->hasFocus());
        // The text typed into the memo altered the record, so this closing asks. The answer mrNo
        // leaves the database as it was.
        messages.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        editor->close();
    });
    editor->AlteraRegistro(&table);
}

TEST_F(DetailGridTest, ConsultModeSwitchesCommandsOffAndNovoRegistroRestoresThem)
{
    // Set before the window opens, because AlteraRegistro queries the permission before it shows
    // anything.
    setNoUpdate(true);
    editor->DBGrid1->setDataSource(&source);
    editor->cxGrid1->setDataSource(&source);
    // A window the editor owns (a sub-dialog) keeps its own commands.
    auto* subDialog = new QDialog(editor.get());
    // It has the same name as the frame's own store button on purpose: switching off by name
    // through all descendants would catch it too.
    auto* subButton = new widgets::SpeedButton(subDialog, QStringLiteral("B_Grava"));
    runner.plan([&](QDialog&) {
        EXPECT_TRUE(subButton->isEnabled());
        EXPECT_TRUE(editor->NO_Update);
        EXPECT_FALSE(editor->B_Novo->isEnabled());
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        EXPECT_FALSE(editor->SpeedButton1->isEnabled());  // the show handler no longer re-enables it
        EXPECT_TRUE(editor->B_Sair->isEnabled());
        EXPECT_FALSE(editor->Novo1->isEnabled());
        EXPECT_FALSE(editor->Grava1->isEnabled());
        EXPECT_TRUE(editor->Sair1->isEnabled());
        EXPECT_TRUE(editor->DBGrid1->isReadOnly());
        EXPECT_FALSE(editor->cxGrid1->isReadOnly());  // not the plain data grid
        EXPECT_FALSE(editor->OnShow);                  // parked
        typeInto(editor->DBEdit1, QStringLiteral("Consulta"));  // typing is possible, storing is not
        editor->close();
    });
    editor->AlteraRegistro(&table);
    EXPECT_TRUE(messages.shown().empty());  // closing asks nothing
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Alfa"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Alfa"));
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    // The states from before consult mode are kept in the editor after the window closes, for the
    // next use to restore.
    EXPECT_GT(editor->savedObjectsCount(), 1);

    // The same window used for a new record gets its commands and show handler back.
    setNoUpdate(false);
    runner.plan([&](QDialog&) {
        EXPECT_TRUE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->B_Grava->isEnabled());
        EXPECT_TRUE(editor->Novo1->isEnabled());
        EXPECT_FALSE(editor->DBGrid1->isReadOnly());
        EXPECT_TRUE(editor->OnShow);
        editor->close();
    });
    editor->NovoRegistro(&table);
    // Restoring empties the saved list, so old states cannot be applied a second time.
    EXPECT_EQ(editor->savedObjectsCount(), 0);
}

TEST_F(DetailGridTest, PermissionQueryFailingStopsBeforeTheWindowIsShown)
{
    // Without this table the permission query fails. The checks below fix how far AlteraRegistro
    // gets: MainTable is set, but no window has run and the record is not in edit state.
    db->exec(QStringLiteral("DROP TABLE PERMISSOES"));
    EXPECT_THROW(editor->AlteraRegistro(&table), data::DatabaseError);
    EXPECT_EQ(editor->MainTable, &table);
    EXPECT_EQ(runner.runs(), 0);
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
}

TEST_F(DetailGridTest, ExcluiRegistroAnsweredNoChangesNothingAndCallsNoDatabase)
{
    messages.expect(MsgType::Confirmation, QStringLiteral("Deseja excluir registro?"), mrNo);
    const auto before = db->statementCount();
    // The call passes mrYes but asks, so the user's mrNo wins over the given answer. The equal
    // statement count shows that the database was not called.
    editor->ExcluiRegistro(&table, true, mrYes);
    EXPECT_EQ(db->statementCount(), before);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons(mbYesNo));

    editor->ExcluiRegistro(&table, false, mrNo);  // not asking: the given answer counts
    EXPECT_EQ(db->statementCount(), before);
}

TEST_F(DetailGridTest, ExcluiRegistroDeletesAndStores)
{
    // No question is expected, since the second argument is false and mrYes stands as the answer.
    // The deletion is stored and committed within the call.
    editor->ExcluiRegistro(&table, false, mrYes);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_FALSE(table.updatesPending());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt(), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DetailGridTest, RefusedDeletionBringsTheRecordBack)
{
    // Record 3 is one that the database refuses to delete. The row has already left the data set
    // when the error comes, so it must be restored and its pending deletion forgotten, or a later
    // save would try it again.
    table.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(3)});
    EXPECT_THROW(editor->ExcluiRegistro(&table, false, mrYes), data::DatabaseError);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_TRUE(table.locate(QStringLiteral("CODIGO_EMPRESA"), {data::Value(3)}));
    EXPECT_FALSE(table.updatesPending());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")).toInt(), 3);
}

TEST_F(DetailGridTest, CliqueTituloAppendsMarkersThenReplacesOnlyTheOrder)
{
    data::Query list(db.get());
    list.sql().setLines({QStringLiteral("SELECT CODIGO_EMPRESA, NOME, VALOR"), QStringLiteral("FROM PARAMETROS")});
    list.open();
    data::DataSource listSource(&list);
    editor->DBGrid1->setDataSource(&listSource);
    DBGridColumn* nome = editor->DBGrid1->addColumn(QStringLiteral("NOME"));
    DBGridColumn* valor = editor->DBGrid1->addColumn(QStringLiteral("VALOR"));

    // The query has no markers yet, so the first click appends both of them, puts the ORDER BY
    // after the second and reopens the query.
    editor->CliqueTitulo(nome);
    EXPECT_EQ(list.sql().lines(), (QStringList{QStringLiteral("SELECT CODIGO_EMPRESA, NOME, VALOR"),
                                               QStringLiteral("FROM PARAMETROS"), QStringLiteral("/* Clausula WHERE */"),
                                               QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"NOME\"")}));
    EXPECT_TRUE(list.active());
    EXPECT_EQ(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Alfa"));

    // Index 2 is the WHERE marker and index 3 the ORDER BY marker, so the condition lands between
    // the two. The next click must replace just what follows the second marker.
    list.sql().insert(3, QStringLiteral("WHERE VALOR > 10"));  // a condition put after the marker
    editor->CliqueTitulo(valor);
    EXPECT_EQ(list.sql().lines().mid(2), (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE VALOR > 10"),
                                                      QStringLiteral("/* Clausula ORDER BY */"),
                                                      QStringLiteral("ORDER BY \"VALOR\"")}));
    // Alfa has VALOR 10 and fails the condition VALOR > 10, which leaves two of three rows.
    // Ordered by VALOR, Beta comes first.
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Beta"));
    EXPECT_EQ(editor->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Beta"));  // grid follows the reopen
}

TEST_F(DetailGridTest, CliqueTituloQuotesTheFieldName)
{
    data::Query list(db.get());
    // In SQL a doubled quote inside a quoted name stands for one, so the field is called A"B. The
    // ORDER BY has to double it again, or the name would end after the A.
    list.sql().setText(QStringLiteral("SELECT NOME AS \"A\"\"B\" FROM PARAMETROS"));
    list.open();
    data::DataSource listSource(&list);
    editor->DBGrid1->setDataSource(&listSource);
    DBGridColumn* column = editor->DBGrid1->addColumn(QStringLiteral("A\"B"));
    editor->CliqueTitulo(column);
    EXPECT_EQ(list.sql().lines().last(), QStringLiteral("ORDER BY \"A\"\"B\""));
    EXPECT_EQ(list.fieldByName(QStringLiteral("A\"B")).asString(), QStringLiteral("Alfa"));
}

TEST_F(DetailGridTest, TextPendingInAGridCellIsWrittenBeforeTheSaveOrStopsIt)
{
    editor->DBGrid1->addColumn(QStringLiteral("NOME"));
    editor->DBGrid1->addColumn(QStringLiteral("VALOR"));
    editor->DBGrid1->setDataSource(&source);
    // Opens the cell editor of the first row and types over its content, leaving the text pending.
    // The assertions leave just this lambda, so the step that calls it goes on after a failure.
    const auto typeInCell = [&](int column, const QString& text) {
        DBGrid* grid = editor->DBGrid1;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, column));
        grid->edit(grid->model()->index(0, column));
        auto* cell = qobject_cast<Edit*>(grid->cellEditor());
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->hasFocus());
        cell->selectAll();
        QTest::keyClicks(cell, text);
    };
    runner.plan([&](QDialog&) {
        typeInCell(1, QStringLiteral("x"));
        messages.expect(MsgType::Error, QStringLiteral("'x' não é um valor numérico válido para o campo 'VALOR'"));
        // The text is still in the cell editor at the click. The save tries to write it to the
        // field first, is refused, and so leaves 10 in the database.
        editor->B_Grava->click();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(stored(1, "VALOR"), QStringLiteral("10"));
        // The refused text stays in its cell editor, which has the focus back; Escape drops it.
        auto* cell = qobject_cast<Edit*>(editor->DBGrid1->cellEditor());
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->hasFocus());
        EXPECT_EQ(cell->text(), QStringLiteral("x"));
        QTest::keyClick(cell, Qt::Key_Escape);
        // Lets the events posted by the closing cell editor run before the next cell is opened.
        QApplication::processEvents();

        // Enter in a cell editor writes the cell and selects the next column.
        typeInCell(0, QStringLiteral("Pela grade"));
        // The cell editor was opened inside typeInCell, so it is reached here as the widget that
        // has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(editor->DBGrid1->selectedIndex(), 1);
        EXPECT_EQ(table.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Pela grade"));

        // Nothing ends this edit before the click, so 7 can be stored only if B_Grava itself
        // writes the pending cell.
        typeInCell(1, QStringLiteral("7"));
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(&table);
    EXPECT_FALSE(runner.lastLeftOpen());
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Pela grade"));
    EXPECT_EQ(stored(1, "VALOR"), QStringLiteral("7"));
}

TEST_F(DetailGridTest, ConsultModeTwiceOnTheSameWindowStillRestoresTheRealStates)
{
    setNoUpdate(true);
    // The second showing finds the commands already switched off. If it saved those states over
    // the first ones, the later restore would bring back disabled buttons.
    for (int showing = 0; showing < 2; ++showing) {
        runner.plan([&](QDialog&) {
            EXPECT_FALSE(editor->B_Novo->isEnabled());
            EXPECT_FALSE(editor->SpeedButton1->isEnabled());
            editor->close();
        });
        editor->AlteraRegistro(&table);
    }
    setNoUpdate(false);
    runner.plan([&](QDialog&) {
        EXPECT_TRUE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->Grava1->isEnabled());
        EXPECT_TRUE(editor->SpeedButton1->isEnabled());
        editor->close();
    });
    editor->NovoRegistro(&table);
}

TEST_F(DetailGridTest, StoringADataSetWithoutConnectionIsRefusedClearly)
{
    // A null connection leaves nothing to open a transaction on. The data set's name is set
    // because the expected message begins with it.
    data::Query memory(nullptr);
    memory.name = QStringLiteral("Memoria");
    editor->MainTable = &memory;
    try {
        editor->Grava();
        // Reached when Grava returns normally. FAIL ends the test there, and an exception of
        // another type is not caught here and fails it as well.
        FAIL() << "no error";
    } catch (const data::DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Memoria: o conjunto de dados não tem conexão com o banco"));
    }
}
