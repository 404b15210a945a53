// "Comparar empresas": what differs between two companies' rows and lists, the companies the
// user may not see, and the CSV file of a comparison.
#include "TestSession.h"

#include "data/Errors.h"
#include "parametros/ComparacaoEmpresas.h"
#include "parametros/CopiaParametros.h"
#include "widgets/testing/GTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using data::Value;
using parametros_test::s;
using widgets::testing::ScriptedMessages;

namespace {

// Companies 1 and 2 hold rows that match, differ or exist on one side, so one comparison of the
// two meets each outcome the tests look for. Company 3 has a row but is hidden from the user, and
// company 4 is visible but has no row, which separates the two reasons for a refusal. The tests
// read this data and change none of it, yet their expected lists are exact: a row added in the
// constructor also has to be added to the expected differences.
class ComparacaoEmpresasTest : public ::testing::Test {
protected:
    ComparacaoEmpresasTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, s("Goiânia"));
        session.addCompany(2, s("Anápolis"));
        // The false makes this a company the user may not see.
        session.addCompany(3, s("Oculta"), false);
        session.addCompany(4, s("Sem parâmetros"));
        session.addParametros(1, {{s("BLOQUEIO_TABELA_PRECO"), 1},
                                  {s("CONDICAO_DESCONTO"), s("C")},
                                  {s("PERCENTUAL_LIMITE_TROCA"), 12.5},
                                  {s("HORA_NOTIFICACAO_LEMBRETE_TIT"), 0.75},
                                  {s("SERIE"), s("1")},
                                  {s("LINK_BASE_CAMPANHA_VENDA"), s("https://a")},
                                  {s("DIAS_MAXIMO_ENTREGA"), 3},
                                  {s("NUMERO_JOB_CANCEL_PEDIDO"), 41}});
        // Equal values are written differently on purpose: 3.0 here stands against the integer 3
        // of company 1, so the comparison has to go by value and not by number type.
        // LINK_BASE_CAMPANHA_VENDA is left out, which sets a null against company 1's text.
        session.addParametros(2, {{s("BLOQUEIO_TABELA_PRECO"), 0},
                                  {s("CONDICAO_DESCONTO"), s("C")},
                                  {s("PERCENTUAL_LIMITE_TROCA"), 12.50},
                                  {s("HORA_NOTIFICACAO_LEMBRETE_TIT"), 0.25},
                                  {s("SERIE"), s("2")},
                                  {s("DIAS_MAXIMO_ENTREGA"), 3.0},
                                  {s("NUMERO_JOB_CANCEL_PEDIDO"), 55}});
        // The hidden company gets a row of its own, so a refusal of company 3 can come from the
        // user's permission and not from missing parameters.
        session.addParametros(3);
        // One counter serves the three lists, so no two rows share an id. BIA is row 102 in
        // company 1 and row 103 in company 2, and still has to count as the same entry: rows are
        // paired by what they say, not by id.
        int id = 100;
        const auto usuario = [&](int empresa, const char* nome) {
            session.insert(s("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO"),
                           {{s("ID_PERMISSAO_CANCELAR_ROMANEIO"), ++id}, {s("CODIGO_EMPRESA"), empresa}, {s("USUARIO"), s(nome)}});
        };
        // ANA is in company 1 alone, CAIO in company 2 alone and BIA in both, which gives one row
        // for each side and one that must not be reported.
        usuario(1, "ANA");
        usuario(1, "BIA");
        usuario(2, "BIA");
        usuario(2, "CAIO");
        // The same agent 9 is in both companies with 3 days against 5, so the key matches and a
        // value differs. This is the one case that yields a difference of the third kind, "A<>B".
        for (const auto& [empresa, horas] : {std::pair{1, 3}, std::pair{2, 5}})
            session.insert(s("ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN"), {{s("ID_PARAMETROS_EXCECAO_AGT_CAN"), ++id},
                                                                         {s("CODIGO_EMPRESA"), empresa},
                                                                         {s("CODIGO_REPRESENTANTE"), 9},
                                                                         {s("DIAS_CANCELAMENTO"), horas}});
        // Delivery days in company 1 only: the days, in the week's order, and the times as the editor
        // shows them.
        session.insert(s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED"), {{s("ID_PARAMETROS_DT_ENTREGA_PED"), ++id},
                                                                  {s("CODIGO_EMPRESA"), 1},
                                                                  {s("DIA_SEMANA"), 2},
                                                                  {s("SEQUENCIAL_REGIAO_VENDA"), 7},
                                                                  {s("ATE_HORARIO"), 17.0 / 24.0},
                                                                  {s("ATE_NUMERO_DIAS"), 1},
                                                                  {s("APOS_HORARIO"), 17.5 / 24.0},
                                                                  {s("APOS_NUMERO_DIAS"), 2}});
        // Region, day counts and the later time stay null here. The expected text for this row
        // leaves those columns out instead of showing them empty.
        session.insert(s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED"), {{s("ID_PARAMETROS_DT_ENTREGA_PED"), ++id},
                                                                  {s("CODIGO_EMPRESA"), 1},
                                                                  {s("DIA_SEMANA"), 4},
                                                                  {s("ATE_HORARIO"), 11.0 / 24.0}});
    }

    parametros_test::TestSession session;
    ScriptedMessages messages;
};

