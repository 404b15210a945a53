// The sales parameters row as the list reads, writes and fills it.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Query.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/ParametrosRecord.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QSet>

using parametros_test::s;
using data::Value;
using parametros_test::TestSession;

namespace {

// The list's dataset on the session's connection, opened and marked as the list does it.
class MainTableTest : public ::testing::Test {
protected:
    // Closing first lets a test call this again and again, with each call running the list's query
    // anew. The order is fixed: the query is configured before it opens, and the fields are marked
    // after it, because opening makes new field objects.
    void open()
    {
        table.close();
        parametros::configureMainTable(table);
        table.open();
        parametros::prepareMainTableFields(table);
    }
    // Keeps the order in which the dataset delivers its rows, without sorting, so comparing the
    // result with a list checks the order as well as the members.
    QList<std::int64_t> listedCompanies()
    {
        open();
        QList<std::int64_t> codes;
        for (table.first(); !table.eof(); table.next())
            codes << table.fieldByName(s("CODIGO_EMPRESA")).asInteger();
        return codes;
    }
    // Reopens before reading, so a value changed by SQL since the last call is seen. Reopening
    // also drops the dataset's position, hence the search for the company each time.
    Value column(int company, const char* name)
    {
        open();
        // A missing company gives a marker text rather than a null. Otherwise a case that expects
        // null would pass just because its row is not listed.
        if (!table.locate(s("CODIGO_EMPRESA"), {Value(company)}))
            return Value(s("<empresa não listada>"));
        return table.fieldByName(s(name)).value();
    }

