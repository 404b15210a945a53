// A save stores everything it does or nothing: for every statement that a save sends, that
// statement is made to fail as a lost connection would, and the database must be exactly as it
// was before the save, with the row still in edit holding what the user typed.
#include "GravacaoFixture.h"
#include "support/Printers.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "widgets/Edits.h"

#include "data/sqlite/OracleRaw.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"

#include <functional>

using data::Value;

namespace parametros_test {
namespace {

class AtomicidadeTest : public GravacaoTest {
protected:
    AtomicidadeTest()
    {
        editor.MainTable = lista.MainTable;
        const auto traduz = session.db().translate;
        session.db().translate = [this, traduz](const QString& sql) {
            if (++enviados_ == falhaEm_)
                throw data::DatabaseError(s("ORA-03113: fim de arquivo no canal de comunicação"), 3113);
            return traduz ? traduz(sql) : sql;
        };
    }

    // Every table's rows, in the order they are kept.
    QString retrato()
    {
        QString texto;
        const auto tabelas = data::oracle::runSqlite(
            session.db(), s("SELECT NAME FROM SQLITE_SCHEMA WHERE TYPE = 'table' ORDER BY NAME"));
        for (const auto& tabela : tabelas) {
            texto += tabela[0].toText() + u'\n';
            for (const auto& linha : data::oracle::runSqlite(session.db(), s("SELECT * FROM \"%1\" ORDER BY ROWID")
                                                                               .arg(tabela[0].toText()))) {
                for (const Value& v : linha)
                    texto += (v.isNull() ? s("<nulo>") : v.toText()) + u'|';
                texto += u'\n';
            }
        }
        return texto;
    }

    // Runs the save once for each statement it sends, that statement failing; `prepara` puts
    // the row into edit with the user's values before each try. Returns the number of
    // statements of the save, which succeeds on the last try.
    int falhaCadaComando(const std::function<void()>& prepara, const char* colunaDoUsuario)
    {
        const QString antes = retrato();
        for (int comando = 1; comando < 400; ++comando) {
            SCOPED_TRACE(comando);
            prepara();
            const Value digitado = campo(colunaDoUsuario).value();
            enviados_ = 0;
            falhaEm_ = comando;
            bool falhou = false;
            try {
                if (grava_)
                    grava_();
                else
                    editor.Grava();
            } catch (const data::DatabaseError& e) {
                falhou = true;
                EXPECT_TRUE(e.message().startsWith(s("ORA-03113"))) << e.message().toStdString();
            }
            falhaEm_ = 0;
            if (!falhou) {
                EXPECT_LT(enviados_, comando) << "the save succeeded although a statement failed";
                EXPECT_NE(retrato(), antes) << "the save stored nothing";
                return comando - 1;
            }
            EXPECT_EQ(retrato(), antes) << "something of the failed save was stored";
            EXPECT_TRUE(lista.MainTable->editing()) << "the row is still in edit";
            EXPECT_EQ(campo(colunaDoUsuario).value(), digitado) << "with what the user typed";
            lista.MainTable->cancel();
            lista.MainTable->cancelUpdates();
        }
        ADD_FAILURE() << "the save never succeeded";
        return 0;
    }

