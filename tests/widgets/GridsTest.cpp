// The data grid and the vertical property grid.
#include "GuiTestSupport.h"

#include "widgets/ButtonEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/HandlerGuard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidgetItem>

using namespace widgets;

// Drives a multi-row grid and a one-record property grid against live data sets and checks that
// screen and record agree in both directions. Both fixtures take a sample table, attach it through
// a DataSource and show the window before a test starts. An edit then follows one path: focus the
// cell, open its editor, find that editor by object name, set its text and call commitPending,
// which writes the field but leaves posting the record to the test. Conversion errors come out of
// that commit as exceptions, while an expected message box must be registered before the step that
// raises it.
class DBGridTest : public GuiTest {
protected:
    // Adds records 2 and 3 to the sample record, so rows 0 to 2 hold CODIGO 1 to 3 and NOME
    // "Matriz", "Filial 2" and "Filial 3". The tests rely on these positions.
    void SetUp() override
    {
        table = sampleTable();
        for (int i = 2; i <= 3; ++i) {
            table->append();
            table->fieldByName(QStringLiteral("CODIGO")).setAsInteger(i);
            table->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Filial %1").arg(i));
            table->post();
        }
        table->commitUpdates();
        // Appending left the cursor on the last record. Going back to the first makes a test start
        // from row 0.
        table->first();
        source = std::make_unique<data::DataSource>(table.get());
        grid = new DBGrid(&window, QStringLiteral("DBGrid1"));
        grid->resize(400, 200);
        // The order of these calls fixes the column numbers used below: 0 is CODIGO, 1 is NOME and
        // 2 is VALOR.
        codigo = grid->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        nome = grid->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 120);
        valor = grid->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
        grid->setDataSource(source.get());
        showActive(window);
        grid->setFocus();
    }

    // Row and column count from 0, and the row equals the table's recNo().
    QModelIndex cell(int row, int column) const { return grid->model()->index(row, column); }
    // Opens the cell's editor, types over its text and commits it.
    void typeInto(int row, int column, const QString& text)
    {
        // Making the cell current first moves the table to that row, so the commit below writes to
        // the right record.
        grid->setCurrentIndex(cell(row, column));
        grid->edit(cell(row, column));
        // The editor's name is the grid's own name plus "_CellEditor", so renaming the grid breaks
        // this lookup.
        auto* editor = grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor"));
        // A failed ASSERT leaves only this helper. The calling test goes on and fails on its own
        // checks.
        ASSERT_NE(editor, nullptr);
        setCellEditorText(editor, text);
        // Writes the field without posting, so a caller that needs the record stored must post it
        // afterwards.
        grid->commitPending();
    }

    QWidget window;
    // Members are destroyed in reverse order: the source goes before the table it points at, and
    // the window goes last.
    std::unique_ptr<data::DataSet> table;
    std::unique_ptr<data::DataSource> source;
    DBGrid* grid = nullptr;
    DBGridColumn *codigo = nullptr, *nome = nullptr, *valor = nullptr;
};

TEST_F(DBGridTest, ShowsTheRowsThroughItsColumns)
{
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(cell(1, 1).data().toString(), QStringLiteral("Filial 2"));
    // The stored 12.5 is shown with a decimal comma.
    EXPECT_EQ(cell(0, 2).data().toString(), QStringLiteral("12,5"));
    EXPECT_FALSE(grid->horizontalHeader()->sectionsMovable());
    EXPECT_FALSE(grid->isSortingEnabled());
}

TEST_F(DBGridTest, SelectingARowMovesTheRecordAndBack)
{
    grid->setCurrentIndex(cell(2, 0));
    // recNo() counts from 0, so the third row is record 2.
    EXPECT_EQ(table->recNo(), 2);
    // The opposite direction: moving the table's cursor must carry the grid's current row along.
    table->first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(DBGridTest, NextColumnWrapsFromTheLastToTheFirstOnTheSameRow)
{
    grid->setCurrentIndex(cell(1, 0));
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedIndex(), 1);
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedIndex(), 2);
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedIndex(), 0);
    // Wrapping from column 2 to 0 must not step down a row, because that would also move the table
    // to another record.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(table->recNo(), 1);

    nome->setVisible(false);  // hidden columns are skipped
    // From column 0 the next one is 1, now hidden, so the selection lands on 2.
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedIndex(), 2);
}

