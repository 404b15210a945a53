/*
 * Builds suite databases in memory, fills them with demo data and checks the result with plain
 * SQLite queries. A small helper creates the schema and loads the rows in its constructor, so a
 * test starts from a finished load and then asks for single numbers, often the count of rows that
 * break a rule. Tables carry their stored names, such as ZEBLO_FIS$EMPRESA, because the queries go
 * straight to the sqlite3 handle. The tests move from companies and sequences to lookups,
 * references and save rules, then to larger scales and refused options. No database is shared
 * between tests.
 */
#include "suitedb/DemoData.h"

#include "data/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <optional>

namespace {

using testing_support::memoryDatabase;

// A suite database with the schema and the demo data of the given options.
class DemoData {
public:
    // Each object owns a new database, so the options of one test cannot disturb another. Without
    // an argument the default scale is loaded.
    explicit DemoData(const suitedb::DemoOptions& options = {}) : db(memoryDatabase())
    {
        // The tables must exist before the load inserts into them. An exception from either call
        // leaves the constructor, and the test that declared the object fails.
        suitedb::createSchema(*db);
        suitedb::loadDemoData(*db, options);
    }

    // The first column of the first row, or nothing when there is no row.
    std::optional<qint64> value(const QString& sql, std::optional<qint64> bind = {}) const
    {
        // Stays null when the prepare below fails, which is what the early return tests.
        sqlite3_stmt* stmt = nullptr;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a
        // void function. The failure is recorded here and the function goes on to return nothing.
        EXPECT_EQ(sqlite3_prepare_v2(db->handle(), sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db->handle());
        if (!stmt)
            return {};
        // Only the first marker is bound. SQLite reads an unbound marker as null, so a query with
        // a second "?" would silently compare with null; such a query has to put its values in the
        // text.
        if (bind)
            sqlite3_bind_int64(stmt, 1, *bind);
        // A null in the first column gives nothing too, just like a result without rows. So max()
        // over an empty table, which returns one row holding null, comes back empty, and callers
        // that need a number must test for it.
        std::optional<qint64> out;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            out = sqlite3_column_int64(stmt, 0);
        // The statement is released on the path that prepared it, after the column has been read,
        // since its values belong to the statement.
        sqlite3_finalize(stmt);
        return out;
    }

    // A table name cannot be bound, so it is put into the text. A failed query gives -1, which
    // equals no real count and also fails the "greater than 0" tests.
    qint64 count(const QString& table) const { return value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).value_or(-1); }

    std::unique_ptr<data::SqliteConnection> db;
};

TEST(DemoDataTest, DefaultScaleBuildsTheCompaniesAndTheirParameters)
{
    // The same options go to demoLayout() and to the load, so the layout describes exactly the
    // rows that the queries below count.
    const suitedb::DemoOptions options;
    const suitedb::DemoLayout layout = suitedb::demoLayout(options);
    DemoData demo(options);

    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_FIS$EMPRESA")), options.companies);
    // The hidden company has the highest code: with 12 companies it is company 12.
    EXPECT_EQ(layout.hiddenCompany, options.companies);
    // Branches are registered, and neither the hidden company nor a head is a branch.
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_FIS$FILIAL")), layout.headOf.size());
    // An empty map would let the loop below pass without checking a single branch.
    EXPECT_FALSE(layout.headOf.isEmpty());
    EXPECT_FALSE(layout.headOf.contains(layout.hiddenCompany));
    // The key is the branch and the value its head, while the table holds the branch in
    // CODIGO_EMPRESA_FILIAL and the head in CODIGO_EMPRESA. A branch without a row gives nothing,
    // which does not equal the head.
    for (auto it = layout.headOf.cbegin(); it != layout.headOf.cend(); ++it)
        EXPECT_EQ(demo.value(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEBLO_FIS$FILIAL WHERE CODIGO_EMPRESA_FILIAL = ?"), it.key()), it.value());

    // Most companies have parameters, the hidden one too; one visible company has none yet.
    ASSERT_NE(layout.companyWithoutParameters, 0);
    EXPECT_NE(layout.companyWithoutParameters, layout.hiddenCompany);
    // One row for each company but one: 12 companies give 11 rows. The two queries after it pin
    // down which company has none and that the hidden one has exactly one.
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_VEN$PARAMETROS")), options.companies - 1);
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = ?"), layout.companyWithoutParameters), 0);
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = ?"), layout.hiddenCompany), 1);

    // The rows start as the editor starts a new row and pass the always-required checks.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE IDENTIFICACAO_AMBIENTE_NFE = 1 AND UTILIZA_NFE = 1 "
                                        "AND CODIGO_BAIXA_CANCELAMENTO_NOTA IS NOT NULL AND CODIGO_INSTRUCAO_CANCELAMENTO IS NOT NULL "
                                        "AND HORA_NOTIFICACAO_LEMBRETE_TIT = 0.25 AND NUMERO_JOB_CANCEL_PEDIDO IS NULL")),
              options.companies - 1);