// Each case names a column and the answer expected for it, with three possible answers: true for
// different, false for equal, and no value when the comparison does not list the column at all.
// The third keeps a column that is left out on purpose from passing as one that is merely equal.
TEST_F(ComparacaoEmpresasTest, StoredValuesThatDifferAreFoundWhateverTheirKind)
{
    const parametros::Comparacao c = parametros::comparaEmpresas(session.db(), Value(1), Value(2));
    EXPECT_EQ(c.nomeA, s("Goiânia"));
    EXPECT_EQ(c.nomeB, s("Anápolis"));
    // Looks the column up among the compared values. The explicit std::optional<bool> gives both
    // branches of the conditional a common type; a plain bool beside std::nullopt would not
    // compile.
    const auto difere = [&c](const char* coluna) -> std::optional<bool> {
        const auto it = std::find_if(c.valores.begin(), c.valores.end(),
                                     [&](const parametros::ValorComparado& v) { return v.coluna == s(coluna); });
        return it == c.valores.end() ? std::nullopt : std::optional<bool>(it->difere);
    };
    struct Caso {
        const char* coluna;
        std::optional<bool> difere;
    };
    for (const Caso& caso : std::vector<Caso>{
             {"BLOQUEIO_TABELA_PRECO", true},           // a flag
             {"CONDICAO_DESCONTO", false},              // a code, the same
             {"PERCENTUAL_LIMITE_TROCA", false},        // 12.5 and 12.50
             {"DIAS_MAXIMO_ENTREGA", false},            // 3 and 3.0
             {"HORA_NOTIFICACAO_LEMBRETE_TIT", true},   // a time of day
             {"SERIE", true},                           // a text code
             {"LINK_BASE_CAMPANHA_VENDA", true},        // a text and null
             {"ATIVA_HORARIO_PEDIDOS", false},          // null on both
             {"CODIGO_EMPRESA", std::nullopt},          // not a setting
             {"NUMERO_JOB_CANCEL_PEDIDO", std::nullopt},  // the company's job
         })
        EXPECT_EQ(difere(caso.coluna), caso.difere) << caso.coluna;
    // The descriptions read beside the row come with it (the hour as the screen shows it).
    EXPECT_EQ(c.linhaA.value(s("DESC_HORA_NOTIF_LEMBRETE_TIT")), Value(s("18:00")));
}

