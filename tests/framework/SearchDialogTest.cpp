// The shared search dialog on the suite's schema: picking, cancelling, word searches in the
// three case modes, the single-hit shortcut, sorting by a title, the state kept between calls
// and the refusals of the database.
#include "framework/TF_PesquisaGlobalXE.h"

#include "data/Errors.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;
using Codes = std::vector<std::int64_t>;

// The quoted aliases are the names that the search conditions, the ORDER BY and the column list
// use. Callers address the columns by position, so Código is 1.
const QString kEntidades = QStringLiteral(
    "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Descrição\", FANTASIA \"Fantasia\" FROM ZEBLO_VEN.ENTIDADE");

// Column and operator numbers as callers pass them (1-based).
enum Column { Codigo = 1, Descricao = 2, Fantasia = 3 };
// The numbers follow the order of operatorItems(), shifted by one: Contendo is 3 and its list
// index is 2.
enum Operator { Iniciado = 1, Finalizado = 2, Contendo = 3, Igual = 4, Menor = 5, MenorIgual = 6, Maior = 7,
                MaiorIgual = 8, Diferente = 9 };

// One dialog serves every open() of a test, so whatever it keeps between calls shows, while the
// next test starts with a new dialog and a new schema.
class SearchDialogTest : public ::testing::Test {
protected:
    SearchDialogTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Parameters and dialect are set before the connection opens; the schema can be created
        // only afterwards.
        db.params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
        db.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        suitedb::services::installSuiteDialect(db, false);
        db.open();
        suitedb::createSchema(db);
        // Stored out of the order of their names, so that a sort shows.
        db.exec(QStringLiteral(
            "INSERT INTO ZEBLO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE) "
            "SELECT 1, 101, 'JOAO DA SILVA', 'Joao Carnes', 'F' FROM DUAL UNION ALL "
            "SELECT 2, 102, 'Joao Pereira', NULL, 'F' FROM DUAL UNION ALL "
            "SELECT 3, 103, 'AÇÃO SOCIAL', 'Ação', 'J' FROM DUAL UNION ALL "
            "SELECT 4, 104, 'D''AVILA ALIMENTOS', 'Avila', 'J' FROM DUAL UNION ALL "
            "SELECT 5, 105, 'MARIA 100% CARNES', NULL, 'J' FROM DUAL UNION ALL "
            "SELECT 6, 106, 'Frigorífico Ação', 'Frigo', 'J' FROM DUAL"));
        // Created last, when the schema and the six entities are there to be queried.
        dialog = std::make_unique<TF_PesquisaGlobalXE>(&db);
    }

    // Opens the dialog over the entities with a script run while it shows.
    data::Value open(ScriptedModalRunner::Script script, int defaultField = Descricao, int defaultOperator = Contendo,
                     pgStyle style = pgWordSearch, const QString& orderField = {}, int resultField = Codigo,
                     const QString& sql = kEntidades)
    {
        // Open does not return until the window closes, so the script that works the window must
        // be handed over first. It has to close the window itself unless a search does so.
        runner.plan(std::move(script));
        return dialog->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
    }

    // The codes of the rows the grid shows, in order.
    Codes shownCodes() const
    {
        // Reads column 0 of the data set for each grid row, so the query must have the code first.
        // A closed data set, as after a refused search, gives an empty list.
        Codes codes;
        data::DataSet* rows = dialog->cdsMain();
        if (!rows->active())
            return codes;
        for (int r = 0; r < dialog->DBGrid1->model()->rowCount(); ++r)
            codes.push_back(rows->valueAt(r, 0).toInt());
        return codes;
    }

    // Puts the search text in (replacing what is there) and presses a key in it. The text is
    // inserted rather than typed key by key: key clicks carry no accented letters.
    void search(const QString& text, Qt::Key key = Qt::Key_Return)
    {
        dialog->Word_Search->setFocus();
        // With everything selected, insert() replaces the old text, which the dialog keeps between
        // calls. An empty argument would just delete it.
        dialog->Word_Search->selectAll();
        dialog->Word_Search->insert(text);
        QTest::keyClick(dialog->Word_Search, key);
    }

    void clickTitle(int column)
    {
        QHeaderView* header = dialog->DBGrid1->horizontalHeader();
        // The column counts from 0 here, unlike the numbers passed to Open. The middle of the
        // section is hit, because a press near its edge would start a resize.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // The connection is declared first and the dialog last, so the dialog is destroyed while the
    // database and the scripted doubles still exist.
    data::SqliteConnection db;
    ScriptedMessages messages;
    ScriptedModalRunner runner;
    std::unique_ptr<TF_PesquisaGlobalXE> dialog;
};