    // Declared before the query, which holds a pointer to this session's connection: members are
    // built in this order and destroyed in reverse, so the connection outlives the query.
    TestSession session;
    data::Query table{&session.db()};
};

// Checks the static tables against each other without opening a database. The other tests look
// fields up by the names in these tables, so a misspelt or doubled name shows up here first.
TEST(ParametrosLayout, ColumnsDescriptionsAndDefaultsAreConsistent)
{
    // The sizes are pinned on purpose, so that adding or losing an entry is noticed. A change to
    // the first or the last one also affects the 514 - 278 of the new row test below.
    EXPECT_EQ(parametros::parametrosColumns().size(), 514u);
    EXPECT_EQ(parametros::descriptionColumns().size(), 189u);
    EXPECT_EQ(parametros::newRecordDefaults().size(), 279u);
    QSet<QString> names;
    for (const auto& c : parametros::parametrosColumns())
        names.insert(s(c.name));
    // Columns and descriptions end up as fields of the same dataset and are looked up by name, so
    // a name in both lists would be ambiguous.
    for (const auto& d : parametros::descriptionColumns())
        EXPECT_FALSE(names.contains(s(d.name))) << d.name << " is both a column and a description";
    // A default may name either kind of field, since one of them fills a description; a name in
    // neither list would be a default for a field that does not exist.
    for (const auto& d : parametros::newRecordDefaults())
        EXPECT_TRUE(parametros::findParametrosColumn(s(d.name)) || parametros::isDescriptionColumn(s(d.name))) << d.name;
    for (const auto& f : parametros::displayFormats())
        EXPECT_TRUE(parametros::findParametrosColumn(s(f.column))) << f.column;
    // Each entry pairs a column that stores an hour as a number with the description that shows it
    // as text.
    for (const auto& t : parametros::timeOfDayTexts()) {
        const auto* column = parametros::findParametrosColumn(s(t.column));
        const auto* text = parametros::findDescriptionColumn(s(t.text));
        // An ASSERT rather than an EXPECT, because both pointers are dereferenced just below.
        ASSERT_TRUE(column && text) << t.column << " / " << t.text;
        EXPECT_EQ(column->kind, parametros::ColumnKind::TimeOfDay) << t.column;
        // The text must be computed from its own paired column: for HORA_NOTIFICACAO_LEMBRETE_TIT
        // the expression has to contain CONVERTE_NUMERO_EM_HORAS(P.HORA_NOTIFICACAO_LEMBRETE_TIT).
        // A pair crossed with another hour's would fail here.
        EXPECT_TRUE(QString::fromUtf8(text->expression).contains(s("CONVERTE_NUMERO_EM_HORAS(P.%1)").arg(s(t.column)))) << t.text;
    }
}

TEST_F(MainTableTest, ListsOnlyExistingPermittedCompaniesWithAValidMultiCteAccount)
{
    session.addCompany(1, s("Matriz"));
    session.addCompany(2, s("Filial"));
    session.addCompany(3, s("Outra"));
    session.addCompany(4, s("Não permitida"), false);
    // Makes company 2 a branch of company 1. The cases use this link in both directions: the
    // branch may use its head office's account, but not the reverse.
    session.insert(s("ZEBLO_FIS.FILIAL"), {{s("CODIGO_EMPRESA"), 1}, {s("CODIGO_EMPRESA_FILIAL"), 2}});
    const auto account = [&](int id, int company, int conta, const char* descricao) {
        session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"), {{s("CODIGO_CONTA_CONTABIL"), id}, {s("CODIGO_EMPRESA"), company},
                                                      {s("CONTA"), conta}, {s("DESCRICAO"), s(descricao)}});
    };
    // The ids deliberately do not follow the company codes: id 2 belongs to company 3 and id 3 to
    // company 2. The parameters refer to an account by its CONTA, such as 1000, so a join on the
    // id would find nothing.
    account(1, 1, 1000, "Fretes da matriz");
    account(2, 3, 3000, "Fretes de outra");
    account(3, 2, 2000, "Fretes da filial");

    struct Case {
        int company;
        Value conta;
        bool listed;
        Value descricao;
    } cases[] = {
        {1, Value(), true, Value()},                             // no account
        {2, Value(1000), true, Value(s("Fretes da matriz"))},    // the head office's account
        {3, Value(3000), true, Value(s("Fretes de outra"))},     // its own account
        {4, Value(), false, Value()},                            // not permitted
        {5, Value(), false, Value()},                            // no such company
    };
    // Company 5 gets a parameters row although no company 5 was added, which is what shows that
    // the list leaves out orphan rows.
    for (const Case& c : cases)
        session.addParametros(c.company, {{s("MULTICTE_CONTA_CONTABIL"), c.conta}});
    // Company 1 pointing at its branch's account, or at an unknown number: not listed.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 2000 WHERE CODIGO_EMPRESA = 1"));
    // Company 1 drops out because 2000 belongs to company 2, its branch. Company 2 stays with
    // 1000, found through its head office, and company 3 with its own 3000.
    EXPECT_EQ(listedCompanies(), (QList<std::int64_t>{2, 3}));
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 0 WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(listedCompanies(), (QList<std::int64_t>{1, 2, 3}));  // 0 counts as no account, in company order

    for (const Case& c : cases) {
        if (!c.listed)
            continue;
        SCOPED_TRACE(c.company);
        EXPECT_EQ(column(c.company, "DESCR_CONTA_CONTABIL_MC"), c.descricao);
    }
    // Company 1 holds 0 by now, no longer the null of its case, and still has no account
    // description.
    EXPECT_EQ(column(1, "DESCR_CONTA_CONTABIL_MC"), Value());
    EXPECT_EQ(column(3, "RAZAO_SOCIAL"), Value(s("Outra")));
}