    // Users of the demo are employees, with the main user first.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_RH$FUNCIONARIO WHERE USERNAME = 'VENDAS'")), 1);
    EXPECT_EQ(suitedb::demoUsers().constFirst(), QStringLiteral("VENDAS"));
}

TEST(DemoDataTest, SequencesContinueAfterTheLoadedKeys)
{
    // A sequence must stand at the highest key already loaded. If it stood lower, the next row a
    // screen inserts would draw a key that a demo row already has.
    DemoData demo;
    struct Case {
        const char* sequence;
        const char* table;
        const char* key;
    };
    const Case cases[] = {
        {"ZEBLO_VEN$SQ_PARAMETROS_DT_ENTREGA_PED", "ZEBLO_VEN$PARAMETROS_DT_ENTREGA_PED", "ID_PARAMETROS_DT_ENTREGA_PED"},
        {"ZEBLO_VEN$SQ_ALCADA_LIMITE_CREDITO", "ZEBLO_VEN$ALCADA_LIMITE_CREDITO", "ID_ALCADA_LIMITE_CREDITO"},
        {"ZEBLO_VEN$SQ_PERMISSAO_ANALISE_CREDITO", "ZEBLO_VEN$PERMISSAO_ANALISE_CREDITO", "ID_PERMISSAO_CREDITO"},
        {"ZEBLO_VEN$SEQ_PARAMETROS_FORNECEDOR_UF", "ZEBLO_VEN$PARAMETROS_FORNECEDOR_UF", "ID_PARAMETROS_FORNECEDOR_UF"},
        {"ZEBLO_VEN$SQ_PARAMETRO_ESTACAO_EXPEDICAO", "ZEBLO_VEN$PARAMETROS_ESTACAO_EXPEDICAO", "ID_PARAMETRO_ESTACAO_EXPEDICAO"},
        {"ZEBLO_VEN$SQ_USUARIO_EXCECAO_HORARIO", "ZEBLO_VEN$USUARIO_EXCECAO_HORARIO", "ID_USUARIO_EXCECAO_HORARIO"},
    };
    for (const Case& c : cases) {
        // Column and table names are put into the text because identifiers cannot be bound. They
        // come from the list above and need no quoting.
        const auto maxKey = demo.value(QStringLiteral("SELECT max(%1) FROM %2").arg(QString::fromLatin1(c.key), QString::fromLatin1(c.table)));
        // Must stop the test here. With an empty table maxKey would hold nothing, an unregistered
        // sequence would also read as nothing, and the two would compare equal below.
        ASSERT_TRUE(maxKey.has_value()) << c.table;
        // Equal and not merely at least: with a highest key of 24 the sequence holds 24 and the
        // next draw gives 25, without a gap.
        EXPECT_EQ(demo.value(QStringLiteral("SELECT VALUE FROM SEQUENCES WHERE NAME = '%1'").arg(QString::fromLatin1(c.sequence))), maxKey)
            << c.sequence;
    }
}