TEST_F(DBGridTest, TitleClickReportsItsColumn)
{
    QString clicked;
    grid->OnTitleClick = [&](DBGridColumn& column) { clicked = column.fieldName(); };
    // Emits the header's signal directly, so no mouse position has to be worked out. Section 1 is
    // the NOME column.
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringLiteral("NOME"));
}

TEST_F(DBGridTest, EditingACellWritesTheFieldOfThatRow)
{
    typeInto(1, 1, QStringLiteral("Outra"));
    EXPECT_EQ(table->recNo(), 1);
    // Still in Edit: committing a cell changes the field but does not post the record.
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Outra"));
}

TEST_F(DBGridTest, ReadOnlyColumnsAndGridsOpenNoEditor)
{
    // The column is locked while the grid is still editable, so the two checks below show that its
    // neighbour is unaffected. Only then is the whole grid locked.
    codigo->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(cell(0, 1)) & Qt::ItemIsEditable);
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(cell(0, 1)) & Qt::ItemIsEditable);
    // Asks for an editor explicitly, since a cleared flag alone would not prove that none is
    // created.
    grid->edit(cell(0, 1));
    EXPECT_EQ(grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor")), nullptr);
}

TEST_F(DBGridTest, ValidationRefusesTextWithItsMessageAndKeepsTheValue)
{
    // The text arrives by reference, so what the handler leaves in it is what gets written: "abcd"
    // is stored as "ABCD". With error set, nothing is written and errorText is shown, as for "ab",
    // which has 2 characters.
    nome->OnValidate = [](DBGridColumn&, QString& text, QString& errorText, bool& error) {
        if (text.size() < 3) {
            error = true;
            errorText = QStringLiteral("Nome muito curto");
        }
        text = text.toUpper();
    };
    messages.expect(MsgType::Error, QStringLiteral("Nome muito curto"));
    grid->setCurrentIndex(cell(0, 1));
    grid->edit(cell(0, 1));
    auto* editor = grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor"));
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("ab"));
    runGuarded([&] { grid->selectNextColumn(); });  // as the Enter key does: leaving the cell commits it
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Matriz"));

    typeInto(0, 1, QStringLiteral("abcd"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ABCD"));
}

TEST_F(DBGridTest, ConversionErrorsOfACellAreRaisedToWhoeverCommitsIt)
{
    grid->setCurrentIndex(cell(0, 2));
    grid->edit(cell(0, 2));
    setCellEditorText(grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor")), QStringLiteral("x"));
    try {
        grid->commitPending();
        // Reached only when the commit did not throw, so a silently accepted text fails the test.
        ADD_FAILURE() << "the text was taken";
    } catch (const data::DataSetError& e) {
        // The field is named by the column's title, as the user sees it.
        EXPECT_EQ(e.message(), QStringLiteral("'x' não é um valor numérico válido para o campo 'Valor'"));
    }
    // The refused text must leave the old number in place, not a zero or an empty value.
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);
}

// A column of counts refuses a negative number before it is written, naming the column.
TEST_F(DBGridTest, ANumberRuleOfAColumnRefusesWhatTheCellMayNotTake)
{
    // The minimum is inclusive: -2 is refused and 0 is taken.
    codigo->setNumberRule({.minimum = 0});
    try {
        // writeCell goes straight to row 0, column 0 with no editor open, so the rule is shown to
        // hold for the write itself and not only for typing.
        grid->writeCell(0, 0, QStringLiteral("-2"));
        ADD_FAILURE() << "the text was taken";
    } catch (const data::DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Código: no mínimo 0"));
    }
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    grid->writeCell(0, 0, QStringLiteral("0"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);
}

TEST_F(DBGridTest, ColumnMaskAndButtonColumns)
{
    nome->setEditMask(QStringLiteral(">LL;1;_"));
    int buttonClicks = 0;
    valor->setButtonStyle(DBGridColumn::ButtonStyle::Ellipsis);
    valor->OnButtonClick = [&](DBGridColumn& column) {
        EXPECT_EQ(&column, valor);
        ++buttonClicks;
    };

    grid->setCurrentIndex(cell(0, 1));
    grid->edit(cell(0, 1));
    auto* maskEdit = grid->findChild<Edit*>(QStringLiteral("DBGrid1_CellEditor"));
    ASSERT_NE(maskEdit, nullptr);
    // The mask is translated to Qt's form: the required letters L become A, the leading > still
    // forces capitals, the middle part is dropped and the blank character stays last.
    EXPECT_EQ(maskEdit->inputMask(), QStringLiteral(">AA;_"));
    // Ends the first editor before the next cell is opened, because both editors carry the same
    // object name.
    grid->commitPending();

    grid->setCurrentIndex(cell(0, 2));
    grid->edit(cell(0, 2));
    auto* buttonEdit = grid->findChild<ButtonEdit*>(QStringLiteral("DBGrid1_CellEditor"));
    ASSERT_NE(buttonEdit, nullptr);
    // The click on the button itself and the call on the grid must both reach OnButtonClick, which
    // gives the count of 2.
    buttonEdit->button()->click();
    grid->clickCellButton();
    EXPECT_EQ(buttonClicks, 2);
}

TEST_F(DBGridTest, InsertedRecordShowsAsARowAndReopeningKeepsColumns)
{
    table->insert();
    // The new record counts as a row before it is posted: 3 becomes 4, and cancelling takes it
    // away again.
    EXPECT_EQ(grid->model()->rowCount(), 4);
    table->cancel();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    table->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Closing the table empties the rows but keeps the columns that were added by hand.
    EXPECT_EQ(grid->columnCount(), 3);
}

// A check column shows a box and a click writes the other value; a pick list shows the item
// of the value and writes the value of the item chosen; a cell editor of an upper-case column
// types capitals and reports each change; a check that stores the record itself leaves no edit
// behind, and a check sees the record of the cell being written.
TEST_F(DBGridTest, ManyRowsLeaveRoomForTheLastRowNumber)
{
    grid->setManyRows();
    // Adds 1197 records to the 3 from SetUp, enough for a row number of four digits.
    for (int i = 4; i <= 1200; ++i) {
        table->append();
        table->fieldByName(QStringLiteral("CODIGO")).setAsInteger(i);
        table->post();
    }
    // Lets pending events run before the row header is measured.
    QApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 1200);
    const QFontMetrics metrics(grid->verticalHeader()->font());
    EXPECT_GE(grid->verticalHeader()->sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("1200")));
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 18);
}

