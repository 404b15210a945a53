// The base forms: Enter as Tab, the update-flag routines, the single form's commands.
#include "FrameworkTestSupport.h"

#include "data/Field.h"
#include "framework/TCF_Single_FormXE.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"

#include <QVBoxLayout>

using namespace widgets;

// Runs the base forms with real key events and checks the field flag routines against queries on
// the fixture's database. The key tests put controls in a form's client area and show it through
// showActive, because focus and key handling need an active window. The flag tests open a query,
// change its fields' provider flags, then read the flags back or look at the UPDATE text that
// applyUpdates sends. The last test queues its steps in runner before ShowModal, since that call
// returns once the window is gone.
class BaseFormsTest : public FrameworkTest {
protected:
    // Returns void because ASSERT_TRUE needs it. A failed wait leaves this helper but not the
    // calling test, which goes on and is still marked as failed.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        // activateWindow merely asks the window system. This tells Qt directly, so the focus works
        // even where no window manager answers the request.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(BaseFormsTest, EnterInAOneLineEditMovesToTheNextControlWithoutTyping)
{
    TCF_Global_FormXE form;
    auto* layout = new QVBoxLayout(form.clientArea());
    // Creation order matters: Qt's default tab chain follows it, so Enter in Edit1 has to land in
    // Edit2.
    auto* first = new Edit(form.clientArea(), QStringLiteral("Edit1"));
    auto* second = new Edit(form.clientArea(), QStringLiteral("Edit2"));
    auto* memo = new Memo(form.clientArea(), QStringLiteral("Memo1"));
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(memo);
    showActive(form);
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("ab"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
    EXPECT_EQ(second->text(), QString());
    // The plain base form moves on from multi-line boxes too (the editor frame does not).
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QString());
}

TEST_F(BaseFormsTest, EnterInTheLastColumnOfAGridSelectsTheFirstOnTheSameRow)
{
    data::Query list(db.get());
    openList(list);
    data::DataSource source(&list);
    TCF_Global_FormXE form;
    auto* layout = new QVBoxLayout(form.clientArea());
    auto* grid = new DBGrid(form.clientArea(), QStringLiteral("DBGrid1"));
    grid->addColumn(QStringLiteral("CODIGO_EMPRESA"));
    grid->addColumn(QStringLiteral("NOME"));
    grid->setDataSource(&source);
    layout->addWidget(grid);
    showActive(form);
    grid->setFocus();
    // Row 1, column 1 is the second record in the last of two columns. The record number counts
    // from zero as well, hence recNo 1 in the next check.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    ASSERT_EQ(list.recNo(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    // The column wraps from 1 to 0 while row and record stay put. The second Enter then goes from
    // 0 to 1, so the wrap happens just at the end of the row.
    EXPECT_EQ(grid->selectedIndex(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(list.recNo(), 1);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 1);
}

TEST_F(BaseFormsTest, SetFlagKeyComparesNamesWithCase)
{
    data::Query list(db.get());
    list.sql().setText(QStringLiteral("SELECT CODIGO_EMPRESA AS codigo_empresa, NOME, VALOR FROM PARAMETROS"));
    list.open();
    for (int i = 0; i < list.fieldCount(); ++i)  // as a query without key metadata
        list.field(i).setProviderFlags(data::pfInUpdate | data::pfInWhere);
    // The alias made the field name lower case, so this upper-case key matches no field. The call
    // still takes pfInWhere from the fields, which leaves them with pfInUpdate alone.
    TCF_Global_FormXE::SetFlagKey(&list, {QStringLiteral("CODIGO_EMPRESA")});
    for (const char* name : {"codigo_empresa", "NOME", "VALOR"}) {
        const data::Field& f = list.fieldByName(QString::fromLatin1(name));
        EXPECT_FALSE(f.hasFlag(data::pfInKey)) << name;
        EXPECT_FALSE(f.hasFlag(data::pfInWhere)) << name;
        EXPECT_TRUE(f.hasFlag(data::pfInUpdate)) << name;
    }
    TCF_Global_FormXE::SetFlagKey(&list, {QStringLiteral("codigo_empresa")});
    EXPECT_EQ(list.fieldByName(QStringLiteral("codigo_empresa")).providerFlags(), data::pfAll);
}

TEST_F(BaseFormsTest, DescriptionColumnWithNoFlagsStaysOutOfTheUpdate)
{
    data::Query list(db.get());
    openList(list);
    list.afterOpen = nullptr;
    // The field starts as updatable, locating and required, so that the call with 0 flags below
    // has something to take away.
    list.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setProviderFlags(data::pfInUpdate | data::pfInWhere);
    list.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setRequired(true);
    TCF_Global_FormXE::SetFlagKey(&list, {QStringLiteral("CODIGO_EMPRESA")});
    // Flags of 0 also lift the required mark, as the checks below expect: a column that is not
    // stored must not block the post when empty.
    TCF_Global_FormXE::SetFlagField(&list, {QStringLiteral("RAZAO_SOCIAL")}, 0);
    const data::Field& razao = list.fieldByName(QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ(razao.providerFlags(), 0u);
    EXPECT_FALSE(razao.required());

    list.edit();
    list.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa 2"));
    // Both fields are altered in the same edit, so the missing RAZAO_SOCIAL in the UPDATE comes
    // from its flags and not from an unchanged value.
    list.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("Outra razão"));
    list.post();
    // Drops the statements logged so far, so that the count of one UPDATE covers applyUpdates
    // alone.
    statements.clear();
    list.applyUpdates();
    const QStringList updates = statementsLike(QStringLiteral("UPDATE"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_FALSE(updates[0].contains(QStringLiteral("RAZAO_SOCIAL"))) << updates[0].toStdString();
    EXPECT_TRUE(updates[0].contains(QStringLiteral("WHERE CODIGO_EMPRESA = "))) << updates[0].toStdString();
    EXPECT_FALSE(updates[0].contains(QStringLiteral("VALOR ="))) << updates[0].toStdString();  // not locating
    EXPECT_EQ(stored(1, "NOME"), QStringLiteral("Alfa 2"));
}

TEST_F(BaseFormsTest, SetFlagFieldWithAnUnknownNameRaisesAndKeepsTheDataSetOpen)
{
    data::Query list(db.get());
    openList(list);
    EXPECT_THROW(TCF_Global_FormXE::SetFlagField(&list, {QStringLiteral("NAO_EXISTE")}, 0), data::DataSetError);
    EXPECT_TRUE(list.active());
}

TEST_F(BaseFormsTest, SingleFormClosesFromItsButtonAndMenu)
{
    TCF_Single_FormXE form;
    EXPECT_EQ(form.caption(), QStringLiteral("<coloque um título aqui>"));
    EXPECT_EQ(form.B_Sair->caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(form.Localizar->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(form.LimparFiltro->text(), QStringLiteral("Limpar Filtro"));
    EXPECT_TRUE(form.N2->isSeparator());

    // The step has to be queued first: it runs while ShowModal holds the window open. This showing
    // closes by Ctrl+F4, the next one by the button.
    runner.plan([&](QDialog&) {
        EXPECT_FALSE(form.Localizar->isVisible());
        EXPECT_FALSE(form.LimparFiltro->isVisible());
        QTest::keyClick(&form, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(form.isVisible());
    });
    form.ShowModal();
    runner.plan([&](QDialog&) { form.B_Sair->click(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // False means that the planned step closed the window itself and the runner did not have to.
    EXPECT_FALSE(runner.lastLeftOpen());
}