// Each code field of the editor has a valid code (1), an inactive one (4) and an unknown one.
TEST(DemoDataTest, LookupTablesHoldValidInactiveAndUnknownCodes)
{
    DemoData demo;
    struct Case {
        const char* what;
        const char* activeFlagOfCode;  // one row with the flag (1 active, 0 not) for the code bound to ?
    };
    // Some tables number their rows from an offset, which the query adds: for the warehouse, code
    // 1 reads row 1001 and code 4 reads row 1004. That lets one loop ask each table for the same
    // three codes.
    const Case cases[] = {
        {"transportadora (entidade)", "SELECT E.ATIVA FROM ZEBLO_VEN$TRANSPORTADORA T JOIN ZEBLO_VEN$ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE "
                                      "WHERE T.SEQUENCIAL_TRANSPORTADORA = ?"},
        {"fornecedor (entidade)", "SELECT E.ATIVA FROM ZEBLO_MAT$FORNECEDOR F JOIN ZEBLO_VEN$ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
                                  "WHERE F.CODIGO_FORNECEDOR = ?"},
        {"agente (entidade)", "SELECT E.ATIVA FROM ZEBLO_FIN$REPRESENTANTE R JOIN ZEBLO_VEN$ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
                              "WHERE R.CODIGO_REPRESENTANTE = ?"},
        {"emitente CT-e", "SELECT E.ATIVA FROM ZEBLO_VEN$ENTIDADE E WHERE E.CODIGO_ENTIDADE = 1000 + ?"},
        {"almoxarifado", "SELECT ATIVO FROM ZEBLO_MAT$ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 1000 + ?"},
        {"categoria de entrada", "SELECT ATIVA FROM ZEBLO_MAT$CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = ?"},
        {"layout", "SELECT ATIVO FROM ZEBLO_VEN$LAYOUT_EXP WHERE ID_LAYOUT_EXP = ?"},
        {"objeto de custo", "SELECT ATIVO FROM ZEBLO_GER$OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = ?"},
        {"empenho", "SELECT ATIVO FROM ZEBLO_GER$EMPENHO WHERE CODIGO_EMPENHO = ?"},
        {"conta contábil", "SELECT ATIVA FROM ZEBLO_FIS$CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 1000 + ?"},
        {"câmara", "SELECT ATIVO FROM ZEBLO_MAT$CAMARA WHERE ID_CAMARA = ?"},
        {"destino de recepção", "SELECT ATIVO FROM ZEBLO_VEN$V_DESTINO_RECEPCAO_PRODUTO_MAT WHERE CODIGO_DESTINO = 50 + ?"},
        {"setor", "SELECT ATIVO FROM ZEBLO_PCP$SETOR_INDUSTRIA WHERE CODIGO_SETOR = 10 + ?"},
        {"motivo de bloqueio", "SELECT ATIVO FROM ZEBLO_PCP$MOTIVO_BLOQUEIO WHERE CODIGO_MOTIVO_BLOQUEIO = 20 + ?"},
        {"conta corrente", "SELECT ATIVA = 'S' FROM ZEBLO_FIN$CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1000 + ?"},
        // Categories are deactivated every third row: 3 is the inactive one here.
        {"categoria de pedido", "SELECT ATIVA FROM ZEBLO_VEN$CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = (CASE ? WHEN 4 THEN 3 ELSE ? END)"},
    };
    for (const Case& c : cases) {
        QString sql = QString::fromUtf8(c.activeFlagOfCode);
        // The code is written into the text instead of being bound, because the last query uses
        // its marker twice and value() binds only the first. For code 4 that query becomes CASE 4
        // WHEN 4 THEN 3 ELSE 4 END and reads category 3; for code 1 it reads category 1.
        auto flag = [&](qint64 code) {
            QString bound = sql;
            bound.replace(u'?', QString::number(code));
            return demo.value(bound);
        };
        // The result is an optional, so a code without a row fails both comparisons: nothing
        // equals neither 1 nor 0. An inactive code must therefore exist and carry the flag 0.
        EXPECT_EQ(flag(1), 1) << c.what;
        EXPECT_EQ(flag(4), 0) << c.what;
        EXPECT_FALSE(flag(suitedb::demoUnknownCode).has_value()) << c.what;
    }

    // Warehouses in use are the ones the searches see.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_MAT$V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 1004")), 0);
    // A carrier whose entity no longer exists.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$TRANSPORTADORA T WHERE NOT EXISTS "
                                        "(SELECT 1 FROM ZEBLO_VEN$ENTIDADE E WHERE E.ID_ENTIDADE = T.ID_ENTIDADE)")),
              1);
    // Ledger accounts with and without children; linked cost objects for some.
    EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_FIS$CONTA_CONTABIL P WHERE EXISTS "
                                        "(SELECT 1 FROM ZEBLO_FIS$CONTA_CONTABIL F WHERE F.CODIGO_CONTA_CONTABIL_PAI = P.CODIGO_CONTA_CONTABIL)")).value_or(0),
              0);
    // The opposite of the query before it: accounts that no other account names as parent. Both
    // kinds must exist, since the save rule tested further down accepts only a leaf account.
    EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_FIS$CONTA_CONTABIL P WHERE NOT EXISTS "
                                        "(SELECT 1 FROM ZEBLO_FIS$CONTA_CONTABIL F WHERE F.CODIGO_CONTA_CONTABIL_PAI = P.CODIGO_CONTA_CONTABIL)")).value_or(0),
              0);
    EXPECT_GT(demo.count(QStringLiteral("ZEBLO_FIS$CONTA_CONTABIL_OBJETO_CUSTO")), 0);
    // Auto texts of each notification process the editor asks for, and of another one.
    for (int process : {1, 4, 5, 7})
        EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO$AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = ?"), process).value_or(0), 0)
            << process;
}

