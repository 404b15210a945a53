// "Crédito e Cobrança" through the loaded module: the two reprocessing runs and the copy of the
// credit-analysis rules call the suite's routines at once, and reach their messages of success.
#include "e2e/Aparencia.h"
#include "e2e/Modulo.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

// The literals hold accented letters in UTF-8, which must match the captions and messages on
// screen letter for letter.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Counts the log rows of one routine. The tests compare the count before and after, so rows left
// by earlier runs do no harm.
long long execucoes(const char* rotina)
{
    return consulta(s("SELECT count(*) FROM \"ZEBLO$LOG_EXECUCAO_ROTINA\" WHERE ROTINA = '%1'").arg(s(rotina))).toLongLong();
}

} // namespace

TEST(CreditoCobranca, ReprocessamentosChegamAoFimComSucesso)
{
    // These names go into the query as they are, so they must equal the logged text, schema and
    // package included.
    const char* acumulo = "ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE";
    const char* exposicao = "ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO";
    const long long antesAcumulo = execucoes(acumulo);
    const long long antesExposicao = execucoes(exposicao);
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            mostraAba(editor, "PageControl1", s("Crédito e Cobrança"));
            mostraAba(editor, "pgCreditoCobranca", s("Maior Acúmulo (CISP) / Maior Exposição Cliente"));
            // The runs are offered once their processing is switched on.
            for (const char* chave : {"chkAtivarAcumulo", "chkAtivarAcumuloMEC"}) {
                // A failed ASSERT leaves only the lambda it stands in. The test itself goes on to
                // the counts at its end.
                auto* marca = controle<QAbstractButton>(editor, chave);
                ASSERT_NE(marca, nullptr) << chave;
                // A click on a box that is already checked would switch it off.
                if (!marca->isChecked())
                    clica(marca);
            }
            struct Caso {
                const char* botao;
                const char* janela;
                const char* titulo;
            } casos[] = {
                {"btn_Reprocessar", "F_ParametrosVendaDetalheReprocessarMaiorAcumulo", "Reprocessar Maior Acúmulo"},
                {"btn_ReprocessarMEC", "F_ParametrosVendaDetalheReprocessarMaiorExposicao",
                 "Reprocessar Maior Exposição Cliente"},
            };
            for (const Caso& c : casos) {
                // The first lambda makes the click that opens the dialog and the second works in
                // it, so everything up to "Sair" belongs inside the second.
                comJanela([&] { clica(controle(editor, c.botao)); },
                          [&](QWidget& dialogo) {
                              EXPECT_EQ(dialogo.objectName(), s(c.janela));
                              EXPECT_EQ(dialogo.windowTitle(), s(c.titulo));
                              esperaSemCortes(dialogo);
                              // One customer, typed into the customer edit.
                              digita(controle(dialogo, "edtClienteMac"), s("0"));
                              // The message answers the click, so the click is handed to the
                              // helper together with the text to expect.
                              comMensagem([&] { clica(botao(dialogo, s("Reprocessar"))); },
                                          s("Reprocessamento concluído com sucesso!"));
                              clica(botao(dialogo, s("Sair")));
                          });
            }
            // The answer "Não" refuses to store the editor's record. The log rows of the two runs
            // are expected all the same.
            comMensagem([&] { clica(botao(editor, s("Sair"))); }, s("Deseja gravar o registro?"), s("Não"));
        });
    });
    // Exactly one new row for each routine: a run that never reached the routine fails here, and
    // so does one that called it twice, even if the success message appeared.
    EXPECT_EQ(execucoes(acumulo), antesAcumulo + 1);
    EXPECT_EQ(execucoes(exposicao), antesExposicao + 1);
}

TEST(CreditoCobranca, CopiarRegrasChamaARotinaDaSuite)
{
    // This routine belongs to another schema and package than the two of the reprocessing test.
    const char* rotina = "ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO";
    const long long antes = execucoes(rotina);
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            mostraAba(editor, "PageControl1", s("Crédito e Cobrança"));
            mostraAba(editor, "pgCreditoCobranca", s("Análise Crédito"));
            auto* ativa = controle<QAbstractButton>(editor, "chkAtivarControleAnaliseCredito");
            ASSERT_NE(ativa, nullptr);
            if (!ativa->isChecked())
                clica(ativa);
            // One click leads to two windows in turn, listed in the order they appear: the
            // question, answered "Sim", and then the message of success.
            comJanelas([&] { clica(controle(editor, "SpB_CopiarRegrasAnaliseCredito")); },
                       {mensagem(s("Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"), s("Sim")),
                        mensagem(s("Copia realizada com sucesso"))});
            // Unlike the reprocessing test, this one expects no question about storing the record
            // on the way out.
            clica(botao(editor, s("Sair")));
        });
    });
    EXPECT_EQ(execucoes(rotina), antes + 1);
}