TEST_F(SearchDialogTest, QueryTextWrapsTheCallersSelectBetweenTheMarkers)
{
    QStringList seen;
    // The lines are copied while the window shows. The order field is passed with blanks around it
    // and comes out trimmed and quoted as the last line.
    open([&](QDialog&) { seen = dialog->query()->sql().lines(); }, Descricao, Contendo, pgWordSearch,
         QStringLiteral("  Descrição "));
    // The caller's SELECT becomes an inner query, so conditions and sorting can name its aliases.
    // The two marker lines stay in the text even when no condition is set.
    EXPECT_EQ(seen, (QStringList{"SELECT * FROM (", kEntidades, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                 "ORDER BY \"Descrição\""}));
    EXPECT_FALSE(dialog->cdsMain()->active()) << "the rows are released when Open returns";
}

TEST_F(SearchDialogTest, ConfirmingReturnsTheResultColumnOfTheCurrentRowWithItsType)
{
    struct Case {
        const char* how;
        std::function<void(TF_PesquisaGlobalXE&)> confirm;
    };
    const std::vector<Case> cases{
        {"B_OK", [](TF_PesquisaGlobalXE& d) { QTest::mouseClick(d.B_OK, Qt::LeftButton); }},
        {"Enter in the grid",
         [](TF_PesquisaGlobalXE& d) {
             d.DBGrid1->setFocus();
             QTest::keyClick(d.DBGrid1, Qt::Key_Return);
         }},
        {"double click in the grid",
         [](TF_PesquisaGlobalXE& d) {
             // The cell's rectangle is in viewport coordinates, so the double click goes to the
             // viewport and not to the grid widget.
             const QRect cell = d.DBGrid1->visualRect(d.DBGrid1->model()->index(2, 1));
             QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"Enter in the column list",
         [](TF_PesquisaGlobalXE& d) {
             d.ComboBox1->setFocus();
             QTest::keyClick(d.ComboBox1, Qt::Key_Return);
         }},
    };
    // Row index 2 is the third stored entity, code 103, so a way of confirming that fell back to
    // the first row would return 101 and fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const data::Value code = open([&](QDialog&) {
            dialog->DBGrid1->setCurrentIndex(dialog->DBGrid1->model()->index(2, 1));
            c.confirm(*dialog);
        });
        EXPECT_FALSE(runner.lastLeftOpen());
        EXPECT_TRUE(code.isNumber());
        EXPECT_EQ(code, data::Value(103));
    }

    // No row is chosen, so the first one counts. The result column is now the name, and the value
    // comes back as text instead of a number.
    const data::Value name = open([&](QDialog&) { dialog->B_OK->click(); }, Descricao, Contendo, pgSingle, {},
                                  Descricao);
    EXPECT_EQ(name.type(), data::ValueType::Text);
    EXPECT_EQ(name, data::Value("JOAO DA SILVA"));
}

TEST_F(SearchDialogTest, CancellingReturnsNullEvenWithARowHighlighted)
{
    const std::vector<std::pair<const char*, std::function<void(TF_PesquisaGlobalXE&)>>> cases{
        {"B_Cancela", [](TF_PesquisaGlobalXE& d) { QTest::mouseClick(d.B_Cancela, Qt::LeftButton); }},
        {"Esc in the grid",
         [](TF_PesquisaGlobalXE& d) {
             d.DBGrid1->setFocus();
             QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
         }},
        {"Esc in the search text", [](TF_PesquisaGlobalXE& d) { QTest::keyClick(d.Word_Search, Qt::Key_Escape); }},
        {"the window's close button", [](TF_PesquisaGlobalXE& d) { d.close(); }},
    };
    for (const auto& [how, cancel] : cases) {
        SCOPED_TRACE(how);
        const data::Value v = open([&](QDialog&) {
            dialog->DBGrid1->setCurrentIndex(dialog->DBGrid1->model()->index(3, 0));
            // recNo counts from 0 like the grid's rows. A failed assertion leaves just the script,
            // so the window would stay open and the check on lastLeftOpen would fail too.
            ASSERT_EQ(dialog->cdsMain()->recNo(), 3);
            cancel(*dialog);
        });
        EXPECT_FALSE(runner.lastLeftOpen());
        // The highlighted row holds code 104, so a null result shows that cancelling ignores the
        // current record.
        EXPECT_TRUE(v.isNull()) << v.debugString().toStdString();
    }
}

