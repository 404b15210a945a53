/*
 * Copies one company's parameters and lists to another, and holds the tables that say what is
 * copied. leCopiaEmpresa reads the source company into a CopiaEmpresa in memory, aplicaCopia puts
 * its columns into the row being edited, and gravaListasCopiadas later writes its lists under the
 * new company. The tables of lists and of excluded columns drive the SQL, so most changes to what
 * is copied are made there. Lists are matched by their position in listasDaEmpresa, both in the
 * copy and in the comparison of companies. No function here commits.
 */
#include "parametros/CopiaParametros.h"

#include "data/Connection.h"
#include "data/DataSet.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "parametros/ParametrosColumns.h"
#include "widgets/Messages.h"

#include <QRegularExpression>

namespace parametros {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Built once and then constant, which matters because other code refers to a list by its index. An
// entry gives the table, its caption, the column holding the company, the id column with its
// sequence, the key columns, the remaining columns, and whether a copy takes the list. Ids are in
// neither column group, so they are not compared and a copied row gets a new one.
const std::vector<ListaDaEmpresa>& listasDaEmpresa()
{
    static const std::vector<ListaDaEmpresa> listas = {
        {"ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE", "Permissões por tipo de agente", "ID_PARAMETRO", "ID_PERMISSAO_AGENTE",
         "ZEBLO_VEN.SQ_PARAMETROS_PERMISSAO_AGENTE", {"TIPO_AGENTE"}, {}, true},
        {"ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", "Usuários que cancelam romaneio", "CODIGO_EMPRESA",
         "ID_PERMISSAO_CANCELAR_ROMANEIO", "ZEBLO_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO", {"USUARIO"}, {}, true},
        {"ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "Usuários que removem pedidos do romaneio", "CODIGO_EMPRESA",
         "ID_PERMISSAO_REMOV_PEDIDO_ROM", "ZEBLO_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM", {"USUARIO"}, {}, true},
        {"ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED", "Data de entrega por dia da semana", "CODIGO_EMPRESA",
         "ID_PARAMETROS_DT_ENTREGA_PED", "ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED",
         {"DIA_SEMANA", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA"},
         {"ATE_HORARIO", "ATE_NUMERO_DIAS", "APOS_HORARIO", "APOS_NUMERO_DIAS"}, true},
        {"ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA", "Usuários sem validação da data de entrega", "CODIGO_EMPRESA",
         "ID_USUARIO_EXCECAO_DT_ENTREGA", "ZEBLO_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA", {"USUARIO"}, {}, true},
        {"ZEBLO_VEN.USUARIO_EXCECAO_HORARIO", "Exceções de horário de digitação", "CODIGO_EMPRESA",
         "ID_USUARIO_EXCECAO_HORARIO", "ZEBLO_VEN.SQ_USUARIO_EXCECAO_HORARIO", {"USUARIO"},
         {"HORARIO_INICIAL", "HORARIO_FINAL"}, true},
        {"ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN", "Cancelamento de pedidos por agente", "CODIGO_EMPRESA",
         "ID_PARAMETROS_EXCECAO_AGT_CAN", "ZEBLO_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN", {"CODIGO_REPRESENTANTE"},
         {"DIAS_CANCELAMENTO"}, true},
        {"ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO", "Usuários que alteram a forma de expedição", "CODIGO_EMPRESA",
         "ID_USUARIO_FORMA_EXPEDICAO", "ZEBLO_VEN.SQ_USUARIO_FORMA_EXPEDICAO", {"USUARIO"}, {}, true},
        {"ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA", "Autorizações de contingência da NF-e", "CODIGO_EMPRESA",
         "ID_PARAM_NFE_CONTINGENCIA", "ZEBLO_VEN.SQ_PARAM_NFE_CONTINGENCIA", {"NUMERO_AUTORIZACAO"},
         {"DATA_INICIO", "QUANTIDADE", "NUMERO_INICIAL", "NUMERO_FINAL", "VENCIDO"}, false},
        {"ZEBLO_VEN.PARAMETROS_AUTORIZA_XML", "Autorização de download do XML", "CODIGO_EMPRESA",
         "ID_PARAMETROS_AUTORIZA_XML", "ZEBLO_VEN.SQ_PARAMETROS_AUTORIZA_XML", {"ID_ENTIDADE"}, {}, true},
        {"ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO", "Estações de trabalho da expedição", "CODIGO_EMPRESA",
         "ID_PARAMETRO_ESTACAO_EXPEDICAO", "ZEBLO_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO", {"ID_PARAMETRO_BALANCA"},
         {"PERMITE_CARNE_COM_OSSO", "PERMITE_CAIXARIA"}, false},
        {"ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL", "Produtos sem confirmação de peso no tendal", "CODIGO_EMPRESA",
         "ID_PARAMETRO_EXPEDICAO_TENDAL", "ZEBLO_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL", {"SEQUENCIAL_PRODUTO"}, {}, true},
        {"ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP", "Usuários do controle de vida do produto", "CODIGO_EMPRESA",
         "ID_PERMIS_CONTROLE_VIDA_RECEP", "ZEBLO_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP", {"USUARIO"}, {}, true},
        {"ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF", "Fornecedor do ICMS-ST por UF", "CODIGO_EMPRESA",
         "ID_PARAMETROS_FORNECEDOR_UF", "ZEBLO_VEN.SEQ_PARAMETROS_FORNECEDOR_UF", {"UF"}, {"CODIGO_FORNECEDOR"}, true},
        {"ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO", "Usuários da análise de crédito", "CODIGO_EMPRESA", "ID_PERMISSAO_CREDITO",
         "ZEBLO_VEN.SQ_PERMISSAO_ANALISE_CREDITO", {"USUARIO"}, {"SOLICITAR_CREDITO", "APROVAR_CREDITO"}, true},
        {"ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA", "Usuários que excluem comentários de cobrança", "CODIGO_EMPRESA",
         nullptr, nullptr, {"USUARIO"}, {}, true},
        // The notes have no key of their own: a note is told apart by its text.
        {"ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO", "Observações do certificado", "CODIGO_EMPRESA",
         "ID_PARAMETROS_OBS_CERTIFICADO", "ZEBLO_VEN.SQ_PARAMETROS_OBS_CERTIFICADO",
         {"OBSERVACAO_GERAL", "OBSERVACAO_CORPO"}, {}, true},
    };
    return listas;
}

// The second text of an entry gives the reason for leaving the column out. A column placed here
// also drops the descriptions whose expression reads it, through descricaoCopiada.
const std::vector<ColunaNaoCopiada>& colunasNaoCopiadas()
{
    static const std::vector<ColunaNaoCopiada> colunas = {
        {"CODIGO_EMPRESA", "a empresa da nova linha é escolhida no editor"},
        {"NUMERO_JOB_CANCEL_PEDIDO", "o job é da outra empresa; a gravação cria o da nova"},
        {"NUMERO_JOB_PONTUALIDADE", "o job é da outra empresa; a gravação cria o da nova"},
        {"NUMERO_JOB_INADIMPLENCIA", "o job é da outra empresa; a gravação cria o da nova"},
        {"NUMERO_JOB_INATIVIDADE", "o job é da outra empresa; a gravação cria o da nova"},
        {"NUMERO_JOB_MAIOR_ACUMULO", "o job é da outra empresa; a gravação cria o da nova"},
        {"NUMERO_JOB_MAIOR_EXPOSICAO", "o job é da outra empresa; a gravação cria o da nova"},
        // Chosen among the company's own records: the other company's would be refused here.
        {"ALMOXARIFADO_PADRAO", "almoxarifado da outra empresa"},
        {"ALMOXARIFADO_PADRAO_RECEPCAO", "almoxarifado da outra empresa"},
        {"ALMOXARIFADO_ESTOQUE_NOTA", "almoxarifado da outra empresa"},
        {"TABELA_PRECO_ESTOQUE", "tabela de preço da outra empresa"},
        {"CONTA_COMPENSACAO_DEV", "conta corrente da outra empresa"},
        {"ID_EMPRESA_RAVEX", "identifica a empresa no roteirizador"},
        {"CODIGO_FILIAL_INTEG_MULTI_CTE", "identifica a filial no Multi CT-e"},
        {"USUARIO_WS_VISILOG", "credencial da empresa no serviço"},
        {"SENHA_WS_VISILOG", "credencial da empresa no serviço"},
        {"WEB_SERVICE_USUARIO", "credencial da empresa no serviço"},
        {"WEB_SERVICE_SENHA", "credencial da empresa no serviço"},
        {"USUARIO_SAFE_TRACE", "credencial da empresa no serviço"},
        {"SENHA_SAFE_TRACE", "credencial da empresa no serviço"},
    };
    return colunas;
}

// Columns are copied unless they are listed, so a new parameter that belongs to a single company
// has to be added to the exclusions. The whole name is compared, ignoring case.
bool colunaCopiada(const QString& coluna)
{
    for (const ColunaNaoCopiada& c : colunasNaoCopiadas())
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool empresaVisivel(data::Connection& db, const data::Value& empresa)
{
    // A null company is answered without a query: in SQL a comparison with null matches no row
    // anyway.
    if (empresa.isNull())
        return false;
    data::Query q(&db);
    q.sql().setLines({u8("SELECT 1 FROM ZEBLO.EMPRESAS_PERMITIDAS X WHERE X.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    q.paramByName(u8("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    return !q.isEmpty();
}

std::vector<std::vector<data::Value>> linhasDaLista(data::Connection& db, const ListaDaEmpresa& lista,
                                                    const data::Value& empresa)
{
    // Key columns come first and the others follow. Callers depend on this order: the comparison
    // splits a row by position, and gravaListasCopiadas binds its parameters by it.
    const QStringList colunas = lista.chave + lista.valores;
    data::Query q(&db);
    // Table and column names cannot be bound as parameters, so they are joined from the fixed
    // table of lists, while the company is bound. Sorting by the key columns sets the order in
    // which the comparison shows the rows.
    q.sql().setLines({u8("SELECT ") + colunas.join(u8(", ")), u8("  FROM ") + u8(lista.tabela),
                      u8(" WHERE ") + u8(lista.colunaEmpresa) + u8(" = :EMPRESA"), u8(" ORDER BY ") + lista.chave.join(u8(", "))});
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.open();
    std::vector<std::vector<data::Value>> linhas;
    for (q.first(); !q.eof(); q.next()) {
        std::vector<data::Value> linha;
        linha.reserve(colunas.size());
        for (const QString& c : colunas)
            linha.push_back(q.fieldByName(c).value());
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

namespace {

// A description read beside a column that a copy does not take describes that column (the
// jobs' last and next runs, the company's name): it is not copied either.
bool descricaoCopiada(const DescriptionColumn& d)
{
    const QString expressao = u8(d.expression);
    // The company's own name.
    if (expressao.startsWith(QLatin1String("E.")))
        return false;
    for (const ColunaNaoCopiada& c : colunasNaoCopiadas()) {
        // The word boundary at the end stops a name from matching a longer one.
        // P.ALMOXARIFADO_PADRAO is not found in P.ALMOXARIFADO_PADRAO_RECEPCAO, because the
        // underscore counts as part of the word.
        const QRegularExpression re(u8("\\bP\\.") + u8(c.coluna) + u8("\\b"));
        if (re.match(expressao).hasMatch())
            return false;
    }
    return true;
}

} // namespace

CopiaEmpresa leCopiaEmpresa(data::Connection& db, const data::Value& empresa)
{
    // The SQL below has no permission filter of its own, so this check is what keeps a company the
    // user may not see from being copied. Abort leaves by exception, and nothing has been read by
    // then.
    if (!empresaVisivel(db, empresa)) {
        widgets::MessageDlg(u8("Empresa não permitida para o usuário."), widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    QStringList sql;
    bool primeira = true;
    const auto add = [&](const QString& item) {
        sql << (primeira ? u8("SELECT ") : u8("     , ")) + item;
        primeira = false;
    };
    // Names of the selected columns and descriptions, in the order they were added. The values are
    // read back through this list once the query is open, so an item added to the SELECT must be
    // added here too if it is to be copied.
    std::vector<QString> nomes;
    for (const ParametrosColumn& c : parametrosColumns()) {
        const QString nome = u8(c.name);
        if (!colunaCopiada(nome))
            continue;
        // Some columns are read with a substitute for null, and the expression is given the
        // column's own name so that it can still be read by it. With X and 0 it becomes NVL(P.X,
        // 0) X. Passing both texts in one arg call fills the two uses of %1 together.
        add(c.readNullAs ? u8("NVL(P.%1, %2) %1").arg(nome, u8(c.readNullAs)) : u8("P.") + nome);
        nomes.push_back(nome);
    }
    for (const DescriptionColumn& d : descriptionColumns()) {
        if (!descricaoCopiada(d))
            continue;
        add(u8(d.expression) + u' ' + u8(d.name));
        nomes.push_back(u8(d.name));
    }
    // This name is not added to nomes: it goes to nomeOrigem and is not among the columns written
    // to the new row.
    add(u8("E.RAZAO_SOCIAL NOME_EMPRESA_ORIGEM"));
    sql << u8("  FROM ZEBLO_VEN.PARAMETROS P, ZEBLO_FIS.EMPRESA E") << u8(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
        << u8("   AND P.CODIGO_EMPRESA = :EMPRESA");
    data::Query q(&db);
    q.sql().setLines(sql);
    // An NVL result is an expression and not a table column, so its type is declared before the
    // query opens. The condition repeats the one used for the SELECT, and the two must stay alike
    // so that types are declared just for columns the query has.
    for (const ParametrosColumn& c : parametrosColumns())
        if (c.readNullAs && colunaCopiada(u8(c.name)))
            q.setComputedFieldType(u8(c.name), c.nvlType);
    for (const DescriptionColumn& d : descriptionColumns())
        if (descricaoCopiada(d))
            q.setComputedFieldType(u8(d.name), d.type);
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.open();
    // The company is visible but has no parameters row. Stopping here means the caller never
    // receives a copy without columns.
    if (q.isEmpty()) {
        widgets::MessageDlg(u8("A empresa escolhida não tem parâmetros cadastrados."), widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }

    CopiaEmpresa copia;
    copia.origem = empresa;
    copia.nomeOrigem = q.fieldByName(u8("NOME_EMPRESA_ORIGEM")).asString();
    copia.colunas.reserve(nomes.size());
    for (const QString& nome : nomes)
        copia.colunas.emplace_back(nome, q.fieldByName(nome).value());
    // A list that is not copied still gets an empty entry. Without it the later lists would move
    // up one place, and gravaListasCopiadas would write rows into the wrong table.
    for (const ListaDaEmpresa& lista : listasDaEmpresa())
        copia.listas.push_back(lista.copiada ? linhasDaLista(db, lista, empresa) : std::vector<std::vector<data::Value>>{});
    return copia;
}

// Only assigns field values: it neither starts an edit nor posts, so the caller has to have the
// row ready for writing and save it afterwards. Nulls from the source are assigned too, and
// replace what the row held.
void aplicaCopia(data::DataSet& linha, const CopiaEmpresa& copia)
{
    // A column the row being edited does not carry is left to its own reading.
    for (const auto& [coluna, valor] : copia.colunas)
        if (data::Field* campo = linha.findField(coluna))
            campo->setValue(valor);
}

namespace {

// Removes all the company's rows from one table. The company column comes from the list's entry
// because it is not the same everywhere: the agent permissions use ID_PARAMETRO.
void excluiLinhasDaLista(data::Connection& db, const ListaDaEmpresa& lista, const data::Value& empresa)
{
    data::Query q(&db);
    q.sql().setLines({u8("DELETE FROM ") + u8(lista.tabela), u8(" WHERE ") + u8(lista.colunaEmpresa) + u8(" = :EMPRESA")});
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.execSQL();
}

} // namespace

void excluiListasDaEmpresa(data::Connection& db, const data::Value& empresa)
{
    if (empresa.isNull())
        return;
    // Covers the lists that are never copied as well, since the aim is to leave no list row behind
    // for the company.
    for (const ListaDaEmpresa& lista : listasDaEmpresa())
        excluiLinhasDaLista(db, lista, empresa);
}

// Works list by list, deleting the new company's rows and then inserting those of the copy. The
// deletes and inserts belong together, so the caller's transaction has to cover the whole call: a
// failure halfway leaves some lists replaced and others not.
void gravaListasCopiadas(data::Connection& db, const CopiaEmpresa& copia, const data::Value& novaEmpresa)
{
    const auto& listas = listasDaEmpresa();
    // The second bound covers a copy that holds fewer lists than the table, such as one with no
    // lists at all. Lists beyond its end are neither deleted nor written.
    for (std::size_t i = 0; i < listas.size() && i < copia.listas.size(); ++i) {
        const ListaDaEmpresa& lista = listas[i];
        if (!lista.copiada)
            continue;
        // The copy replaces what the company's lists still hold from earlier data (a company
        // whose parameters were deleted before its lists went with them).
        excluiLinhasDaLista(db, lista, novaEmpresa);
        // This test comes after the delete on purpose: a list that is empty in the source company
        // also ends up empty in the new one.
        if (copia.listas[i].empty())
            continue;
        // Same column order as in linhasDaLista, so value c of a row belongs to parameter Vc. For
        // the supplier by state the columns are the company, the id, UF and CODIGO_FORNECEDOR, and
        // the values are :EMPRESA, the sequence's NEXTVAL, :V0 and :V1.
        const QStringList colunas = lista.chave + lista.valores;
        QStringList nomes{u8(lista.colunaEmpresa)};
        QStringList parametros{u8(":EMPRESA")};
        // The billing comments list has no id column, and its entry has null for both id and
        // sequence. This test keeps those null pointers out of the SQL.
        if (lista.colunaId) {
            nomes << u8(lista.colunaId);
            parametros << u8(lista.sequencia) + u8(".NEXTVAL");
        }
        for (int c = 0; c < colunas.size(); ++c) {
            nomes << colunas[c];
            parametros << u8(":V%1").arg(c);
        }
        // The statement depends on the list and not on the row, so one query is prepared per list
        // and run once for each row with new values.
        data::Query q(&db);
        q.sql().setLines({u8("INSERT INTO ") + u8(lista.tabela) + u8(" (") + nomes.join(u8(", ")) + u8(")"),
                          u8("VALUES (") + parametros.join(u8(", ")) + u8(")")});
        for (const std::vector<data::Value>& linha : copia.listas[i]) {
            // The new company takes the place of the source one here. The rows read from the
            // source do not contain the company column, so nothing in them points back to it.
            q.paramByName(u8("EMPRESA")).setValue(novaEmpresa);
            for (int c = 0; c < colunas.size(); ++c)
                q.paramByName(u8("V%1").arg(c)).setValue(linha[static_cast<std::size_t>(c)]);
            q.execSQL();
        }
    }
}

} // namespace parametros