TEST_F(DBGridTest, CheckPickListAndUpperCaseColumns)
{
    // These two become columns 3 and 4, after the three from SetUp.
    DBGridColumn* flag = grid->addColumn(QStringLiteral("FLAG"), QStringLiteral("Ativo"), 50);
    DBGridColumn* tipo = grid->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 80);
    flag->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
    // The two lists are matched by position: "Aprovação" stands for A and "Visto" for V. They must
    // stay the same length and in the same order.
    tipo->setPickList({QStringLiteral("Aprovação"), QStringLiteral("Visto")}, {QStringLiteral("A"), QStringLiteral("V")});
    int changes = 0;
    flag->OnEditValueChanged = [&](DBGridColumn&) { ++changes; };

    EXPECT_EQ(cell(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(grid->model()->flags(cell(0, 3)) & Qt::ItemIsUserCheckable);
    // A check cell is checkable but not editable, so it opens no text editor. Its value changes
    // through setData with the check role, as below.
    EXPECT_FALSE(grid->model()->flags(cell(0, 3)) & Qt::ItemIsEditable);
    grid->model()->setData(cell(0, 3), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(table->fieldByName(QStringLiteral("FLAG")).asInteger(), 0);
    EXPECT_EQ(changes, 1);
    table->post();

    table->first();
    table->edit();
    // Stores the code directly in the table to test display alone. The typed item below tests the
    // way back, from shown text to code.
    table->fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("V"));
    table->post();
    EXPECT_EQ(cell(0, 4).data().toString(), QStringLiteral("Visto"));
    typeInto(0, 4, QStringLiteral("Aprovação"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("A"));
    table->post();

    nome->setUpperCase(true);
    int typed = 0;
    nome->OnEditValueChanged = [&](DBGridColumn&) { ++typed; };
    grid->setCurrentIndex(cell(1, 1));
    grid->edit(cell(1, 1));
    auto* editor = grid->findChild<Edit*>(QStringLiteral("DBGrid1_CellEditor"));
    ASSERT_NE(editor, nullptr);
    // Selecting the old text makes the first key replace it, so "sul" gives exactly three changes:
    // S, SU, SUL.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("sul"));
    EXPECT_EQ(editor->text(), QStringLiteral("SUL"));
    EXPECT_EQ(typed, 3);
    grid->commitPending();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SUL"));
    table->post();

    // A check of row 2 that stores the record itself: no edit is left open.
    int checkedRow = -1;
    nome->OnValidate = [&](DBGridColumn&, QString& text, QString&, bool&) {
        checkedRow = table->recNo();
        table->edit();
        table->fieldByName(QStringLiteral("NOME")).setAsString(text);
        table->post();
    };
    // Puts the table on row 0 before writing to row 2, so the handler sees record 2 only if the
    // grid moves there before validating.
    table->first();
    grid->writeCell(2, 1, QStringLiteral("Norte"));
    EXPECT_EQ(checkedRow, 2);
    EXPECT_EQ(table->state(), data::DataSetState::Browse);
    // The table is still on row 2 after the write. "Norte" keeps its small letters although the
    // column is upper-case: that setting acts on typing in the editor, not on writeCell.
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Norte"));
}

// Shows one record as a category with four rows, each bound to a field by name. Item column 1
// holds the value, and a row's object name serves both for lookup and for naming its editor.
class VerticalGridTest : public GuiTest {
protected:
    void SetUp() override
    {
        table = sampleTable();
        source = std::make_unique<data::DataSource>(table.get());
        grid = new DBVerticalGrid(&window, QStringLiteral("vgParametros"));
        grid->resize(400, 300);
        geral = grid->addCategory(QStringLiteral("catGeral"), QStringLiteral("Geral"));
        nome = grid->addEditorRow(QStringLiteral("rowNome"), QStringLiteral("Nome"), QStringLiteral("NOME"), geral);
        flag = grid->addEditorRow(QStringLiteral("rowFlag"), QStringLiteral("Ativo"), QStringLiteral("FLAG"), geral);
        // No check values are given here; the row reads 1 as checked and writes 0 when unchecked.
        flag->setKind(VGridEditorRow::Kind::Check);
        tipo = grid->addEditorRow(QStringLiteral("rowTipo"), QStringLiteral("Tipo"), QStringLiteral("TIPO"), geral);
        tipo->setKind(VGridEditorRow::Kind::Combo);
        tipo->setItems({QStringLiteral("Atacado"), QStringLiteral("Balcão")}, {QStringLiteral("A"), QStringLiteral("B")});
        valor = grid->addEditorRow(QStringLiteral("rowValor"), QStringLiteral("Valor"), QStringLiteral("VALOR"), geral);
        grid->setDataSource(source.get());
        showActive(window);
    }

    // Focuses the row, opens its value cell and returns the editor, named after the row plus
    // "_Editor". Null means that no editor opened, which the read-only and locked cases check for.
    QWidget* openEditor(VGridRow* row)
    {
        grid->setFocusedRow(row);
        grid->editItem(row->item(), 1);
        return grid->findChild<QWidget*>(row->objectName() + QStringLiteral("_Editor"));
    }

    QWidget window;
    std::unique_ptr<data::DataSet> table;
    std::unique_ptr<data::DataSource> source;
    DBVerticalGrid* grid = nullptr;
    VGridCategoryRow* geral = nullptr;
    VGridEditorRow *nome = nullptr, *flag = nullptr, *tipo = nullptr, *valor = nullptr;
};

TEST_F(VerticalGridTest, ShowsTheRecordInItsRows)
{
    EXPECT_EQ(nome->item()->text(1), QStringLiteral("Matriz"));
    // The record holds B, and the row shows the item at the same position in its list.
    EXPECT_EQ(tipo->item()->text(1), QStringLiteral("Balcão"));
    EXPECT_EQ(flag->item()->checkState(1), Qt::Checked);
    EXPECT_EQ(grid->row(QStringLiteral("rowValor")), valor);
    EXPECT_TRUE(geral->expanded());
    geral->setExpanded(false);
    EXPECT_FALSE(geral->item()->isExpanded());
}

TEST_F(VerticalGridTest, EveryRowHasTheRoomOfACheckBox)
{
    // A font smaller than the check box: the first row, a category, sets the height of all,
    // and a check box below it is not clipped.
    QFont pequena = grid->font();
    pequena.setPixelSize(7);
    grid->setFont(pequena);
    // Forces the layout now, so that the rectangles read below belong to the new font.
    grid->doItemsLayout();
    const QRect categoria = grid->visualItemRect(geral->item());
    const QRect texto = grid->visualItemRect(nome->item());
    const QRect caixa = grid->visualItemRect(flag->item());
    EXPECT_EQ(texto.height(), categoria.height());
    EXPECT_EQ(caixa.height(), categoria.height());
    // As tall as the toolkit would make the check box's row on its own.
    QStyleOptionViewItem opcao;
    opcao.initFrom(grid);
    opcao.widget = grid;
    const QStyledItemDelegate comum;
    // A plain delegate, given the grid's own font and style, tells how tall this check cell needs
    // to be. The shared row height may be larger but not smaller.
    EXPECT_GE(caixa.height(), comum.sizeHint(opcao, grid->indexFromItem(flag->item(), 1)).height());
}

TEST_F(VerticalGridTest, EditorRowsWriteTheirFields)
{
    QWidget* editor = openEditor(nome);
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("Nova"));
    grid->commitPending();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Nova"));
    // The row's shown text must follow the field after the commit, without a reload.
    EXPECT_EQ(nome->item()->text(1), QStringLiteral("Nova"));

    editor = openEditor(tipo);
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("Atacado"));
    grid->commitPending();
    EXPECT_EQ(table->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("A"));

    // A check row has no editor to commit: changing the item's state writes the field at once.
    flag->item()->setCheckState(1, Qt::Unchecked);
    EXPECT_EQ(table->fieldByName(QStringLiteral("FLAG")).asInteger(), 0);
}

