// The browse frame: its commands and their enabled states.
#include "FrameworkTestSupport.h"

#include "framework/TCF_EntryGridXE.h"

using namespace widgets;

// Opens the browse frame on the fixture's PARAMETROS table and reads the button states straight
// from the frame, mostly without showing it.
class EntryGridTest : public FrameworkTest {
protected:
    EntryGridTest() : form(db.get()) {}
    // The base text ends in a blank, so a WHERE clause can follow directly. With no argument the
    // list holds the three stored rows.
    void open(const QString& where = {})
    {
        form.MainTable->sql().setText(QStringLiteral("SELECT CODIGO_EMPRESA, NOME FROM PARAMETROS ") + where);
        form.MainTable->open();
    }
    // As a member of the derived fixture the form is built after the connection and destroyed
    // before it, so it does not outlive the database it was given.
    TCF_EntryGridXE form;
};

TEST_F(EntryGridTest, ToolbarCommandsCarryTheirCaptionsAndHints)
{
    struct Command {
        SpeedButton* button;
        const char* caption;
        const char* hint;
        bool hintShown;
        bool visible;
    };
    const Command commands[] = {
        {form.btnNovo, "&Novo", "Cria um novo registro", false, true},
        {form.btnAltera, "&Altera", "Altera o registro corrente", true, true},
        {form.btnExclui, "&Exclui", "Exclui o registro corrente", true, true},
        {form.btnLocaliza, "&Localiza", "Localiza um registro", false, true},
        {form.btnPesquisa, "&Pesquisa", "Localiza um registro", false, false},
        {form.btnFiltro, "&Filtro", "Filtra os dados", true, true},
        {form.btnImprime, "&Imprime", "Imprime relatório de conferência", true, true},
        {form.btnSair, "&Sair", "Fechar a janela", true, true},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->hint(), QString::fromUtf8(c.hint));
        // A button whose hint is not shown still keeps the hint text; just its tool tip is empty.
        EXPECT_EQ(c.button->toolTip().isEmpty(), !c.hintShown);
        // The form is not shown in this test, so isVisible() would be false for every button.
        // isHidden() tells an explicitly hidden button apart.
        EXPECT_EQ(!c.button->isHidden(), c.visible);
    }
}

TEST_F(EntryGridTest, EmptyListLeavesOnlyTheCommandsThatNeedNoRow)
{
    // The condition is false for each row, which gives an open data set without records rather
    // than a closed one.
    open(QStringLiteral("WHERE 1 = 0"));
    EXPECT_TRUE(form.btnNovo->isEnabled());
    EXPECT_TRUE(form.btnLocaliza->isEnabled());
    EXPECT_TRUE(form.btnSair->isEnabled());
    EXPECT_FALSE(form.btnAltera->isEnabled());
    EXPECT_FALSE(form.btnExclui->isEnabled());
    EXPECT_FALSE(form.btnImprime->isEnabled());
}

TEST_F(EntryGridTest, DeletingTheLastRowAndPostingIntoAnEmptyListSwitchCommands)
{
    open(QStringLiteral("WHERE CODIGO_EMPRESA = 1"));
    EXPECT_TRUE(form.btnAltera->isEnabled());
    // The WHERE clause matched one row, so this removal empties the list while it stays open.
    form.MainTable->remove();
    EXPECT_FALSE(form.btnAltera->isEnabled());
    EXPECT_FALSE(form.btnExclui->isEnabled());
    form.MainTable->append();
    // CODIGO_EMPRESA is the NOT NULL key and so needs a value. Key 9 is not among the stored 1, 2
    // and 3.
    form.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(9);
    form.MainTable->post();
    EXPECT_TRUE(form.btnAltera->isEnabled());
    EXPECT_TRUE(form.btnExclui->isEnabled());
}

TEST_F(EntryGridTest, HiddenCommandKeepsItsOwnState)
{
    // Hiding comes before opening: the three rows would otherwise enable the button, and the frame
    // is expected to leave a hidden one alone.
    form.btnImprime->setVisible(false);
    form.btnImprime->setEnabled(false);
    open();
    EXPECT_FALSE(form.btnImprime->isEnabled());
    form.btnImprime->setEnabled(true);
    form.MainTable->close();
    // The opposite direction: an empty list disables this button while it is visible, but hidden
    // it keeps the state set by hand.
    open(QStringLiteral("WHERE 1 = 0"));
    EXPECT_TRUE(form.btnImprime->isEnabled());
}

TEST_F(EntryGridTest, SairClosesTheWindow)
{
    open();
    // The script has to be planned before ShowModal, since it runs while the window is up.
    runner.plan([&](QDialog&) { form.btnSair->click(); });
    form.ShowModal();
    EXPECT_FALSE(runner.lastLeftOpen());
}