TEST_F(SearchDialogTest, UpAndDownInTheSearchTextMoveTheGridsRowAndEnterStillSearches)
{
    std::vector<int> rows;
    int gridRow = -1;
    bool textKeptFocus = false;
    const data::Value v = open([&](QDialog&) {
        // Finds 101 and 102. Two hits keep the window open, which a single hit would not.
        search(QStringLiteral("joao"));  // two rows: the first is current
        rows.push_back(dialog->cdsMain()->recNo());
        dialog->Word_Search->setFocus();
        QTest::keyClick(dialog->Word_Search, Qt::Key_Down);
        rows.push_back(dialog->cdsMain()->recNo());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Down);  // already on the last row
        rows.push_back(dialog->cdsMain()->recNo());
        gridRow = dialog->DBGrid1->currentIndex().row();
        QTest::keyClick(dialog->Word_Search, Qt::Key_Up);
        rows.push_back(dialog->cdsMain()->recNo());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Down);
        textKeptFocus = dialog->Word_Search->hasFocus();
        dialog->B_OK->click();
    });
    // The positions are read after the search, after Down, after a second Down that stops at the
    // last row, and after Up. One more Down then makes row 1 current, hence the result 102.
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(gridRow, 1);
    EXPECT_TRUE(textKeptFocus);
    EXPECT_EQ(v, data::Value(102));
}

TEST_F(SearchDialogTest, ASearchWithOneHitClosesAtOnceWithThatRow)
{
    // The default mode raises both sides, so "pereira" matches "Joao Pereira" and no other name.
    const data::Value v = open([&](QDialog&) { search(QStringLiteral("pereira")); });
    EXPECT_FALSE(runner.lastLeftOpen()) << "closed without pressing OK";
    EXPECT_EQ(v, data::Value(102));

    // B_Localiza does the same.
    const data::Value byButton = open([&](QDialog&) {
        // setText alone starts no search; it gives the button the text without which it stays
        // disabled.
        dialog->Word_Search->setText(QStringLiteral("avila"));
        QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
    });
    EXPECT_FALSE(runner.lastLeftOpen());
    EXPECT_EQ(byButton, data::Value(104));
}