// Every code stored in a parameters row points at an existing row of its table.
TEST(DemoDataTest, ParametersRowsReferToExistingRows)
{
    DemoData demo;
    // One reference: the column of the parameters row, the table it points into and the key column
    // there. A new code column of the parameters belongs in the list below as one more line.
    struct Case {
        const char* column;
        const char* table;
        const char* key;
    };
    const Case cases[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "ZEBLO_VEN$TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"},
        {"TRANSPORTADORA_TRANSFERENCIA", "ZEBLO_VEN$TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"},
        {"CATEGORIA_TRANSFERENCIA", "ZEBLO_VEN$CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {"CATEGORIA_FRETE_SAIDA", "ZEBLO_VEN$CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {"CATEGORIA_ENTRADA", "ZEBLO_MAT$CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA"},
        {"ALMOXARIFADO_PADRAO", "ZEBLO_MAT$V_ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
        {"ALMOXARIFADO_DEVOLUCAO", "ZEBLO_MAT$V_ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
        {"TABELA_PRECO_ESTOQUE", "ZEBLO_VEN$TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO"},
        {"CODIGO_BAIXA_CANCELAMENTO_NOTA", "ZEBLO_FIN$TIPO_BAIXA", "CODIGO_TIPO_BAIXA"},
        {"CODIGO_INSTRUCAO_CANCELAMENTO", "ZEBLO_FIN$INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO_COBRANCA"},
        {"ESPECIE_TITULO_ICMS", "ZEBLO_FIN$ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
        {"CFOP_FRETE_DE", "ZEBLO_MAT$NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO"},
        {"CFOP_NOTA_FRETE_FE", "ZEBLO_MAT$NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO"},
        {"EMPENHO_ICMS", "ZEBLO_GER$EMPENHO", "CODIGO_EMPENHO"},
        {"FORNECEDOR_ICMS", "ZEBLO_MAT$FORNECEDOR", "CODIGO_FORNECEDOR"},
        {"CODIGO_AGENTE_RECEBER_FRETE", "ZEBLO_FIN$REPRESENTANTE", "CODIGO_REPRESENTANTE"},
        {"ID_CATEGORIA_VIAGEM", "ZEBLO_FRO$CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM"},
        {"SEQUENCIAL_TIPO_DESPESA", "ZEBLO_FRO$TIPO_DESPESA", "SEQUENCIAL_TIPO_DESPESA"},
        {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", "ZEBLO_VEN$LAYOUT_EXP", "ID_LAYOUT_EXP"},
        {"ID_LAYOUT_TENDAL_RECEPCAO", "ZEBLO_VEN$LAYOUT_EXP", "ID_LAYOUT_EXP"},
        {"SITUACAO_CLIENTE_AUTO_BLOQUEIO", "ZEBLO_FIN$SITUACAO_CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE"},
        {"ID_AUTO_TEXTO", "ZEBLO$AUTO_TEXTO", "ID_AUTO_TEXTO"},
        {"TIPO_IMPOSTO_FUNDEINFRA", "ZEBLO_FIS$TIPO_IMPOSTO", "CODIGO_TIPO_IMPOSTO"},
        {"SEQUENCIAL_TIPO_CLIENTE", "ZEBLO_FIN$TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE"},
        {"ID_TIPO_ATENDIMENTO", "ZEBLO_VEN$TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO"},
        {"ID_TIPO_CADASTRO", "ZEBLO_FIN$TIPO_CADASTRO", "ID_TIPO_CADASTRO"},
        {"SEQUENCIAL_REGIAO_VENDA", "ZEBLO_FIN$REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA"},
        {"EMPRESA_LOCAL_ICMSST_ANT", "ZEBLO_FIS$EMPRESA", "CODIGO_EMPRESA"},
        {"CONTA_CONTABIL_ICMSST_ANT", "ZEBLO_FIS$CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"},
        {"ESPECIE_TITULO_ICMSST_ANT", "ZEBLO_FIN$ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
        {"CODIGO_FORNECEDOR_ICMSST_ANT", "ZEBLO_MAT$FORNECEDOR", "CODIGO_FORNECEDOR"},
        {"EMITENTE_ID_ENTIDADE", "ZEBLO_VEN$ENTIDADE", "ID_ENTIDADE"},
        {"CODIGO_EMPRESA", "ZEBLO_FIS$EMPRESA", "CODIGO_EMPRESA"},
    };
    for (const Case& c : cases) {
        // Counts references that lead nowhere. Null columns are left out because an unset
        // parameter refers to nothing. The three-argument arg() replaces both places of %1 at
        // once, so the column tested for null is the one that is compared.
        const QString sql = QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.%1 IS NOT NULL AND NOT EXISTS "
                                           "(SELECT 1 FROM %2 X WHERE X.%3 = P.%1)")
                                .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table), QString::fromLatin1(c.key));
        EXPECT_EQ(demo.value(sql), 0) << c.column;
        // A column that is null in all rows would pass the check above without testing anything,
        // so at least one row has to use it.
        EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE %1 IS NOT NULL").arg(QString::fromLatin1(c.column)))
                      .value_or(0),
                  0)
            << c.column;
    }
    // A warehouse of the row's own company.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P JOIN ZEBLO_MAT$ALMOXARIFADO A "
                                        "ON A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO WHERE A.CODIGO_EMPRESA <> P.CODIGO_EMPRESA")),
              0);
}