    // The save tried, when not the frame's (the editor's own, which writes the change history).
    std::function<void()> grava_;
    int enviados_ = 0;
    int falhaEm_ = 0;
};

TEST_F(AtomicidadeTest, AChangedRowWithEveryJobProcessIsStoredWholeOrNotAtAll)
{
    session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Lembrete")}});
    // Company 2 runs order cancellation at 06:00: company 1 joins its job and copies its hour.
    session.addParametros(2, {{s("CANCELAR_AUT_PEDIDOS"), 1}, {s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), 0.25}});
    const int comandos = falhaCadaComando(
        [&] {
            altera(1);
            define({{s("PERCENTUAL_LIMITE_TROCA"), 7.5},
                    {s("DADOS_ADICIONAIS_DANFE"), s("Pedido <numero_pedido>")},
                    {s("CANCELAR_AUT_PEDIDOS"), 1}, {s("DESC_HR_EXECUCAO_CANCEL_PED"), s("06:00")},
                    {s("NOTIFICAR_TITULO_VENCENDO"), 1}, {s("ID_AUTO_TEXTO"), 70}, {s("DESC_HORA_NOTIF_LEMBRETE_TIT"), s("05:00")},
                    {s("ATIVA_POLITICA_PONTUALIDADE"), 1}, {s("DESC_HR_EXECUCAO_PONTUALIDADE"), s("01:00")},
                    {s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}, {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30},
                    {s("ULTIMA_COMPRA_REALIZADA"), 60}, {s("DESC_HR_EXECUCAO_INATIVIDADE"), s("02:00")},
                    {s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1}, {s("DESC_HR_EXECUCAO_INADIMPLE"), s("03:00")},
                    {s("PROCESSA_MAIOR_ACUMULO"), 1}, {s("DESC_HR_EXECUCAO_MAC"), s("04:00")},
                    {s("PROCESSA_MAIOR_EXPOSICAO"), 1}, {s("DESC_HR_EXECUCAO_MEC"), s("04:30")}});
        },
        "PERCENTUAL_LIMITE_TROCA");
    EXPECT_GT(comandos, 15);
    EXPECT_EQ(armazenado(1, "PERCENTUAL_LIMITE_TROCA"), Value(7.5));
    EXPECT_EQ(armazenado(1, "DADOS_ADICIONAIS_DANFE"), Value(s("Pedido <numero_pedido>")));
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM DBA_JOBS")), Value(7));
}

TEST_F(AtomicidadeTest, ANewCompanyIsStoredWholeOrNotAtAll)
{
    const int comandos = falhaCadaComando(
        [&] {
            insere(3);
            define({{s("PERCENTUAL_LIMITE_TROCA"), 3},
                    {s("DADOS_ADICIONAIS_DANFE"), s("Texto da nota")},
                    {s("CANCELAR_AUT_PEDIDOS"), 1}, {s("DESC_HR_EXECUCAO_CANCEL_PED"), s("07:00")}});
        },
        "PERCENTUAL_LIMITE_TROCA");
    EXPECT_GT(comandos, 3);
    EXPECT_EQ(armazenado(3, "PERCENTUAL_LIMITE_TROCA"), Value(3));
    EXPECT_EQ(armazenado(3, "DADOS_ADICIONAIS_DANFE"), Value(s("Texto da nota")));
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM DBA_JOBS")), Value(1));
}

// The editor as the save meets it: its pages built, its controls bound to a source of their own
// so that no display rule of theirs sends statements while the list's row is stored.
struct EditorReal {
    explicit EditorReal(TF_ParametrosVenda& lista)
        : semLinha(&module::DBXConnection()), semTela(&semLinha, &lista), editor(&semTela, &lista)
    {
        editor.MainTable = lista.MainTable;
        parametros::F_ParametrosVendaDetalhe = &editor;
    }
    ~EditorReal() { parametros::F_ParametrosVendaDetalhe = nullptr; }
    data::Query semLinha;  // never opened
    data::DataSource semTela;
    TF_ParametrosVendaDetalhe editor;
};

// The editor's own save writes the change history in the save's transaction: a save that fails
// at any statement leaves no entry (nor anything else); the one that succeeds records exactly
// the changed columns, once each, with the row's key and the user, a password masked, and the
// invoice text only through the database's own record of it.
TEST_F(AtomicidadeTest, TheChangeHistoryIsWrittenWithTheRowOrNotAtAll)
{
    EditorReal real(lista);
    // A first save completes the stored row with the values every save gives it.
    altera(1);
    real.editor.Grava();
    session.db().exec(s("DELETE FROM ZEBLO.PARAMETRO_LOG"));
    const Value ambiente = armazenado(1, "IDENTIFICACAO_AMBIENTE_NFE");
    ASSERT_NE(ambiente, Value(2));

    grava_ = [&] { real.editor.Grava(); };
    falhaCadaComando(
        [&] {
            altera(1);
            define({{s("PERCENTUAL_LIMITE_TROCA"), 7.5},
                    {s("IDENTIFICACAO_AMBIENTE_NFE"), 2},
                    {s("SENHA_WS_VISILOG"), s("segredo")},
                    {s("DADOS_ADICIONAIS_DANFE"), s("Pedido <numero_pedido>")}});
        },
        "PERCENTUAL_LIMITE_TROCA");

    QStringList entradas;
    for (const auto& linha : data::oracle::runSqlite(
             session.db(), s("SELECT NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, USUARIO, VALOR_ANTERIOR, VALOR_ATUAL, "
                             "DATA_ALTERACAO IS NOT NULL FROM ZEBLO$PARAMETRO_LOG ORDER BY NOME_CAMPO"))) {
        QStringList campos;
        for (const Value& v : linha)
            campos << (v.isNull() ? s("<nulo>") : v.toText());
        entradas << campos.join(u'|');
    }
    EXPECT_EQ(entradas, QStringList({
                            s("ZEBLO_VEN.PARAMETROS|DADOS_ADICIONAIS_DANFE|CODIGO_EMPRESA: 1|VENDAS|<nulo>|Pedido <numero_pedido>|1"),
                            s("ZEBLO_VEN.PARAMETROS|IDENTIFICACAO_AMBIENTE_NFE|CODIGO_EMPRESA: 1|VENDAS|%1|2|1").arg(ambiente.isNull() ? s("<nulo>") : ambiente.toText()),
                            s("ZEBLO_VEN.PARAMETROS|PERCENTUAL_LIMITE_TROCA|CODIGO_EMPRESA: 1|VENDAS|<nulo>|7,5|1"),
                            s("ZEBLO_VEN.PARAMETROS|SENHA_WS_VISILOG|CODIGO_EMPRESA: 1|VENDAS|<nulo>|********|1"),
                        }));

    // Saving again with nothing changed records nothing more (the invoice text is written from
    // its memo on every save).
    altera(1);
    for (widgets::DBMemo* memo : real.editor.findChildren<widgets::DBMemo*>())
        if (memo->dataField() == s("DADOS_ADICIONAIS_DANFE"))
            memo->setPlainText(s("Pedido <numero_pedido>"));
    real.editor.Grava();
    QStringList depois;
    for (const auto& linha : data::oracle::runSqlite(session.db(), s("SELECT NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL FROM "
                                                                      "ZEBLO$PARAMETRO_LOG ORDER BY ID_PARAMETRO_LOG")))
        depois << linha[0].toText() + u'|' + linha[1].toText() + u'|' + linha[2].toText();
    EXPECT_EQ(depois.size(), 4) << depois.join(u'\n').toStdString();
}

// A save that the row's checks refuse records no history, although columns had changed.
TEST_F(AtomicidadeTest, ARefusedSaveRecordsNoHistory)
{
    EditorReal real(lista);
    altera(1);
    define({{s("PERCENTUAL_LIMITE_TROCA"), 7.5}, {s("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}});
    mensagens.expect(widgets::MsgType::Warning,
                     s("Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique"));
    EXPECT_THROW(real.editor.Grava(), data::EAbort);
    EXPECT_EQ(mensagens.pending(), 0);
    EXPECT_TRUE(lista.MainTable->editing());
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO.PARAMETRO_LOG")), Value(0));
}

} // namespace
} // namespace parametros_test