// Turns each list difference into one line of text and compares the whole sequence, so the order
// counts too: lists in their expected order, and within the user list the row of the first company
// before that of the second. BIA, present in both companies, must not appear. The total is then
// checked as the five list differences plus the values marked as different.
TEST_F(ComparacaoEmpresasTest, ListRowsInOneCompanyOnlyOrDifferentAreFound)
{
    const parametros::Comparacao c = parametros::comparaEmpresas(session.db(), Value(1), Value(2));
    // A difference carries the position of its list, not its name, so d.lista is used as an index
    // into this same sequence.
    const auto& listas = parametros::listasDaEmpresa();
    QStringList achadas;
    for (const parametros::DiferencaLista& d : c.listas) {
        const char* tipo = d.tipo == parametros::DiferencaLista::Tipo::SoNaPrimeira ? "A"
                           : d.tipo == parametros::DiferencaLista::Tipo::SoNaSegunda ? "B"
                                                                                     : "A<>B";
        // The five texts go in with a single arg call, which replaces the markers in one pass; a
        // percent sign inside a key or a text is therefore not taken for a marker.
        achadas << s("%1 | %2 | %3 | %4 | %5").arg(s(listas[d.lista].tabela), s(tipo), d.chave, d.textoA, d.textoB);
    }
    // The stored numbers come back as the user reads them: day 2 is Segunda-Feira, 17.0 / 24.0 is
    // 17:00 and 17.5 / 24.0 is 17:30. A row of the first company alone fills the first text and
    // leaves the second empty, hence the lines that end in a bar and a space.
    EXPECT_EQ(achadas, (QStringList{
                           s("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO | A | Usuário: ANA |  | "),
                           s("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO | B | Usuário: CAIO |  | "),
                           s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED | A | Dia da semana: Segunda-Feira; Região de venda: 7 | "
                             "Até o horário: 17:00; Dias até o horário: 1; Após o horário: 17:30; Dias após o horário: 2 | "),
                           s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED | A | Dia da semana: Quarta-Feira | Até o horário: 11:00 | "),
                           s("ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN | A<>B | Agente: 9 | "
                             "Dias para cancelamento: 3 | Dias para cancelamento: 5"),
                       }));
    // One difference per setting and per list row.
    EXPECT_EQ(c.quantidadeDiferencas(),
              5 + std::count_if(c.valores.begin(), c.valores.end(), [](const auto& v) { return v.difere; }));
}

// A refusal is an error message followed by EAbort, and it names the company at fault whichever
// side it is on, as the pairs 3, 1 and 1, 3 show. Company 99 was never added and gets the same
// message as the hidden company 3. Reading the hidden row directly does not throw: it gives an
// empty result.
TEST_F(ComparacaoEmpresasTest, CompaniesTheUserMayNotSeeOrWithoutParametersAreRefused)
{
    struct Caso {
        int a, b;
        const char* mensagem;
    };
    for (const Caso& caso : std::vector<Caso>{{3, 1, "Empresa 3 não permitida para o usuário."},
                                              {1, 3, "Empresa 3 não permitida para o usuário."},
                                              {1, 99, "Empresa 99 não permitida para o usuário."},
                                              {4, 1, "A empresa 4 não tem parâmetros cadastrados."}}) {
        SCOPED_TRACE(caso.mensagem);
        // The message has to be planned before the call that shows it.
        messages.expect(widgets::MsgType::Error, s(caso.mensagem));
        EXPECT_THROW(parametros::comparaEmpresas(session.db(), Value(caso.a), Value(caso.b)), data::EAbort);
    }
    // Read directly, a hidden company's row is not read either.
    EXPECT_TRUE(parametros::leLinhaParametros(session.db(), Value(3)).isEmpty());
}

TEST(CsvRelatorio, EveryFieldIsQuotedAndTheFileIsUtf8WithItsMark)
{
    // The first row holds what could break a field: quotes, which are doubled, and a semicolon,
    // which is the separator. The second has empty fields and a line break inside a text, kept as
    // a bare \n while records end in \r\n. The texts X and Y must not show up in the file, and the
    // final flag becomes Sim or Não.
    const std::vector<parametros::LinhaRelatorio> linhas{
        {s("Pedido"), s("Tabela de Preço › Geral"), s("Limite \"Troca\""), s("12,50"), s("1;2"), s("X"), true},
        {s("Integração"), {}, s("Observação"), s("linha 1\nlinha 2"), {}, s("Y"), false},
    };
    const QByteArray csv = parametros::csvRelatorio(linhas, s("(01) Goiânia"), s("(02) Anápolis"));
    // The three bytes of the mark are joined as raw bytes in front of the text, which is encoded
    // separately by toUtf8. The two company names given to the call are expected as column titles.
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF") +
                                s("\"Aba\";\"Página\";\"Configuração\";\"(01) Goiânia\";\"(02) Anápolis\";\"Diferente\"\r\n"
                                  "\"Pedido\";\"Tabela de Preço › Geral\";\"Limite \"\"Troca\"\"\";\"12,50\";\"1;2\";\"Sim\"\r\n"
                                  "\"Integração\";\"\";\"Observação\";\"linha 1\nlinha 2\";\"\";\"Não\"\r\n")
                                    .toUtf8();
    EXPECT_EQ(csv, esperado);
}

} // namespace