// The demo rows can be stored as they are: the checks the save makes on the row hold.
TEST(DemoDataTest, ParametersRowsPassTheSaveChecks)
{
    DemoData demo;
    struct Case {
        const char* rule;
        const char* violations;  // counts the rows that break the rule
    };
    // Each query counts offenders, so 0 is the good answer. In the first, every IS NULL yields 0
    // or 1 and the sum may only be 0 (all filled) or 3 (none filled); a company without account
    // and species gives 2 and is counted. In the series rule a null series makes the comparison
    // null and is not counted, while a text without digits casts to 0 and is.
    const Case cases[] = {
        {"ICMS-ST bill: all of company, account and species, or none",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE (EMPRESA_LOCAL_ICMSST_ANT IS NULL) + (CONTA_CONTABIL_ICMSST_ANT IS NULL) "
         "+ (ESPECIE_TITULO_ICMSST_ANT IS NULL) NOT IN (0, 3)"},
        {"ICMS-ST account: active leaf, visible to finance, of the company or of its head",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.CONTA_CONTABIL_ICMSST_ANT IS NOT NULL AND NOT EXISTS ("
         " SELECT 1 FROM ZEBLO_FIS$CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = P.CONTA_CONTABIL_ICMSST_ANT AND C.ATIVA = 1"
         " AND C.VISIVEL_FINANCEIRO = 1 AND NOT EXISTS (SELECT 1 FROM ZEBLO_FIS$CONTA_CONTABIL F WHERE F.CODIGO_CONTA_CONTABIL_PAI = C.CODIGO_CONTA_CONTABIL)"
         " AND (C.CODIGO_EMPRESA = P.CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZEBLO_FIS$FILIAL WHERE CODIGO_EMPRESA_FILIAL = P.CODIGO_EMPRESA)))"},
        {"cost object of the ICMS-ST bill is active",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P JOIN ZEBLO_GER$OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = P.OBJETO_CUSTO_ICMSST_ANT WHERE O.ATIVO <> 1"},
        {"required cancellation write-off type and instruction",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_BAIXA_CANCELAMENTO_NOTA IS NULL OR CODIGO_INSTRUCAO_CANCELAMENTO IS NULL"},
        {"transfer category of operation R, active",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.CATEGORIA_TRANSFERENCIA IS NOT NULL AND NOT EXISTS ("
         " SELECT 1 FROM ZEBLO_VEN$CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_TRANSFERENCIA AND C.OPERACAO = 'R' AND C.ATIVA = 1)"},
        {"rural producer series within 920..969",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE CAST(SERIE_NFE_ENT_PRODUTOR_RURAL AS INTEGER) NOT BETWEEN 920 AND 969"
         " OR CAST(SERIE_NFE_SAI_PRODUTOR_RURAL AS INTEGER) NOT BETWEEN 920 AND 969"},
        {"receiving and shipping layouts are active",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P JOIN ZEBLO_VEN$LAYOUT_EXP L ON L.ID_LAYOUT_EXP IN "
         "(P.ID_LAYOUT_TESTEIRA_RECEPCAO, P.ID_LAYOUT_TENDAL_RECEPCAO, P.LAYOUT_ETQ_CLIENTE_EXPEDICAO) WHERE L.ATIVO <> 1"},
        {"carriers, suppliers and agents have active entities",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P JOIN ZEBLO_VEN$TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA IN "
         "(P.SEQUENCIAL_TRANSPORTADORA, P.TRANSPORTADORA_TRANSFERENCIA) JOIN ZEBLO_VEN$ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE WHERE E.ATIVA <> 1"},
        {"the issuer of CT-e is a carrier that issues them",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.EMITENTE_ID_ENTIDADE IS NOT NULL AND NOT EXISTS ("
         " SELECT 1 FROM ZEBLO_VEN$TRANSPORTADORA T WHERE T.ID_ENTIDADE = P.EMITENTE_ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)"},
        {"logistics e-mail auto text of process 5",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P JOIN ZEBLO$AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_LOGISTICA WHERE A.ID_PROCESSO_NOTIFICACAO <> 5"},
        {"execution hours of the largest accumulation and of inactivity are stored",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE HR_EXECUCAO_MAIOR_ACUMULO IS NULL OR HORA_BLOQUEIO_INATIVIDADE IS NULL"},
        {"order-entry hours: start before end",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE ATIVA_HORARIO_PEDIDOS = 1 AND NOT (HORA_INICIAL < HORA_FINAL)"},
        {"discount by customer only without a customer listed twice",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.CONDICAO_DESCONTO = 'C' AND EXISTS ("
         " SELECT 1 FROM ZEBLO_VEN$CONDICAO_DESCONTO D WHERE D.CODIGO_EMPRESA = P.CODIGO_EMPRESA GROUP BY D.CODIGO_CLIENTE HAVING count(*) > 1)"},
        {"no scheduled process is on without its job",
         "SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE NOTIFICAR_TITULO_VENCENDO = 1 OR CANCELAR_AUT_PEDIDOS = 1 OR PROCESSA_BLOQUEIO_AUTOMATICO = 1"
         " OR PROCESSA_BLOQUEIO_INATIVIDADE = 1 OR PROCESSA_MAIOR_ACUMULO = 1 OR PROCESSA_MAIOR_EXPOSICAO = 1 OR ATIVA_POLITICA_PONTUALIDADE = 1"},
    };
    // A query that does not prepare returns nothing, which differs from 0, so a mistyped rule
    // fails instead of passing.
    for (const Case& c : cases)
        EXPECT_EQ(demo.value(QString::fromUtf8(c.violations)), 0) << c.rule;
    // The situations above hold on rows that do use them.
    EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE EMITENTE_ID_ENTIDADE IS NOT NULL")).value_or(0), 0);
    // Without such a row the rule that the start lies before the end would have had nothing to
    // check. The next line does the same for the discount by customer.
    EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE ATIVA_HORARIO_PEDIDOS = 1")).value_or(0), 0);
    EXPECT_GT(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS WHERE CONDICAO_DESCONTO = 'C'")).value_or(0), 0);
}

TEST(DemoDataTest, LargerScaleLoads)
{
    suitedb::DemoOptions options;
    // The hidden company and the one without parameters scale along: 40 companies leave 39
    // parameters rows.
    options.companies = 40;
    options.rowsPerLookup = 150;
    DemoData demo(options);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_FIS$EMPRESA")), 40);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_VEN$PARAMETROS")), 39);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_VEN$TRANSPORTADORA")), 150);
    // Warehouses are made per company, unlike carriers, which number 150 in all. That gives 6000
    // rows here.
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_MAT$ALMOXARIFADO")), 40 * 150);
    // The last warehouse of the last company: 40 * 1000 + 150.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_MAT$ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 40150")), 1);
}

// A large group: every warehouse code fits its six digits and stays unique, the first thousand
// companies keep company * 1000 + n, and each parameters row names warehouses of its own company.
TEST(DemoDataTest, FiveThousandCompaniesLoad)
{
    // Four-digit companies no longer fit a six-digit code as company * 1000 + n, so this scale
    // exercises the numbering used from company 1000 on.
    suitedb::DemoOptions options;
    options.companies = 5000;
    options.rowsPerLookup = 12;
    DemoData demo(options);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_FIS$EMPRESA")), 5000);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_VEN$PARAMETROS")), 4999);
    EXPECT_EQ(demo.count(QStringLiteral("ZEBLO_MAT$ALMOXARIFADO")), 5000 * 12);
    // As many distinct codes as rows, 60000, means that no two companies share a warehouse code.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(DISTINCT CODIGO_ALMOXARIFADO) FROM ZEBLO_MAT$ALMOXARIFADO")), 5000 * 12);
    EXPECT_EQ(demo.value(QStringLiteral("SELECT max(CODIGO_ALMOXARIFADO) FROM ZEBLO_MAT$ALMOXARIFADO")).value_or(0) < 999999, true);
    // The pairs fit (company % 1000) * 1000 + (company / 1000) * 12 + n. Company 4321 gives 321000
    // + 48 + 1 = 321049, company 5000 gives 0 + 60 + 1 = 61, and company 1000 starts at 13. Below
    // 1000 the middle term is 0, so company 999 ends at 999012.
    for (const auto& [empresa, codigo] : std::vector<std::pair<int, int>>{{1, 1001}, {999, 999012}, {1000, 13}, {4321, 321049}, {5000, 61}})
        EXPECT_EQ(demo.value(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEBLO_MAT$ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = %1").arg(codigo)),
                  empresa)
            << codigo;
    // Also counts a row whose default warehouse is null, because null matches no warehouse. So 0
    // means that each row has one, and of its own company.
    EXPECT_EQ(demo.value(QStringLiteral("SELECT count(*) FROM ZEBLO_VEN$PARAMETROS P WHERE NOT EXISTS (SELECT 1 FROM ZEBLO_MAT$ALMOXARIFADO A "
                                        "WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO AND A.CODIGO_EMPRESA = P.CODIGO_EMPRESA)")),
              0);
}

TEST(DemoDataTest, RefusesOptionsItCannotBuildFromAndLeavesNothingHalfLoaded)
{
    // The helper class is not used here because it loads in its constructor, and the load itself
    // is what must be refused.
    auto db = memoryDatabase();
    suitedb::createSchema(*db);
    struct Case {
        int companies, rows;
        const char* message;
    };
    // The third line is refused for the pair and not for the company count alone: 5000 companies
    // load in the test above with 12 rows per table. The other lines are out of range in one
    // number.
    const Case cases[] = {
        {2, 12, "Número de empresas inválido"},
        {10000, 12, "Número de empresas inválido"},
        {1000, 100, "Com mais de 999 empresas, o número de linhas por tabela"},
        {6, 7, "Número de linhas por tabela inválido"},
    };
    for (const Case& c : cases) {
        suitedb::DemoOptions options;
        options.companies = c.companies;
        options.rowsPerLookup = c.rows;
        try {
            // All cases run against the same database. If a refused load had left rows behind, the
            // valid load after the loop could collide with them or end with a different count.
            suitedb::loadDemoData(*db, options);
            ADD_FAILURE() << c.companies << "/" << c.rows << " accepted";
        } catch (const data::DataSetError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // Loading twice collides with its own keys and leaves the first load as it was.
    suitedb::loadDemoData(*db, {});
    // A different exception type from the one above: unusable options are a DataSetError, while
    // the colliding keys are refused by the database.
    EXPECT_THROW(suitedb::loadDemoData(*db, {}), data::DatabaseError);
    sqlite3_stmt* stmt = nullptr;
    // Read directly through the handle, since the helper's value() belongs to a class that would
    // load its own database.
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT count(*) FROM ZEBLO_VEN$ENTIDADE", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // 48 rows are exactly one load. Rows kept from the second attempt would raise the number, and
    // undoing too much would lower it.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4 * 12);
    // Released by hand before db goes out of scope and closes the connection.
    sqlite3_finalize(stmt);
}

} // namespace