TEST_F(SearchDialogTest, CaseModesConvertTheColumnFullyAndTheTextOnlyFromAToZ)
{
    // mode is the object name of a radio button, while column and op are the 1-based numbers that
    // go to Open.
    struct Case {
        const char* mode;
        int column;
        int op;
        const char* text;
        Codes found;
    };
    // In upper-case mode "ção" becomes "çãO", which the raised "AÇÃO SOCIAL" does not contain;
    // typed as "AÇÃO" it finds 103 and also 106, whose "Ação" is raised by the database.
    // Lower-case mode mirrors this: "AÇÃO" turns into "aÇÃo" and finds nothing. In "_OAO" the
    // underscore stands for one character, here the J.
    const std::vector<Case> cases{
        {"RadioMaiuscula", Descricao, Contendo, "joao", {101, 102}},
        {"RadioMaiuscula", Descricao, Contendo, "ção", {}},        // the text's accents stay small
        {"RadioMaiuscula", Descricao, Contendo, "AÇÃO", {103, 106}},  // the column's are raised
        {"RadioMinuscula", Descricao, Contendo, "JOAO", {101, 102}},
        {"RadioMinuscula", Descricao, Contendo, "AÇÃO", {}},
        {"RadioMinuscula", Descricao, Finalizado, "ação", {106}},
        {"RadioIdentico", Descricao, Iniciado, "Joao", {102}},
        {"RadioIdentico", Descricao, Contendo, "joao", {}},
        {"RadioMaiuscula", Descricao, Contendo, "  silva  ", {101}},  // blanks around are trimmed
        {"RadioMaiuscula", Descricao, Contendo, "100%", {105}},       // a typed % keeps its meaning
        {"RadioMaiuscula", Descricao, Iniciado, "_OAO", {101, 102}},
        {"RadioIdentico", Codigo, Igual, "103", {103}},
        {"RadioIdentico", Codigo, MaiorIgual, "105", {105, 106}},
        {"RadioIdentico", Codigo, Menor, "102", {101}},
        {"RadioIdentico", Codigo, MenorIgual, "102", {101, 102}},
        {"RadioIdentico", Codigo, Maior, "104", {105, 106}},
        {"RadioIdentico", Codigo, Diferente, "101", {102, 103, 104, 105, 106}},
        {"RadioMaiuscula", Fantasia, Igual, "avila", {104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + TF_PesquisaGlobalXE::operatorItems()[c.op - 1].toStdString() +
                     " '" + c.text + "'");
        Codes found;
        open(
            [&](QDialog&) {
                dialog->findChild<QRadioButton*>(QString::fromLatin1(c.mode))->click();
                search(QString::fromUtf8(c.text));
                // Taken inside the script because Open releases the rows when it returns. After a
                // single hit the window is already closed, but its row can still be read here.
                found = shownCodes();
                // Cases with one hit have closed the window by themselves; the others need the
                // cancel to end the modal run.
                if (dialog->isVisible())
                    dialog->B_Cancela->click();
            },
            c.column, c.op);
        EXPECT_EQ(found, c.found);
    }
}

// The search text travels as the value of :VALOR_PESQUISA, so its quotes and comment signs have no
// meaning for the SQL parser.
TEST_F(SearchDialogTest, TypedTextIsSearchedForLiterallyAndNeverEntersTheSql)
{
    // A quote inside the text is just a character of a name.
    const data::Value v = open([&](QDialog&) { search(QStringLiteral("d'avila")); });
    EXPECT_EQ(v, data::Value(104));

    // Text made to end the string and widen the condition finds nothing and breaks nothing.
    const QStringList attacks{
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("') OR 1=1 --"),
        QStringLiteral("\" ) OR (1=1"),
        QStringLiteral("x'; DELETE FROM ZEBLO_VEN.ENTIDADE; --"),
    };
    for (const QString& attack : attacks) {
        SCOPED_TRACE(attack.toStdString());
        // Starts with a code that no row has, so an empty list at the end proves that the script
        // ran and read the grid.
        Codes found{-1};
        QString sql;
        open([&](QDialog&) {
            search(attack);
            found = shownCodes();
            sql = dialog->query()->sql().text();
            dialog->B_Cancela->click();
        });
        EXPECT_TRUE(found.empty());
        EXPECT_FALSE(sql.contains(attack)) << sql.toStdString();
        // The column is wrapped in Upper by the default case mode, and the condition holds the
        // parameter's name in place of the text.
        EXPECT_TRUE(sql.contains(QStringLiteral("WHERE Upper(\"Descrição\") LIKE :VALOR_PESQUISA"))) << sql.toStdString();
    }
    // All six entities are still there, so the DELETE inside the last text was not executed.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.ENTIDADE")), data::Value(6));
}

TEST_F(SearchDialogTest, TitleClickOrderSurvivesASearchAndANewOpenStartsUnsorted)
{
    Codes sorted, afterSearch, afterSecondSearch;
    open([&](QDialog&) {
        // Grid column 1 is the second one, because clickTitle counts from 0.
        clickTitle(1);  // "Descrição"
        sorted = shownCodes();
        search(QStringLiteral("o"));
        afterSearch = shownCodes();
        search(QStringLiteral("a"));
        afterSecondSearch = shownCodes();
        dialog->B_Cancela->click();
    });
    // Ascending by name: AÇÃO SOCIAL, D'AVILA..., Frigorífico..., JOAO DA SILVA, Joao Pereira, MARIA...
    EXPECT_EQ(sorted, (Codes{103, 104, 106, 101, 102, 105}));
    // "MARIA 100% CARNES" has no O, so 105 drops out while the others keep their sorted order.
    // Each name contains an A, so the next search brings 105 back in its sorted place.
    EXPECT_EQ(afterSearch, (Codes{103, 104, 106, 101, 102}));
    EXPECT_EQ(afterSecondSearch, (Codes{103, 104, 106, 101, 102, 105}));

    Codes reopened, reopenedByOrderField;
    QString sql;
    open([&](QDialog&) {
        reopened = shownCodes();
        sql = dialog->query()->sql().text();
        dialog->B_Cancela->click();
    });
    // Without a sort the rows come as they were stored, which differs from the order by name.
    EXPECT_EQ(reopened, (Codes{101, 102, 103, 104, 105, 106}));
    // The marker comment also contains ORDER BY, so the test looks for the quote that follows it
    // in a real clause. The line break before WHERE in the next check serves the same purpose.
    EXPECT_FALSE(sql.contains(QStringLiteral("ORDER BY \""))) << "an earlier sort is forgotten";
    EXPECT_FALSE(sql.contains(QStringLiteral("\nWHERE "))) << "an earlier search is forgotten";

    open(
        [&](QDialog&) {
            reopenedByOrderField = shownCodes();
            dialog->B_Cancela->click();
        },
        Descricao, Contendo, pgWordSearch, QStringLiteral("Descrição"));
    // An order field gives the same sequence as the click on the title.
    EXPECT_EQ(reopenedByOrderField, (Codes{103, 104, 106, 101, 102, 105}));
}

TEST_F(SearchDialogTest, F3WithAnEmptyTextStillSearches)
{
    struct Case {
        int op;
        Codes found;
    };
    // Fantasia is null for 102 and 105, and a LIKE condition does not match null. That leaves four
    // rows for the three pattern operators.
    const std::vector<Case> cases{
        {Iniciado, {101, 103, 104, 106}},  // every row whose column is not null
        {Finalizado, {101, 103, 104, 106}},
        {Contendo, {101, 103, 104, 106}},
        {Igual, {}},  // the empty text is null, equal to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TF_PesquisaGlobalXE::operatorItems()[c.op - 1].toStdString());
        Codes found{-1};
        bool buttonEnabled = true;
        open(
            [&](QDialog&) {
                dialog->Word_Search->clear();
                buttonEnabled = dialog->B_Localiza->isEnabled();
                // The key works although the button is disabled, so F3 is the way to search for an
                // empty text.
                QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
                found = shownCodes();
                dialog->B_Cancela->click();
            },
            Fantasia, c.op);
        EXPECT_FALSE(buttonEnabled) << "B_Localiza waits for a text";
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(SearchDialogTest, SearchTextAndCaseModeStayWhileEverythingElseIsResetByOpen)
{
    open(
        [&](QDialog&) {
            QTest::keyClicks(dialog->Word_Search, QStringLiteral("carnes"));
            dialog->RadioMinuscula->click();
            dialog->ComboBox1->setCurrentIndex(0);
            // Index 8 is Diferente, operator number 9. Both lists are moved away from what the
            // next call asks for, so a missing reset would show.
            dialog->ComboBox2->setCurrentIndex(8);
            dialog->B_Cancela->click();
        },
        Descricao, Contendo);

    QString selected;
    QWidget* focused = nullptr;
    bool buttonEnabled = false;
    open(
        [&](QDialog&) {
            // Focus and selection are read while the window is up, because they need not survive
            // its closing.
            focused = QApplication::focusWidget();
            selected = dialog->Word_Search->selectedText();
            buttonEnabled = dialog->B_Localiza->isEnabled();
            dialog->B_Cancela->click();
        },
        Fantasia, Iniciado);
    EXPECT_EQ(dialog->Word_Search->text(), QStringLiteral("carnes"));
    EXPECT_TRUE(dialog->RadioMinuscula->isChecked());
    EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Fantasia"));
    // Three entries, not six: each Open fills the column list anew instead of adding to it.
    EXPECT_EQ(dialog->ComboBox1->count(), 3);
    EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Iniciado"));
    EXPECT_EQ(focused, dialog->Word_Search) << "a word-search window starts in the search text";
    EXPECT_EQ(selected, QStringLiteral("carnes")) << "with the whole text selected";
    EXPECT_TRUE(buttonEnabled);
}

TEST_F(SearchDialogTest, PlainPickListHasNoSearchPanelAndStartsInTheGrid)
{
    QWidget* focused = nullptr;
    bool panelShown = true, buttonShown = true;
    const data::Value v = open(
        [&](QDialog&) {
            focused = QApplication::focusWidget();
            panelShown = dialog->Panel1->isVisible();
            buttonShown = dialog->B_Localiza->isVisible();
            // If F3 did search, the rows or the current one could change. As it does nothing, Down
            // goes from 101 to 102, and Return confirms that row.
            QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);  // no search in a plain list
            QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
        },
        Descricao, Contendo, pgSingle);
    EXPECT_EQ(focused, dialog->DBGrid1);
    EXPECT_FALSE(panelShown);
    EXPECT_FALSE(buttonShown);
    EXPECT_FALSE(dialog->Pesquisar1->isEnabled());
    EXPECT_EQ(v, data::Value(102));

    // The next word-search call brings the panel back.
    open([&](QDialog&) {
        // The panel was hidden on the same dialog object, so Open has to set its visibility on
        // each call and not just hide it for plain lists.
        panelShown = dialog->Panel1->isVisible();
        dialog->B_Cancela->click();
    });
    EXPECT_TRUE(panelShown);
}

TEST_F(SearchDialogTest, RowidColumnsAreHiddenAndNotOfferedForSearch)
{
    // ROWID takes position 1, so for the caller the code is column 2 and the name column 3.
    const QString sql = QStringLiteral("SELECT E.ROWID, E.CODIGO_ENTIDADE \"Código\", E.NOME \"Descrição\" "
                                       "FROM ZEBLO_VEN.ENTIDADE E");
    QStringList offered;
    bool rowidHidden = false;
    // Starts at -2 because -1 is what a combo box reports when nothing is selected.
    int selected = -2;
    const data::Value v = open(
        [&](QDialog&) {
            for (int i = 0; i < dialog->ComboBox1->count(); ++i)
                offered << dialog->ComboBox1->itemText(i);
            selected = dialog->ComboBox1->currentIndex();
            const widgets::DBGridColumn* first = dialog->DBGrid1->column(0);
            rowidHidden = first && first->fieldName().compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0 &&
                          dialog->DBGrid1->isColumnHidden(0);
            search(QStringLiteral("pereira"));
        },
        3, Contendo, pgWordSearch, {}, 2, sql);
    EXPECT_EQ(offered, (QStringList{"Código", "Descrição"}));
    // The caller's number counts the hidden column but the list does not: column 3 is the third of
    // the query and the second entry offered, index 1.
    EXPECT_EQ(selected, 1) << "the preselected column is still \"Descrição\"";
    EXPECT_TRUE(rowidHidden);
    EXPECT_EQ(v, data::Value(102));
}

TEST_F(SearchDialogTest, SqlTheDatabaseRefusesRaisesFromOpenBeforeTheWindowShows)
{
    // The query is run before the window is shown, so the caller gets the exception directly and
    // no script has to be planned.
    EXPECT_THROW(dialog->Open(QStringLiteral("SELECT NAO_EXISTE FROM ZEBLO_VEN.ENTIDADE"), 1, 1, 1, pgWordSearch, {}),
                 data::DatabaseError);
    // The SELECT itself is valid and has three columns; asking for the fourth is what fails.
    EXPECT_THROW(dialog->Open(kEntidades, 4, 1, 1, pgWordSearch, {}), data::DataSetError)
        << "a result column the query does not have";
    EXPECT_EQ(runner.runs(), 0);
    // After the failed calls the data set has to be closed, so that no rows of a half-finished
    // Open remain.
    EXPECT_FALSE(dialog->cdsMain()->active());
}

TEST_F(SearchDialogTest, ARefusedSearchShowsTheDatabaseMessageAndLeavesTheWindowOpenAndEmpty)
{
    // The database refuses comparing a number column with a text that is not a number.
    messages.expect(widgets::MsgType::Error, QStringLiteral("Um valor informado não é um número válido."));

    Codes afterRefusal{-1}, afterNextSearch;
    bool openAfterRefusal = false;
    const data::Value v = open(
        [&](QDialog&) {
            // Identical mode leaves the number column unconverted, so the database really compares
            // it with "abc".
            dialog->RadioIdentico->click();
            search(QStringLiteral("abc"));
            openAfterRefusal = dialog->isVisible();
            afterRefusal = shownCodes();
            // The refused search left no rows, so OK has nothing to return and the result is null.
            dialog->B_OK->click();
        },
        Codigo, Igual);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(afterRefusal.empty());
    EXPECT_TRUE(v.isNull()) << "confirming after a refused search";

    // The next search replaces the faulty condition.
    const data::Value next = open(
        [&](QDialog&) {
            // Changes Igual to Iniciado. The case mode from the first call is still set, and "10"
            // begins each code from 101 to 106, hence six rows.
            dialog->ComboBox2->setCurrentIndex(Iniciado - 1);
            search(QStringLiteral("10"));
            afterNextSearch = shownCodes();
            dialog->DBGrid1->setFocus();
            QTest::keyClick(dialog->DBGrid1, Qt::Key_Down);
            QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
        },
        Codigo, Igual);
    EXPECT_EQ(afterNextSearch.size(), 6u);
    EXPECT_EQ(next, data::Value(102));
    // An override cursor set for the search must be restored on the error path too, or the whole
    // application would keep it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone after the failure";
}

TEST_F(SearchDialogTest, ConfirmingAnEmptyGridReturnsNull)
{
    bool stillOpen = false;
    QWidget* focused = nullptr;
    QWidget* focusedAfterSeveral = nullptr;
    const data::Value v = open([&](QDialog&) {
        // The search with two hits comes first, so the focus can be compared between a search with
        // rows and one without.
        search(QStringLiteral("joao"));
        focusedAfterSeveral = QApplication::focusWidget();
        search(QStringLiteral("ninguém"));
        stillOpen = dialog->isVisible();
        focused = QApplication::focusWidget();
        // Enter in a grid without rows still confirms and closes the window; there is just no
        // value to hand back.
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focusedAfterSeveral, dialog->Word_Search) << "after a search with several rows the text keeps the focus";
    EXPECT_EQ(focused, dialog->DBGrid1) << "Enter in the text moves on to the grid after a search without rows";
    EXPECT_TRUE(v.isNull());
}

TEST_F(SearchDialogTest, SearchingWithoutAColumnOrWithAnUnknownOperatorIsRefusedClearly)
{
    messages.expect(widgets::MsgType::Error, QStringLiteral("Escolha a coluna da pesquisa."));
    bool stillOpen = false;
    open(
        [&](QDialog&) {
            search(QStringLiteral("joao"));
            stillOpen = dialog->isVisible();
            dialog->B_Cancela->click();
        },
        /*defaultField=*/9);
    // Column 9 does not exist among the three, so the list starts without a selection. The missing
    // column is reported in a message box and the window stays usable.
    EXPECT_TRUE(stillOpen);
    // An operator cannot be bound as a parameter and would have to go into the SQL text, so one
    // that is not in the known list raises an error.
    EXPECT_THROW(TF_PesquisaGlobalXE::Predicado(QStringLiteral("= 1 OR 1 ="), QStringLiteral("x")),
                 data::DataSetError);
}

// A caller's value goes in as a bound parameter of its SELECT and stays bound through a word
// search; the text never holds it.
TEST_F(SearchDialogTest, CallersParametersAreBoundAndStayThroughASearch)
{
    const QString sql = kEntidades + QStringLiteral(" WHERE TIPO_ENTIDADE = :TIPO");
    Codes first, searched;
    // Plans the script by hand because the open() helper has no place for parameters.
    runner.plan([&](QDialog&) {
        first = shownCodes();
        search(QStringLiteral("joao"));
        searched = shownCodes();
        dialog->B_OK->click();
    });
    // TIPO belongs to the inner SELECT and the search adds its own parameter outside. Both need a
    // value when the query runs again, so the search must not drop the caller's.
    const data::Value v = dialog->Open(sql, {{QStringLiteral("TIPO"), data::Value(QStringLiteral("F"))}}, Codigo, Descricao,
                                       Contendo, pgWordSearch, QString());
    EXPECT_EQ(first, (Codes{101, 102}));
    EXPECT_EQ(searched, (Codes{101, 102}));
    // Both private entries remain after the search, and OK takes the first of them.
    EXPECT_EQ(v, data::Value(101));

    // A value made to widen the condition is only a value.
    Codes attacked{-1};
    runner.plan([&](QDialog&) {
        attacked = shownCodes();
        dialog->B_Cancela->click();
    });
    dialog->Open(sql, {{QStringLiteral("TIPO"), data::Value(QStringLiteral("F' OR '1'='1"))}}, Codigo, Descricao, Contendo,
                 pgWordSearch, QString());
    // The whole string, quotes included, is compared with TIPO_ENTIDADE, which holds F or J, so no
    // row matches.
    EXPECT_TRUE(attacked.empty());
}

} // namespace
