// "Novo a partir de...": a new company's parameters made from another company's row and lists,
// stored only by the editor's save, with its checks.
#include "TestSession.h"

#include "data/Errors.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaEscolhaEmpresa.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/testing/GTestDoubles.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

using data::Value;
using parametros_test::s;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Company 1 with its row and lists; 2 and 3 without parameters; 4 with parameters the user
// may not see.
class CopiaParametrosTest : public ::testing::Test {
protected:
    // Company 1 is the source of the copies, and its lists are of two kinds: those a copy brings
    // along, and the contingency authorisations and shipping stations, which stay with their
    // company. Job numbers 41 and 42 are the ones the source row refers to, so the tests can tell
    // a job that is shared from one that is created. The fractions agree as well: 46000.25 is
    // 06:00, like the row's 0.25, and 46000.5 is noon, like its 0.5.
    CopiaParametrosTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addCompany(4, s("Empresa Oculta"), false);
        session.addParametros(1, origem());
        // With a row of its own, company 4 can be refused only because the user may not see it.
        session.addParametros(4);
        session.insert(s("DBA_JOBS"), {{s("JOB"), 41},
                                       {s("NEXT_DATE"), Value::dateTime(46000.25)},
                                       {s("INTERVAL"), s("TRUNC(SYSDATE) + 1 + 0.25")},
                                       {s("WHAT"), s("ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;")}});
        session.insert(s("DBA_JOBS"), {{s("JOB"), 42},
                                       {s("NEXT_DATE"), Value::dateTime(46000.5)},
                                       {s("INTERVAL"), s("TRUNC(SYSDATE) + 1 + 0.5")},
                                       {s("WHAT"), s("zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);")}});
        const auto lista = [this](const char* tabela, parametros_test::Columns colunas) {
            session.insert(s(tabela), colunas);
        };
        lista("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO",
              {{s("ID_PERMISSAO_CANCELAR_ROMANEIO"), 101}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
        // Two users in this list, against one row in the others, let a count show whether the
        // whole list was copied; the accented name also has to survive the copy.
        lista("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO",
              {{s("ID_PERMISSAO_CANCELAR_ROMANEIO"), 102}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("JOÃO")}});
        // This list points to its company through ID_PARAMETRO and not CODIGO_EMPRESA, so whatever
        // counts, copies or deletes the lists has to use each one's own column.
        lista("ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE",
              {{s("ID_PERMISSAO_AGENTE"), 101}, {s("ID_PARAMETRO"), 1}, {s("TIPO_AGENTE"), s("R")}});
        lista("ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF",
              {{s("ID_PARAMETROS_FORNECEDOR_UF"), 101}, {s("CODIGO_EMPRESA"), 1}, {s("UF"), s("GO")}, {s("CODIGO_FORNECEDOR"), 10}});
        lista("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", {{s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
        lista("ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA",
              {{s("ID_PARAM_NFE_CONTINGENCIA"), 101}, {s("CODIGO_EMPRESA"), 1}, {s("NUMERO_AUTORIZACAO"), s("AUT-1")}});
        lista("ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO", {{s("ID_PARAMETRO_ESTACAO_EXPEDICAO"), 101},
                                                         {s("ID_PARAMETRO_BALANCA"), 7},
                                                         {s("CODIGO_EMPRESA"), 1}});
    }

    // The source row: a setting of every kind, and what is the company's own.
    static parametros_test::Columns origem()
    {
        return {
            {s("BLOQUEIO_TABELA_PRECO"), 1},
            {s("CONDICAO_DESCONTO"), s("C")},
            {s("PERCENTUAL_LIMITE_TROCA"), 12.5},
            {s("TABELA_PRECO_DESCENTRALIZADA"), 0},
            {s("LAYOUT_EXPORTACAO_DADOS"), 3},
            {s("RECOLHIMENTO_FUNDEINFRA"), s("P")},
            {s("PREFIXO_DOCUMENTO_FUNDEINFRA"), s("FDI-")},
            {s("DIAS_VENCIMENTO_FUNDEINFRA"), 5},
            {s("HORA_NOTIFICACAO_LEMBRETE_TIT"), 0.75},
            {s("CANCELAR_AUT_PEDIDOS"), 1},
            {s("DIAS_CANCELAMENTO_PEDIDO"), 3},
            {s("NUMERO_JOB_CANCEL_PEDIDO"), 41},
            {s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), 0.25},
            {s("PROCESSA_MAIOR_EXPOSICAO"), 1},
            {s("HR_EXECUCAO_MAIOR_EXPOSICAO"), 0.5},
            {s("NUMERO_JOB_MAIOR_EXPOSICAO"), 42},
            {s("ID_EMPRESA_RAVEX"), 77},
            {s("ALMOXARIFADO_PADRAO"), 1001},
            {s("TABELA_PRECO_ESTOQUE"), 8},
            {s("CONTA_COMPENSACAO_DEV"), 1234},
            {s("USUARIO_SAFE_TRACE"), s("goiania")},
            {s("SENHA_SAFE_TRACE"), s("segredo")},
            {s("HOST_SAFE_TRACE"), s("safetrace.example")},
            {s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")},
        };
    }

    // The editor that is open now, reached through the global pointer, or null when there is none.
    // It is meant to be called inside a planned window, where the callers check the result before
    // using it.
    TF_ParametrosVendaDetalhe* editor()
    {
        return qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
    }
    // The editor works on the list's own MainTable, so a test reads and changes the row being
    // edited through the list form.
    data::Field& campo(TF_ParametrosVenda& list, const char* coluna) { return list.MainTable->fieldByName(s(coluna)); }

    // Plans the choice of the company to copy from.
    void escolhe(int empresa, QStringList* oferecidas = nullptr)
    {
        // The plan runs later, when the chooser opens and this function has already returned. The
        // company and the pointer are therefore captured by value, and the list behind oferecidas
        // must outlive the click that opens the window.
        windows.plan([empresa, oferecidas](QDialog& w) {
            auto* janela = qobject_cast<TF_ParametrosVendaEscolhaEmpresa*>(&w);
            ASSERT_NE(janela, nullptr);
            if (oferecidas)
                for (int i = 0; i < janela->cbxEmpresa->count(); ++i)
                    *oferecidas << janela->cbxEmpresa->itemText(i);
            // If the company is not offered, findData gives -1 and the box is left with no
            // selection.
            janela->cbxEmpresa->setCurrentIndex(janela->cbxEmpresa->findData(QVariant::fromValue(qlonglong(empresa))));
            janela->btnOk->Click();
        });
    }
    void escolheEmpresaNoEditor(TF_ParametrosVendaDetalhe& aberto, int empresa)
    {
        // Choosing the key and closing the drop-down are two steps here: the close-up handler is
        // called by hand, so that the form takes up the new company.
        aberto.DBLookupComboBox1->chooseKey(Value(empresa));
        aberto.DBLookupComboBox1CloseUp(aberto.DBLookupComboBox1);
    }
    Value armazenado(int empresa, const char* coluna)
    {
        // Reads the table and not the form's data set, so it sees what was stored and not what is
        // being edited. The column is put into the text because a name cannot be a bound
        // parameter; the company is bound.
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(coluna)),
                             {{s("E"), empresa}});
    }
    std::int64_t linhas(const char* tabela, int empresa, const char* coluna = "CODIGO_EMPRESA")
    {
        // The list of agent types needs ID_PARAMETRO as its third argument.
        return session.value(s("SELECT COUNT(*) FROM %1 WHERE %2 = :E").arg(s(tabela), s(coluna)), {{s("E"), empresa}}).toInt();
    }

    parametros_test::TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// The copy is begun for company 3, the session's, and saved for company 2, chosen in the editor
// before the save. This shows that the lists follow the company the row has when it is stored and
// not the one it had when the copy began. Inside the window the checks are on the unsaved row;
// after it, on the tables, for both the new company and the source.
TEST_F(CopiaParametrosTest, TheNewRowIsACopyUntilSavedAndTheSaveStoresItWithTheCopiedLists)
{
    // Set before the form is used, because a new row takes its company from the session.
    session.library().SetEmpresa(3);
    TF_ParametrosVenda list;
    list.show();
    QStringList oferecidas;
    escolhe(1, &oferecidas);
    // Second in the queue, after the chooser: plans are used up in the order in which the windows
    // open.
    windows.plan([&](QDialog& w) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        EXPECT_TRUE(aberto->DBLookupComboBox1->isEnabled());
        EXPECT_TRUE(aberto->lblCopia->isVisibleTo(aberto));
        EXPECT_TRUE(aberto->lblCopia->text().contains(s("(01) Empresa 1")));

        // Copied as stored, also where a new row would get other values when shown.
        struct Copiada {
            const char* coluna;
            Value valor;
        };
        // DESC_HORA_NOTIF_LEMBRETE_TIT is not in the source row that the fixture writes. It is the
        // hour as text: 0.75 of a day is 18 hours, so 18:00.
        for (const Copiada& c : std::vector<Copiada>{{"BLOQUEIO_TABELA_PRECO", Value(1)},
                                                     {"CONDICAO_DESCONTO", Value(s("C"))},
                                                     {"PERCENTUAL_LIMITE_TROCA", Value(12.5)},
                                                     {"TABELA_PRECO_DESCENTRALIZADA", Value(0)},
                                                     {"LAYOUT_EXPORTACAO_DADOS", Value(3)},
                                                     {"RECOLHIMENTO_FUNDEINFRA", Value(s("P"))},
                                                     {"PREFIXO_DOCUMENTO_FUNDEINFRA", Value(s("FDI-"))},
                                                     {"DIAS_VENCIMENTO_FUNDEINFRA", Value(5)},
                                                     {"HORA_NOTIFICACAO_LEMBRETE_TIT", Value(0.75)},
                                                     {"DESC_HORA_NOTIF_LEMBRETE_TIT", Value(s("18:00"))},
                                                     {"CANCELAR_AUT_PEDIDOS", Value(1)},
                                                     {"HOST_SAFE_TRACE", Value(s("safetrace.example"))}})
            EXPECT_EQ(campo(list, c.coluna).value(), c.valor) << c.coluna;
        // The company's own: as on a new row.
        EXPECT_EQ(campo(list, "CODIGO_EMPRESA").value(), Value(3));
        // Several of these have a value in the source, such as 41, 42, 77 and 1001, so null proves
        // that they were left behind and not just empty to begin with. The texts that describe
        // them, like NUMERO_TABELA, must be empty too, or the screen would describe a value the
        // row does not have. The Safe Trace host is copied, but its user and password are not.
        for (const char* coluna : {"NUMERO_JOB_CANCEL_PEDIDO", "NUMERO_JOB_MAIOR_EXPOSICAO", "ID_EMPRESA_RAVEX", "USUARIO_SAFE_TRACE", "SENHA_SAFE_TRACE",
                                   "CODIGO_FILIAL_INTEG_MULTI_CTE", "RAZAO_SOCIAL", "DESC_ULTIMA_EXEC_MEC",
                                   "ALMOXARIFADO_PADRAO", "DESCRICAO_ALMOXARIFADO", "TABELA_PRECO_ESTOQUE", "NUMERO_TABELA",
                                   "CONTA_COMPENSACAO_DEV", "CONTA_BANCARIA"})
            EXPECT_TRUE(campo(list, coluna).isNull()) << coluna;

        // Going through the Fundeinfra page keeps the copied collection.
        aberto->mostraPagina(s("tbsFundeinfra"));
        EXPECT_EQ(campo(list, "RECOLHIMENTO_FUNDEINFRA").asString(), s("P"));

        // Nothing is stored before "Grava".
        EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 3), 0);
        // The copied lists wait for the save just as the row does.
        EXPECT_EQ(linhas("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 3), 0);

        // Changes the company after the copy was made, from 3 to 2.
        escolheEmpresaNoEditor(*aberto, 2);
        aberto->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    // This click opens both windows and returns after they close, so the planned steps above run
    // here.
    list.btnNovoAPartirDe->Click();
    // Without this check, a window that never opened would go unnoticed and the expectations
    // inside its plan would simply not run.
    EXPECT_EQ(windows.pending(), 0);

    // Only the companies with parameters that the user may see are offered.
    EXPECT_EQ(oferecidas, (QStringList{s("(01) Empresa 1")}));

    // From here on the values are read from the tables, under company 2.
    EXPECT_EQ(armazenado(2, "BLOQUEIO_TABELA_PRECO"), Value(1));
    EXPECT_EQ(armazenado(2, "CONDICAO_DESCONTO"), Value(s("C")));
    EXPECT_EQ(armazenado(2, "PREFIXO_DOCUMENTO_FUNDEINFRA"), Value(s("FDI-")));
    EXPECT_EQ(armazenado(2, "HORA_NOTIFICACAO_LEMBRETE_TIT"), Value(0.75));
    EXPECT_TRUE(armazenado(2, "ID_EMPRESA_RAVEX").isNull());
    EXPECT_TRUE(armazenado(2, "SENHA_SAFE_TRACE").isNull());
    // The jobs are the save's: the shared cancellation job serves the new company too; the
    // largest exposure has a job of its own, and the other company's is untouched.
    EXPECT_EQ(armazenado(2, "NUMERO_JOB_CANCEL_PEDIDO"), Value(41));
    // Needed beside the next check, since a null would also differ from 42.
    EXPECT_FALSE(armazenado(2, "NUMERO_JOB_MAIOR_EXPOSICAO").isNull());
    EXPECT_NE(armazenado(2, "NUMERO_JOB_MAIOR_EXPOSICAO"), Value(42));
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), Value(42));
    // The source's job must still be there, and once.
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM DBA_JOBS WHERE JOB = 42")), Value(1));
    // The agent types were there when the row was checked.
    EXPECT_EQ(armazenado(2, "VISUALIZAR_TIPO_AGENTE"), Value(1));

    // The number of rows expected in the new company; zero marks a list that is not copied.
    struct Lista {
        const char* tabela;
        std::int64_t copiadas;
        const char* coluna = "CODIGO_EMPRESA";
    };
    for (const Lista& l : std::vector<Lista>{{"ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 2},
                                             {"ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE", 1, "ID_PARAMETRO"},
                                             {"ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF", 1},
                                             {"ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", 1},
                                             {"ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA", 0},
                                             {"ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO", 0}}) {
        // Checks both sides of the copy: the new company has the rows expected, and the source
        // still has its own, two users in the first list and one row in the others. The
        // QByteArrayView makes the comparison go by the text; two plain pointers would be compared
        // by address.
        EXPECT_EQ(linhas(l.tabela, 2, l.coluna), l.copiadas) << l.tabela;
        EXPECT_EQ(linhas(l.tabela, 1, l.coluna), l.tabela == QByteArrayView("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO") ? 2 : 1)
            << l.tabela;
    }
    // In descending order JOÃO comes before ANA, so the first row shows that the second user was
    // copied with the accent intact.
    EXPECT_EQ(session.value(s("SELECT USUARIO FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO WHERE CODIGO_EMPRESA = 2 "
                              "ORDER BY USUARIO DESC")),
              Value(s("JOÃO")));
    EXPECT_EQ(session.value(s("SELECT CODIGO_FORNECEDOR FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF WHERE CODIGO_EMPRESA = 2")),
              Value(10));
}

// The copied lists must outlast a failed save: they stay with the open editor, unwritten, and go
// in with the save that succeeds. The counts at the end would give away either fault, a list lost
// at the refusal or a list written twice.
TEST_F(CopiaParametrosTest, ARefusedSaveStoresNeitherTheRowNorItsListsAndTheNextSaveStoresThemOnce)
{
    session.library().SetEmpresa(2);
    TF_ParametrosVenda list;
    list.show();
    escolhe(1);
    windows.plan([&](QDialog& w) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        // Empties a field that the copy or the new row had filled, so that the save's check stops
        // it.
        campo(list, "CODIGO_BAIXA_CANCELAMENTO_NOTA").clear();
        messages.expect(s("É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
        // The refusal leaves through an exception, and the window stays open with the copy still
        // in it.
        EXPECT_THROW(aberto->B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 2), 0);
        EXPECT_EQ(linhas("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 2), 0);
        // Still counted by ID_PARAMETRO, the column that ties this list to its company.
        EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE", 2, "ID_PARAMETRO"), 0);

        // Puts a value back, so the second save meets the check that stopped the first.
        campo(list, "CODIGO_BAIXA_CANCELAMENTO_NOTA").setValue(Value(1));
        aberto->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    list.btnNovoAPartirDe->Click();
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(armazenado(2, "CONDICAO_DESCONTO"), Value(s("C")));
    // Two rows, as in the source; four would mean that the refused save had left its rows behind.
    EXPECT_EQ(linhas("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 2), 2);
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE", 2, "ID_PARAMETRO"), 1);
}

// Here the copy starts from an editor that already shows company 1 with a change not yet saved.
// The button has to store that change first, since the copy is read from what is stored. Leaving
// afterwards with the answer No must drop the new row and its waiting lists together.
TEST_F(CopiaParametrosTest, TheEditorsNovoAPartirDeSavesTheRowShownThenStartsTheCopyAndLeavingStoresNothing)
{
    session.library().SetEmpresa(3);
    TF_ParametrosVenda list;
    list.show();
    // btnAltera opens the row the list is on, so the list is moved to company 1 first.
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    windows.plan([&](QDialog& w) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        campo(list, "PERCENTUAL_LIMITE_TROCA").setValue(Value(7));
        // Planned while the editor's own plan is running, because the chooser opens on top of it,
        // and before the click that opens it.
        escolhe(1);
        aberto->B_NovoAPartirDe->Click();
        // The row shown was stored; the new one is a copy of company 1 as stored now.
        EXPECT_EQ(armazenado(1, "PERCENTUAL_LIMITE_TROCA"), Value(7));
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        // The stored value was 12.5 until the button saved the row, so 7 proves that the copy was
        // read after that save.
        EXPECT_EQ(campo(list, "PERCENTUAL_LIMITE_TROCA").value(), Value(7));
        EXPECT_EQ(campo(list, "RECOLHIMENTO_FUNDEINFRA").asString(), s("P"));
        EXPECT_TRUE(aberto->lblCopia->isVisibleTo(aberto));
        // The unsaved copy counts as changed data, so leaving asks first; No discards it.
        messages.expect(widgets::MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        aberto->B_Sair->Click();
        EXPECT_FALSE(w.isVisible());
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.pending(), 0);
    // Company 3 had no row before, so any row here would come from the abandoned copy.
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 3), 0);
    EXPECT_EQ(linhas("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 3), 0);
}

// The chooser offers the company the user is on (the list's row, the editor's company), not
// merely the first one; cancelling it starts nothing.
TEST_F(CopiaParametrosTest, TheChooserOffersTheCompanyTheUserIsOn)
{
    // Gives the chooser a second company to offer. With company 1 alone, the first entry and the
    // right entry would be the same.
    session.addParametros(3);
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(3)}));
    // Plans a chooser that must already stand on the given company, and cancels it. More than one
    // entry is required, so that the selection means something. The number is captured by value
    // because the plan runs after this call has ended.
    const auto cancelaEm = [this](int oferecida) {
        windows.plan([oferecida](QDialog& w) {
            auto* janela = qobject_cast<TF_ParametrosVendaEscolhaEmpresa*>(&w);
            ASSERT_NE(janela, nullptr);
            EXPECT_GT(janela->cbxEmpresa->count(), 1);
            EXPECT_EQ(janela->empresa(), Value(oferecida));
            janela->btnCancela->Click();
        });
    };
    cancelaEm(3);
    list.btnNovoAPartirDe->Click();
    EXPECT_EQ(windows.pending(), 0);
    // Back in Browse: cancelling began no new row.
    EXPECT_EQ(list.MainTable->state(), data::DataSetState::Browse);

    windows.plan([&](QDialog&) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        // Planned from inside the open editor, for the chooser that the next click brings up.
        cancelaEm(3);
        aberto->B_NovoAPartirDe->Click();
        // Asks only that no new row was started; the editor may hold its row in another state.
        EXPECT_NE(list.MainTable->state(), data::DataSetState::Insert);
        // No question is planned, unlike in the test that leaves an unsaved copy.
        aberto->B_Sair->Click();
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.pending(), 0);
}

// Calls the reading of the copy directly, with no form open, so the refusal does not depend on the
// chooser leaving such companies out. Company 4 has parameters but is hidden, company 9 does not
// exist and gets the same message, and company 2 is visible but has nothing to copy.
TEST_F(CopiaParametrosTest, ACompanyTheUserMayNotSeeOrWithoutParametersIsNotCopied)
{
    struct Caso {
        int empresa;
        const char* mensagem;
    };
    for (const Caso& c : std::vector<Caso>{{4, "Empresa não permitida para o usuário."},
                                           {9, "Empresa não permitida para o usuário."},
                                           {2, "A empresa escolhida não tem parâmetros cadastrados."}}) {
        SCOPED_TRACE(c.empresa);
        // Planned anew for each case, because each refusal shows its message once.
        messages.expect(widgets::MsgType::Error, s(c.mensagem));
        EXPECT_THROW(parametros::leCopiaEmpresa(session.db(), Value(c.empresa)), data::EAbort);
    }
}

} // namespace

namespace {

// "Exclui" takes the company's lists with its row; a company whose lists were left behind by
// earlier data is copied onto all the same, the copy replacing them.
TEST_F(CopiaParametrosTest, DeletingACompanyTakesItsListsAndACopyOntoLeftoverListsReplacesThem)
{
    // The new row starts on the session's company, so the first copy is saved for company 2
    // without choosing it in the editor.
    session.library().SetEmpresa(2);
    TF_ParametrosVenda list;
    list.show();
    escolhe(1);
    windows.plan([&](QDialog& w) {
        ASSERT_NE(editor(), nullptr);
        editor()->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    list.btnNovoAPartirDe->Click();
    // Makes sure that the row and a list were really stored; otherwise the zero counts after the
    // deletion would prove nothing.
    ASSERT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 2), 1);
    ASSERT_EQ(linhas("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", 2), 1);

    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    // The deletion asks first, so the answer Yes is planned before the click.
    messages.expect(widgets::MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
    list.btnExclui->Click();
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 2), 0);
    // Goes through the program's own table of lists, each with its own company column, so a list
    // added there is checked here with no change to the test.
    for (const parametros::ListaDaEmpresa& lista : parametros::listasDaEmpresa())
        EXPECT_EQ(linhas(lista.tabela, 2, lista.colunaEmpresa), 0) << lista.tabela;
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", 1), 1) << "the other company's lists stay";

    // Company 3 has no parameters but lists from earlier data, one of them the row the copy brings.
    session.insert(s("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"), {{s("CODIGO_EMPRESA"), 3}, {s("USUARIO"), s("ANA")}});
    // ZECA is not in the source's list, so he shows whether the copy replaces the old rows or
    // merely adds to them. ANA is in both, which also covers a row that would otherwise be there
    // twice.
    session.insert(s("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"), {{s("CODIGO_EMPRESA"), 3}, {s("USUARIO"), s("ZECA")}});
    // A list that the copy does not bring, so its row has to be left alone.
    session.insert(s("ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA"),
                   {{s("ID_PARAM_NFE_CONTINGENCIA"), 301}, {s("CODIGO_EMPRESA"), 3}, {s("NUMERO_AUTORIZACAO"), s("AUT-3")}});
    escolhe(1);
    windows.plan([&](QDialog& w) {
        ASSERT_NE(editor(), nullptr);
        // The session is still on company 2, so company 3 has to be chosen before saving.
        escolheEmpresaNoEditor(*editor(), 3);
        editor()->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    list.btnNovoAPartirDe->Click();
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(armazenado(3, "CONDICAO_DESCONTO"), Value(s("C")));
    // One row and not two or three: the old ANA and ZECA went, and the copied ANA came in.
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", 3), 1);
    EXPECT_EQ(session.value(s("SELECT USUARIO FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA WHERE CODIGO_EMPRESA = 3")),
              Value(s("ANA")));
    // A list that had nothing left over receives its two copied rows as usual.
    EXPECT_EQ(linhas("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", 3), 2);
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA", 3), 1) << "the company's own authorisations stay";
}

// A new company whose code already has parameters (the selector starts on the session's
// company) is refused before anything is written, naming the company, with the focus on the
// company selector.
TEST_F(CopiaParametrosTest, ANewCompanyWhoseCodeHasParametersIsRefusedAtTheCompanySelector)
{
    // Company 1 already has parameters, so the new row starts on a code that is taken.
    session.library().SetEmpresa(1);
    TF_ParametrosVenda list;
    list.show();
    windows.plan([&](QDialog& w) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        // The rest of the test rests on this: if the selector started elsewhere, the save would
        // have no reason to refuse.
        ASSERT_EQ(campo(list, "CODIGO_EMPRESA").value(), Value(1));
        // This row comes from btnNovo and has no copied values, so they are filled in by hand. An
        // empty CODIGO_BAIXA_CANCELAMENTO_NOTA, for one, would stop the save for a reason of its
        // own.
        campo(list, "SERIE_NFE_ENT_PRODUTOR_RURAL").setValue(Value(s("920")));
        campo(list, "SERIE_NFE_SAI_PRODUTOR_RURAL").setValue(Value(s("920")));
        campo(list, "CODIGO_BAIXA_CANCELAMENTO_NOTA").setValue(Value(1));
        campo(list, "CODIGO_INSTRUCAO_CANCELAMENTO").setValue(Value(s("01")));
        // The message gives the code and the name, as the selector shows them, and has to be
        // planned before the click.
        messages.expect(widgets::MsgType::Error, s("Já existem parâmetros cadastrados para a empresa (01) Empresa 1. Escolha "
                                                   "outra empresa, ou altere os parâmetros dela pela lista."));
        EXPECT_THROW(aberto->B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(w.isVisible());
        // Asks the form for its own focus widget, which does not depend on the window being the
        // active one.
        EXPECT_EQ(aberto->focusWidget(), aberto->DBLookupComboBox1);
        // Still one row for company 1; with the next check, this shows that the save neither added
        // a second row nor wrote over the first.
        EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 1), 1);
        EXPECT_EQ(armazenado(1, "CONDICAO_DESCONTO"), Value(s("C"))) << "the stored row is untouched";

        // Another company is stored.
        escolheEmpresaNoEditor(*aberto, 2);
        // The same editor and the same row are used again, so a refusal must leave them fit to be
        // saved under another company.
        aberto->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    // Opens the editor and runs the plan above, both saves included.
    list.btnNovo->Click();
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(linhas("ZEBLO_VEN.PARAMETROS", 2), 1);
}

} // namespace