TEST_F(MainTableTest, ComputedDescriptions)
{
    session.addCompany(1, s("Frigorífico Um"));
    session.addCompany(2, s("Distribuidora Dois"));
    // Store 10 belongs to company 2, which gets no ZEBLO.UNIDADE row, while store 11 belongs to
    // company 1, whose row holds LNK_UM. The link shown for a store therefore comes from the
    // store's company, not from the company of the parameters row.
    session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), 10}, {s("CODIGO_EMPRESA"), 2}, {s("NOME"), s("Câmara 1")}});
    session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), 11}, {s("CODIGO_EMPRESA"), 1}, {s("NOME"), s("Câmara 2")}});
    session.insert(s("ZEBLO.UNIDADE"), {{s("ID_UNIDADE"), 1}, {s("CODIGO_EMPRESA"), 1}, {s("DBLINK"), s("LNK_UM")}});
    session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 7}, {s("NOME"), s("Liberação de preço")}});
    // Hours are stored as fractions of a day: 0.25 is 06:00, and 18/24 + 30/1440, about 0.7708, is
    // 18:30.
    session.addParametros(1, {{s("ALMOXARIFADO_PRODUTO_3"), 10},  // a store whose company has no link
                              {s("ALMOXARIFADO_PRODUTO_4"), 11},
                              {s("HORA_NOTIFICACAO_LEMBRETE_TIT"), 0.25},
                              {s("HR_EXECUCAO_MAIOR_EXPOSICAO"), 18.0 / 24 + 30.0 / 1440},
                              {s("ID_AUTO_TEXTO_LIBERACAO_PRECO"), 7},
                              {s("CODIGO_EMPRESA_LOCAL_RECEBER"), 2},
                              {s("NUMERO_JOB_INADIMPLENCIA"), 41}});
    // The job number ties this row to company 1's NUMERO_JOB_INADIMPLENCIA of 41, and the last and
    // next run shown for that company are read from here.
    session.insert(s("DBA_JOBS"), {{s("JOB"), 41}, {s("LAST_DATE"), Value::dateTime(45366.25)},
                                   {s("NEXT_DATE"), Value::dateTime(45367.25)}, {s("INTERVAL"), s("SYSDATE + 1")},
                                   {s("WHAT"), s("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;")}});
    // Company 2 is given no values, so it covers what each description and each column read
    // through a substitute shows when the stored column is null.
    session.addParametros(2);

    struct Case {
        int company;
        const char* column;
        Value expected;
    } cases[] = {
        {1, "DESCRICAO_DBLINK03", Value(s("DBLink não cadastrado!"))},
        {1, "DESCRICAO_DBLINK04", Value(s("LNK_UM"))},
        {1, "DESCRICAO_ALMOX_PRODUTO_04", Value(s("Câmara 2"))},
        {1, "DESCRICAO_DBLINK05", Value()},  // no store
        {1, "DESC_ULTIMA_EXEC_INADIMPLE", Value::dateTime(45366.25)},
        {1, "DESC_PROXIMA_EXEC_INADIMPLE", Value::dateTime(45367.25)},
        {2, "DESC_PROXIMA_EXEC_INADIMPLE", Value()},
        {1, "DESC_HORA_NOTIF_LEMBRETE_TIT", Value(s("06:00"))},
        {1, "DESC_HR_EXECUCAO_MEC", Value(s("18:30"))},
        {1, "DESC_HR_EXECUCAO_MAC", Value()},
        {1, "UTILIZA_NOTIFICACAO_LIB_PRECO", Value(1)},
        {1, "DESC_AUTO_TEXTO_LIB_PRECO", Value(s("Liberação de preço"))},
        {1, "EMPRESA_LOCAL", Value(s("A Empresa Local será a mesma do título"))},
        {1, "EMPRESA_LOCAL_RECEBER", Value(s("Distribuidora Dois"))},
        {2, "UTILIZA_NOTIFICACAO_LIB_PRECO", Value(0)},
        {2, "DESCRICAO_DBLINK03", Value()},
        // Columns read as a value when null.
        {2, "OBRIGA_INF_HORARIO_RECEBIMENTO", Value(0)},
        {2, "TIPO_VALIDACAO_DATA_ENTREGA", Value(s("R"))},
        {2, "TIPO_DIAS_MAXIMO_ENTREGA", Value(s("C"))},
        {2, "SEPARACAO_PRODUTOS_POR_LOTE", Value(0)},
        {2, "LIMITE_ATRASO_BLOQUEIO", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " of " + std::to_string(c.company));
        const Value v = column(c.company, c.column);
        // The names are compared as std::string because comparing two char pointers would compare
        // addresses, not text.
        if (c.column == std::string("DESC_HORA_NOTIF_LEMBRETE_TIT") || c.column == std::string("DESC_HR_EXECUCAO_MEC"))
            EXPECT_EQ(v.toText().left(5), c.expected.toText());  // HH:MM in the first five characters
        else
            EXPECT_EQ(v, c.expected);
    }
}

