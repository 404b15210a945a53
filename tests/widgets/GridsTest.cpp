// The data grid and the vertical property grid.
#include "GuiTestSupport.h"

#include "widgets/ButtonEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/HandlerGuard.h"

#include <QHeaderView>
#include <QTreeWidgetItem>

using namespace widgets;

class DBGridTest : public GuiTest {
protected:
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
        table->first();
        source = std::make_unique<data::DataSource>(table.get());
        grid = new DBGrid(&window, QStringLiteral("DBGrid1"));
        grid->resize(400, 200);
        codigo = grid->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        nome = grid->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 120);
        valor = grid->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
        grid->setDataSource(source.get());
        showActive(window);
        grid->setFocus();
    }

    QModelIndex cell(int row, int column) const { return grid->model()->index(row, column); }
    // Opens the cell's editor, types over its text and commits it.
    void typeInto(int row, int column, const QString& text)
    {
        grid->setCurrentIndex(cell(row, column));
        grid->edit(cell(row, column));
        auto* editor = grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor"));
        ASSERT_NE(editor, nullptr);
        setCellEditorText(editor, text);
        grid->commitPending();
    }

    QWidget window;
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
    EXPECT_EQ(cell(0, 2).data().toString(), QStringLiteral("12,5"));
    EXPECT_FALSE(grid->horizontalHeader()->sectionsMovable());
    EXPECT_FALSE(grid->isSortingEnabled());
}

TEST_F(DBGridTest, SelectingARowMovesTheRecordAndBack)
{
    grid->setCurrentIndex(cell(2, 0));
    EXPECT_EQ(table->recNo(), 2);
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
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(table->recNo(), 1);

    nome->setVisible(false);  // hidden columns are skipped
    grid->selectNextColumn();
    EXPECT_EQ(grid->selectedIndex(), 2);
}

TEST_F(DBGridTest, TitleClickReportsItsColumn)
{
    QString clicked;
    grid->OnTitleClick = [&](DBGridColumn& column) { clicked = column.fieldName(); };
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringLiteral("NOME"));
}

TEST_F(DBGridTest, EditingACellWritesTheFieldOfThatRow)
{
    typeInto(1, 1, QStringLiteral("Outra"));
    EXPECT_EQ(table->recNo(), 1);
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Outra"));
}

TEST_F(DBGridTest, ReadOnlyColumnsAndGridsOpenNoEditor)
{
    codigo->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(cell(0, 1)) & Qt::ItemIsEditable);
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(cell(0, 1)) & Qt::ItemIsEditable);
    grid->edit(cell(0, 1));
    EXPECT_EQ(grid->findChild<QWidget*>(QStringLiteral("DBGrid1_CellEditor")), nullptr);
}

TEST_F(DBGridTest, ValidationRefusesTextWithItsMessageAndKeepsTheValue)
{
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
        ADD_FAILURE() << "the text was taken";
    } catch (const data::DataSetError& e) {
        // The field is named by the column's title, as the user sees it.
        EXPECT_EQ(e.message(), QStringLiteral("'x' não é um valor numérico válido para o campo 'Valor'"));
    }
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);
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
    EXPECT_EQ(maskEdit->inputMask(), QStringLiteral(">AA;_"));
    grid->commitPending();

    grid->setCurrentIndex(cell(0, 2));
    grid->edit(cell(0, 2));
    auto* buttonEdit = grid->findChild<ButtonEdit*>(QStringLiteral("DBGrid1_CellEditor"));
    ASSERT_NE(buttonEdit, nullptr);
    buttonEdit->button()->click();
    grid->clickCellButton();
    EXPECT_EQ(buttonClicks, 2);
}

TEST_F(DBGridTest, InsertedRecordShowsAsARowAndReopeningKeepsColumns)
{
    table->insert();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    table->cancel();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    table->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 3);
}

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
        flag->setKind(VGridEditorRow::Kind::Check);
        tipo = grid->addEditorRow(QStringLiteral("rowTipo"), QStringLiteral("Tipo"), QStringLiteral("TIPO"), geral);
        tipo->setKind(VGridEditorRow::Kind::Combo);
        tipo->setItems({QStringLiteral("Atacado"), QStringLiteral("Balcão")}, {QStringLiteral("A"), QStringLiteral("B")});
        valor = grid->addEditorRow(QStringLiteral("rowValor"), QStringLiteral("Valor"), QStringLiteral("VALOR"), geral);
        grid->setDataSource(source.get());
        showActive(window);
    }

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
    EXPECT_EQ(tipo->item()->text(1), QStringLiteral("Balcão"));
    EXPECT_EQ(flag->item()->checkState(1), Qt::Checked);
    EXPECT_EQ(grid->row(QStringLiteral("rowValor")), valor);
    EXPECT_TRUE(geral->expanded());
    geral->setExpanded(false);
    EXPECT_FALSE(geral->item()->isExpanded());
}

TEST_F(VerticalGridTest, EditorRowsWriteTheirFields)
{
    QWidget* editor = openEditor(nome);
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("Nova"));
    grid->commitPending();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Nova"));
    EXPECT_EQ(nome->item()->text(1), QStringLiteral("Nova"));

    editor = openEditor(tipo);
    ASSERT_NE(editor, nullptr);
    setCellEditorText(editor, QStringLiteral("Atacado"));
    grid->commitPending();
    EXPECT_EQ(table->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("A"));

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
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);
}