TEST_F(VerticalGridTest, HiddenReadOnlyAndButtonRows)
{
    nome->setVisible(false);
    EXPECT_TRUE(nome->item()->isHidden());
    nome->setVisible(true);

    valor->setReadOnly(true);
    EXPECT_EQ(openEditor(valor), nullptr);
    flag->setReadOnly(true);
    // Changes the item behind the read-only setting. The field must stay 1 and the box must go
    // back to checked, or the screen would disagree with the record.
    flag->item()->setCheckState(1, Qt::Unchecked);
    EXPECT_EQ(table->fieldByName(QStringLiteral("FLAG")).asInteger(), 1);
    EXPECT_EQ(flag->item()->checkState(1), Qt::Checked);

    int clicks = 0;
    nome->setHasButton(true);
    nome->OnButtonClick = [&](VGridEditorRow& row) {
        EXPECT_EQ(&row, nome);
        ++clicks;
    };
    auto* editor = qobject_cast<ButtonEdit*>(openEditor(nome));
    ASSERT_NE(editor, nullptr);
    editor->button()->click();
    grid->clickRowButton();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(grid->focusedRow(), nome);
}

// Rows with rules: a change made by the user runs the row's change handler after the value is
// in the field (choices written at once on every pick); a locked row takes no input; a computed
// read-only row with a button opens a read-only editor whose button can be disabled.
TEST_F(VerticalGridTest, ChangeHandlersLocksAndComputedButtonRows)
{
    QStringList changes;
    // The handler reads the value from the field, not from the editor, so an entry such as
    // "rowTipo=A" proves that the field was written before the handler ran.
    for (VGridEditorRow* row : {nome, flag, tipo})
        row->OnEditValueChanged = [&](VGridEditorRow& r) { changes << r.objectName() + QLatin1Char('=') + r.field()->asString(); };
    flag->item()->setCheckState(1, Qt::Unchecked);
    tipo->setImmediatePost(true);
    auto* combo = qobject_cast<QComboBox*>(openEditor(tipo));
    ASSERT_NE(combo, nullptr);
    // Index 0 is "Atacado", so the field goes from B to A with no commitPending call.
    combo->setCurrentIndex(0);  // picked: written before the cell is left
    nome->changeValue(QStringLiteral("Matriz"));  // the stored value: no change
    // Comparing the whole list checks order and count too: a second call for one pick, or an entry
    // for rowNome, would fail here.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("rowFlag=0"), QStringLiteral("rowTipo=A")}));

    valor->setLocked(true);
    EXPECT_FALSE(valor->canEdit());
    EXPECT_EQ(openEditor(valor), nullptr);
    EXPECT_EQ(valor->item()->foreground(1).color(), QColor(128, 128, 128));
    valor->setLocked(false);
    EXPECT_TRUE(valor->canEdit());
    valor->setDisplayFormat(QStringLiteral(",0.000"));
    // In the format, the comma and the point are pattern signs for grouping and decimals. The
    // output uses the decimal comma and pads 12.5 to three places.
    EXPECT_EQ(valor->item()->text(1), QStringLiteral("12,500"));

    // The empty field name leaves this row without a field, so its text can only come from
    // OnGetDisplayText.
    auto* lista = grid->addEditorRow(QStringLiteral("rowLista"), QStringLiteral("Lista"), QString(), geral);
    lista->setHasButton(true);
    lista->setReadOnly(true);
    lista->OnGetDisplayText = [](VGridEditorRow&) { return QStringLiteral("A;B"); };
    int clicks = 0;
    lista->OnButtonClick = [&](VGridEditorRow&) { ++clicks; };
    // The text handler was set after the row was added, so the rows are reloaded to show its
    // result.
    grid->reload();
    EXPECT_EQ(lista->item()->text(1), QStringLiteral("A;B"));
    auto* editor = qobject_cast<ButtonEdit*>(openEditor(lista));
    // Unlike the read-only valor row in the test above, this one has a button, so an editor must
    // open to make the button reachable.
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->edit()->isReadOnly());
    EXPECT_EQ(editor->valueText(), QStringLiteral("A;B"));
    lista->setButtonEnabled(false);
    // Disabling the row's button must also reach the editor that is already open.
    EXPECT_FALSE(editor->button()->isEnabled());
    grid->clickRowButton();
    lista->setButtonEnabled(true);
    editor->button()->click();
    // Only the second click counts: clickRowButton ran while the button was disabled and had to be
    // ignored.
    EXPECT_EQ(clicks, 1);
}

TEST_F(VerticalGridTest, RefusedTextShowsTheMessageAndKeepsTheValue)
{
    QWidget* editor = openEditor(valor);
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("doze"));
    try {
        grid->commitPending();
        ADD_FAILURE() << "the text was taken";
    } catch (const data::DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'doze' não é um valor numérico válido para o campo 'Valor'"));  // the row's caption
    }
    // The field still holds 12.5, so the failed conversion changed nothing in the record.
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);
}