TEST_F(MainTableTest, FieldsAreMarkedOnEveryOpen)
{
    session.addCompany(1, s("Um"));
    // 1234.5 is stored in two columns to tell their formats apart: one shows it as money with R$,
    // the other as a plain number with two decimals.
    session.addParametros(1, {{s("PERCENTUAL_LIMITE_TROCA"), 12.5}, {s("VALOR_MINIMO_BOLETO"), 1234.5},
                              {s("VALOR_PAUTA_FIS"), 1234.5}, {s("LIMITE_QUEBRA_PESO"), 2.5}});
    for (int round = 0; round < 2; ++round) {  // reopening makes new fields: marked again
        open();
        EXPECT_EQ(table.fieldByName(s("CODIGO_EMPRESA")).providerFlags(), data::pfAll);
        // This column is read through an expression that replaces null, yet it must keep its
        // update flag, or a user's change to it would not be stored.
        EXPECT_EQ(table.fieldByName(s("SEPARACAO_PRODUTOS_POR_LOTE")).providerFlags(), unsigned(data::pfInUpdate));
        EXPECT_EQ(table.fieldByName(s("CONSULTA_SINTEGRA")).providerFlags(), unsigned(data::pfInUpdate));
        // Descriptions carry no provider flags, which keeps them out of the statements that store
        // the row, and are not required, so an empty one does not block a post.
        for (const char* d : {"RAZAO_SOCIAL", "DESC_HR_EXECUCAO_MEC", "UTILIZA_NOTIFICACAO_LIB_PRECO"}) {
            EXPECT_EQ(table.fieldByName(s(d)).providerFlags(), 0u) << d;
            EXPECT_FALSE(table.fieldByName(s(d)).required()) << d;
        }
        EXPECT_EQ(table.fieldByName(s("PERCENTUAL_LIMITE_TROCA")).displayText(), s("12,50"));
        EXPECT_EQ(table.fieldByName(s("VALOR_MINIMO_BOLETO")).displayText(), s("R$1.234,50"));
        EXPECT_EQ(table.fieldByName(s("VALOR_PAUTA_FIS")).displayText(), s("1.234,50"));
        EXPECT_EQ(table.fieldByName(s("LIMITE_QUEBRA_PESO")).displayText(), s("2,500"));
        // This column was given no value above, so the format itself is compared. In the format
        // the comma groups and the point marks decimals; the displayed text swaps them, as in
        // 1.234,50.
        EXPECT_EQ(table.fieldByName(s("PESO_MEDIO_GANCHO")).displayFormat(), s("###,###,##0.000"));
    }
}

