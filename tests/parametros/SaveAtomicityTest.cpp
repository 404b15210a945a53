// A save stores everything it does or nothing: for every statement that a save sends, that
// statement is made to fail as a lost connection would, and the database must be exactly as it
// was before the save, with the row still in edit holding what the user typed.
#include "GravacaoFixture.h"

#include "data/sqlite/OracleRaw.h"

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

} // namespace
} // namespace parametros_test