// Edits two descriptions and one real column in the same row, so that the save has something to
// send and the descriptions could slip in with it.
TEST_F(MainTableTest, ADescriptionChangeNeverReachesTheDatabase)
{
    session.addCompany(1, s("Um"));
    session.addParametros(1, {{s("HORA_NOTIFICACAO_LEMBRETE_TIT"), 0.25}});
    open();
    table.edit();
    table.fieldByName(s("DESC_HORA_NOTIF_LEMBRETE_TIT")).setAsString(s("18:30"));
    table.fieldByName(s("RAZAO_SOCIAL")).setAsString(s("Outro nome"));
    table.fieldByName(s("SEPARACAO_PRODUTOS_POR_LOTE")).setAsInteger(2);  // read through NVL, written all the same
    table.post();
    table.applyUpdates();
    table.commitUpdates();
    EXPECT_EQ(session.value(s("SELECT SEPARACAO_PRODUTOS_POR_LOTE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), Value(2));
    // Typing 18:30 into the description leaves the stored hour at 0.25, that is 06:00: the dataset
    // does not convert the text back into its column.
    EXPECT_EQ(session.value(s("SELECT HORA_NOTIFICACAO_LEMBRETE_TIT FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), Value(0.25));
    EXPECT_EQ(session.value(s("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")), Value(s("Um")));
}

TEST_F(MainTableTest, ANewRowGetsItsDefaultsWithoutAQueryAndIsStored)
{
    session.addCompany(1, s("Um"));
    open();
    // Set before the insert, since the handler runs as part of it and fills the new row.
    table.afterInsert = [](data::DataSet& d) { parametros::applyNewRecordDefaults(d); };
    // Taken after the open, which sends statements of its own, so that the difference covers the
    // insert and its defaults alone.
    const auto statements = session.db().statementCount();
    table.insert();
    EXPECT_EQ(session.db().statementCount(), statements) << "inserting ran a query";

    // Expected nulls matter as much as the values: they tell a column left empty on purpose from
    // one that defaults to 0.
    struct Case {
        const char* column;
        Value expected;
    } cases[] = {
        {"IDENTIFICACAO_AMBIENTE_NFE", Value(1)},
        {"FORMATO_IMPRESSAO_DANFE", Value(1)},
        {"PROCESSA_MAIOR_ACUMULO", Value(0)},
        {"IDENTIFICACAO_AMBIENTE_CTE", Value(2)},
        {"FILTRO_CATEGORIA_PEDIDO", Value(2)},
        {"PESO_MINIMO_EXPEDICAO", Value(60)},
        {"PESO_MAXIMO_EXPEDICAO", Value(40)},
        {"HORA_NOTIFICACAO_LEMBRETE_TIT", Value(0.25)},
        {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", Value(0.25)},
        {"TIPO_MONITORAMENTO", Value(s("DRI"))},
        {"ESPECIE_NOTA_FRETE", Value(s("CTRC"))},
        {"SERIE_DEV_MATERIA_PRIMA", Value(s("1"))},
        {"ESPECIE_NFE_ENT_PRODUTOR_RURAL", Value(s("NF"))},
        {"SERIE_NFE_ENT_PRODUTOR_RURAL", Value()},  // for the user to type (920 to 969)
        {"SERIE_NFE_SAI_PRODUTOR_RURAL", Value()},
        {"TARA_RECEPCAO", Value(s("B"))},
        {"SEPARACAO_PRODUTOS_POR_LOTE", Value(0)},
        {"UTILIZA_ESTOQUE_RESERVADO", Value(0)},
        {"RETENCAO_ICMS_FRETE_ALIQUOTA", Value()},
        {"RETENCAO_ICMS_FRETE_CFOP", Value()},
        {"CODIGO_EMPRESA", Value()},
        {"LIMITE_ATRASO_BLOQUEIO", Value()},
        {"NUMERO_JOB_CANCEL_PEDIDO", Value()},
        {"HR_EXECUCAO_JOB_PONTUALIDADE", Value()},
        {"MODO_ESTOQUE_COMERCIAL", Value()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.fieldByName(s(c.column)).value(), c.expected) << c.column;

    // Every column that no assignment names stays null.
    QSet<QString> assigned;
    for (const auto& d : parametros::newRecordDefaults())
        assigned.insert(s(d.name));
    int nulls = 0;
    for (const auto& c : parametros::parametrosColumns())
        if (!assigned.contains(s(c.name))) {
            EXPECT_TRUE(table.fieldByName(s(c.name)).isNull()) << c.name;
            ++nulls;
        }
    // Of the 279 defaults 278 name a column, which leaves 514 - 278 = 236 columns null. The count
    // also shows that no name is assigned twice, as a duplicate would shrink the set and raise it.
    EXPECT_EQ(nulls, 514 - 278);  // UTILIZA_NOTIFICACAO_LIB_PRECO, assigned too, is a description

    // The defaults fit the table's columns: the new row is stored as it is.
    table.fieldByName(s("CODIGO_EMPRESA")).setAsInteger(1);
    table.post();
    table.applyUpdates();
    table.commitUpdates();
    for (const Case& c : cases) {
        // Expected null right after the insert, but set to 1 since then as the row's key.
        if (c.column == std::string("CODIGO_EMPRESA"))
            continue;
        // Reads the table directly instead of the list's query, which shows some nulls as a value,
        // so a null that was stored is seen as null.
        EXPECT_EQ(session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(s(c.column))), c.expected)
            << c.column << " as stored";
    }
}

} // namespace
