/*
 * Checks and completes one parameter row just before it is stored: blank fields get defaults,
 * typed codes become keys, and settings that contradict each other or point to missing or inactive
 * records are refused. ValidaGravacaoParametros drives the sequence, with the job and Safe Trace
 * steps placed between two groups of checks. The steps share one ContextoGravacao and read and
 * write the row's fields through it, so a later step sees what an earlier one filled in or
 * cleared. A refusal tells the user, may move the focus, and leaves the chain through
 * data::Abort(), so the steps after it do not run. RetiraClientesSafeTrace stands apart: it
 * belongs after the row is stored.
 */
#include "parametros/ValidacaoParametros.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/ContaContabilObjetoCusto.h"
#include "parametros/EditorDoRegistro.h"
#include "parametros/JobsParametros.h"
#include "parametros/TF_ParametrosVenda.h"

#include <QDate>

#include <cmath>
#include <memory>

namespace parametros {

namespace {

using widgets::MsgType;

// Decodes the source literals as UTF-8, which the accented Portuguese messages need. The column
// names kept as const char* in the tables and parameters of this code go through it as well, since
// the field accessors are called with a QString.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Opens a query with one number parameter and says whether it returned a row.
bool temLinha(const QStringList& linhas, const QString& parametro, double valor)
{
    // The SQL must carry exactly the one named parameter given here. Only the presence of a row
    // counts, so the selected columns have no effect on the result and "SELECT 1" does as well as
    // a real column.
    auto q = novaConsulta(linhas);
    q->paramByName(parametro).setAsFloat(valor);
    q->open();
    return !q->isEmpty();
}

// A key found by a lookup, or null (a null lookup result, or an empty code, gives null).
void defineChave(ContextoGravacao& c, const char* chave, const data::Value& encontrado)
{
    // Both branches write the key, so the one that belonged to a previously typed code is replaced
    // or cleared and does not survive beside the new code. An empty text is treated like null,
    // which keeps a blank out of the key column.
    if (encontrado.isNull() || encontrado.toText().isEmpty())
        c.campo(s(chave)).clear();
    else
        c.campo(s(chave)).setValue(encontrado);
}

// Fills the key field "chave" of the row from the code the user typed in the field "codigo":
// BuscaCampo searches "tabela" for the row whose "colunaCodigo" equals the typed value and gives
// back its "colunaChave". An unknown code is not refused here, it just leaves the key null. A
// caller that needs a match has to test the key afterwards, as comissaoCancelamento does.
void traduzCodigo(ContextoGravacao& c, const char* codigo, const char* chave, const char* tabela, const char* colunaChave,
                  const char* colunaCodigo)
{
    // A removed code must take its key with it. Without this the row would keep pointing at the
    // record of the code that was there before. The lookup is skipped, as there is nothing to
    // search for.
    if (!c.preenchido(s(codigo))) {
        c.campo(s(chave)).clear();
        return;
    }
    defineChave(c, chave, module::BuscaCampo(s(tabela), s(colunaChave), s(colunaCodigo), QString(), c.campo(s(codigo)).value()));
}

// ---- shared queries

// An active cost object that the apportionment table allows for the account.
bool objetoCustoPermitido(const data::Value& contaContabil, double objetoCusto)
{
    // Three conditions must hold together: the cost object has the given code, it is active, and
    // the apportionment table pairs it with the account. Failing one of them gives the same false,
    // so the callers' messages speak of an object not permitted for the account without saying
    // which condition failed.
    auto q = novaConsulta({QStringLiteral("SELECT O.CODIGO_OBJETO_CUSTO, O.DESCRICAO"),
                           QStringLiteral("  FROM ZEBLO_GER.OBJETO_CUSTO O"),
                           QStringLiteral(" WHERE O.ATIVO = 1"),
                           QStringLiteral("   AND EXISTS (SELECT 1"),
                           QStringLiteral("                 FROM zeblo_fis.conta_contabil_objeto_custo CO"),
                           QStringLiteral("                WHERE CO.codigo_objeto_custo = O.codigo_objeto_custo"),
                           QStringLiteral("                  AND CO.codigo_conta_contabil = :codigo_conta_contabil)"),
                           QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")});
    // A null account is bound as the number 0 instead of null, so the query still runs and answers
    // whether account 0 is paired with the object.
    q->paramByName(QStringLiteral("codigo_conta_contabil")).setAsFloat(contaContabil.isNull() ? 0 : contaContabil.toDouble());
    q->paramByName(QStringLiteral("codigo_objeto_custo")).setAsFloat(objetoCusto);
    q->open();
    return !q->isEmpty();
}

// An active commitment visible to the financial module.
bool empenhoValido(double empenho)
{
    // A commitment that does not exist, one that is inactive and one that the financial module
    // does not see all return false. The callers' messages therefore read "inválida ou não
    // visível".
    return temLinha({QStringLiteral("SELECT E.CODIGO_EMPENHO"), QStringLiteral("  FROM ZEBLO_GER.EMPENHO E"),
                     QStringLiteral(" WHERE E.ATIVO = 1"), QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
                     QStringLiteral("   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")},
                    QStringLiteral("CODIGO_EMPENHO"), empenho);
}

// ATIVA of an entry category; 0 when there is none.
double categoriaEntradaAtiva(double categoria)
{
    auto q = novaConsulta({QStringLiteral("SELECT ATIVA"), QStringLiteral("  FROM ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA"),
                           QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")});
    q->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).setAsFloat(categoria);
    q->open();
    // A missing category and one with ATIVA = 0 are the same to the caller, so the refusal "não
    // está ativa" also covers a code with no record.
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ATIVA")).value().toDouble();
}

// What is known of an expense type after a lookup by its code. With "existe" false the other
// members keep their empty defaults, so callers test "existe" before "tipo"; in the other order an
// unknown code would be reported as an expense of the wrong type.
struct Despesa {
    bool existe = false;
    data::Value sequencial;
    data::Value descricao;
    QString tipo;
};

// Searches by the code the user types, not by the key. "sequencial" is the key that the callers
// store in the row, and "tipo" is what they compare with "C", the credit type that their message
// asks for.
Despesa despesa(double codigo)
{
    auto q = novaConsulta({QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA"),
                           QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T"),
                           QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA")});
    q->paramByName(QStringLiteral("CODIGO_DESPESA")).setAsFloat(codigo);
    q->open();
    Despesa d;
    if (!q->isEmpty()) {
        d.existe = true;
        d.sequencial = q->fieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")).value();
        d.descricao = q->fieldByName(QStringLiteral("DESCRICAO")).value();
        d.tipo = q->fieldByName(QStringLiteral("TIPO_DESPESA")).asString();
    }
    return d;
}

// Shared by the unloading and toll expenses. The delivery fee expense has its own text for an
// unknown code, but uses the credit message below.
const QString kDespesaInvalida = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
const QString kDespesaNaoCredito = QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");

// The entity of the CT-e issuer: a carrier that issues transport documents.
data::Value entidadeEmitente(const data::Value& codigoEmitente)
{
    // The join accepts a carrier only when GERAR_CONHECIMENTO_TRANSPORTE is 1. A null result thus
    // means either that the entity code is unknown or that its entity is not a carrier that issues
    // the document; callers cannot tell the two apart.
    auto q = novaConsulta({QStringLiteral("SELECT E.ID_ENTIDADE FROM ZEBLO_VEN.ENTIDADE E, ZEBLO_VEN.TRANSPORTADORA TR "
                                          "WHERE E.CODIGO_ENTIDADE = :1"),
                           QStringLiteral("AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)")});
    q->paramByName(QStringLiteral("1")).setValue(codigoEmitente);
    q->open();
    if (q->isEmpty())
        return {};
    // The id leaves here as text. defineChave stores it as it comes, while entidadesInativas turns
    // it into a number before asking whether the entity is active.
    return data::Value(q->field(0).asString());
}

// ================================================================ first group

void limiteDataRomaneio(ContextoGravacao& c)
{
    // The number of days matters only while the limit is on: with the switch at 1, 0 days is
    // refused and 1 day accepted; with the switch at another value the days are not looked at.
    if (c.numero(QStringLiteral("LIMITA_DATA_ROMANEIO")) == 1 && c.numero(QStringLiteral("DIAS_DATA_ROMANEIO")) <= 0)
        recusa(s("Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"), MsgType::Error);
}

// Fills blanks and never refuses. The two hour columns become 0 only when blank, and the name of
// the blocking routine is supplied only when automatic blocking is on and none was entered, so a
// routine configured by hand is kept.
void completaValoresPadrao(ContextoGravacao& c)
{
    for (const char* coluna : {"HR_EXECUCAO_MAIOR_ACUMULO", "HORA_BLOQUEIO_INATIVIDADE"})
        if (!c.preenchido(s(coluna)))
            c.campo(s(coluna)).setAsInteger(0);
    if (c.numero(QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO")) == 1 && !c.preenchido(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")))
        c.campo(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")).setAsString(QStringLiteral("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"));
}

// Both rural producer series are optional, but a filled one must lie in 920 to 969, ends included:
// 920 and 969 pass, 919 and 970 are refused. The loop stops at the first bad series, with the
// focus on its control, so the second is judged only when the first is good.
void seriesProdutorRural(ContextoGravacao& c)
{
    const struct {
        const char* coluna;
        const char* mensagem;
    } series[] = {
        {"SERIE_NFE_ENT_PRODUTOR_RURAL",
         "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!"},
        {"SERIE_NFE_SAI_PRODUTOR_RURAL",
         "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!"},
    };
    for (const auto& serie : series) {
        const QString texto = c.texto(s(serie.coluna));
        if (texto.isEmpty())
            continue;
        // A series that is not a number is outside the range as well.
        bool numero = false;
        // toInt gives 0 and sets the flag to false for text such as "92A". The flag is tested
        // first so that the refusal rests on the failed conversion and not on the value that
        // happens to come with it.
        const int valor = texto.toInt(&numero);
        if (!numero || valor < 920 || valor > 969) {
            widgets::MessageDlg(s(serie.mensagem), MsgType::Error, widgets::mbOK);
            c.editor.focaControle(s(serie.coluna));
            data::Abort();
        }
    }
}

// The two day counts are needed only when inactivity blocking is switched on. Just their presence
// is tested here, not their size, and they are asked for one at a time, each with a message naming
// its field on the tab.
void bloqueioInatividade(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE")) != 1)
        return;
    if (!c.preenchido(QStringLiteral("QUANTIDADE_DIAS_DESBLOQUEADO")))
        recusa(s("Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / Desbloqueio Cliente"), MsgType::Error);
    if (!c.preenchido(QStringLiteral("ULTIMA_COMPRA_REALIZADA")))
        recusa(s("Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba Bloqueio / Desbloqueio Cliente"),
               MsgType::Error);
}

// The write-off type and the instruction have no switch in front of them: a row cannot be saved
// without both, even if nothing about cancellation was changed. The lambda shows the message, puts
// the focus on the missing field and aborts, so the second field is asked for only once the first
// is filled.
void cancelamentoNota(ContextoGravacao& c)
{
    const auto exige = [&c](const char* coluna, const char* mensagem) {
        if (c.preenchido(s(coluna)))
            return;
        widgets::MessageDlg(s(mensagem), MsgType::Error, widgets::mbOK);
        c.editor.focaControle(s(coluna));
        data::Abort();
    };
    exige("CODIGO_BAIXA_CANCELAMENTO_NOTA", "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!");
    exige("CODIGO_INSTRUCAO_CANCELAMENTO", "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!");
    // Unlike the two fields above, a blank here is no reason to refuse: it is stored as 0.
    if (!c.preenchido(QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB")))
        c.campo(QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB")).setAsInteger(0);
}

// Checks the order of the two markers around the final consumer text in the additional DANFE data.
// The start marker makes the end marker compulsory: with the start at index 10 and no end, the
// values are 11 and 0, and the save is refused. An end marker alone passes, because the test
// applies only when a start was found.
void trechoConsumidorFinal(ContextoGravacao& c)
{
    const QString texto = c.lista.TextoDadosAdicionaisDanfe();
    // indexOf counts from 0 and gives -1 when nothing is found; adding 1 turns "absent" into 0 and
    // the first position into 1. Only the first occurrence of each marker is considered. Start at
    // 0 and end at 50 become 1 and 51, which pass; start at 50 and end at 10 become 51 and 11,
    // which are refused.
    const qsizetype inicio = texto.indexOf(QStringLiteral("<inicio_trecho_consumidor_final>")) + 1;
    const qsizetype fim = texto.indexOf(QStringLiteral("<final_trecho_consumidor_final>")) + 1;
    if (inicio > 0 && fim < inicio)
        recusa(s("Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor final.\r\n"
                 "A variável <inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável "
                 "<final_trecho_consumidor_final> "),
               MsgType::Warning);
}

// A lot number or expiry date that is not used at reception cannot be compulsory there. The
// contradiction is settled silently by switching the obligation off, and the user gets no message.
void obrigatoriosRecepcao(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("UTILIZA_NUMERO_LOTE_RECEPCAO")) == 0)
        c.campo(QStringLiteral("OBRIGA_NUMERO_LOTE_RECEPCAO")).setAsInteger(0);
    if (c.numero(QStringLiteral("UTILIZA_DATA_VALIDADE_RECEPCAO")) == 0)
        c.campo(QStringLiteral("OBRIGA_DATA_VALIDADE_RECEPCAO")).setAsInteger(0);
}

// An order category typed for a new row, or changed, must exist and be active.
void categoriaPedido(ContextoGravacao& c, const char* coluna)
{
    // On an existing row, a category left as it was is not checked again, so one that was
    // deactivated after being chosen does not block the saving of other settings. On a new row the
    // check runs whatever the old value is.
    data::Field& campo = c.campo(s(coluna));
    if (!c.inserindo() && campo.value() == campo.oldValue())
        return;
    if (!module::ValidaCategoriaPedido(c.numero(s(coluna)))) {
        c.editor.focaControle(s(coluna));
        data::Abort();
    }
}

// Keeps four customer situation keys in step with the codes shown on the screen. Since the
// translation goes through traduzCodigo, a blank or unknown code empties its key and the save goes
// on.
void chavesSituacaoCliente(ContextoGravacao& c)
{
    const std::pair<const char*, const char*> pares[] = {
        {"CODIGO_SITUACAO", "SITUACAO_CLIENTE_AUTO_BLOQUEIO"},
        {"CODIGO_SITUACAO_DESBLOQUEIO", "SITUACAO_CLIENTE_DESBLOQUEADO"},
        {"CODIGO_SITUACAO_INATIVO", "SITUACAO_CLIENTE_INATIVO"},
        {"COD_SIT_CLI_PRECAD", "SITUACAO_CLIENTE_PRECADASTRADO"},
    };
    for (const auto& [codigo, chave] : pares)
        traduzCodigo(c, codigo, chave, "zeblo_fin.situacao_cliente", "sequencial_situacao_cliente", "codigo_situacao");
}

// Derives three title species keys and one account key from the typed codes. The species go
// through the general translation; the account needs its own query because the number alone does
// not identify it.
void chavesEspecieConta(ContextoGravacao& c)
{
    traduzCodigo(c, "CODIGO_ESPECIE", "ESPECIE_TITULO_ICMS", "ZEBLO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                 "CODIGO_ESPECIE");
    traduzCodigo(c, "CODIGO_ESPECIE_ANT", "ESPECIE_TITULO_ICMSST_ANT", "ZEBLO_FIN.ESPECIE_TITULO",
                 "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    // Account numbers repeat across companies: the account is the row's company's (or its head
    // office's), as the ICMS page finds it.
    if (!c.preenchido(QStringLiteral("CONTA"))) {
        // As with the other codes, removing the account number removes the stored account key.
        c.campo(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT")).clear();
    } else {
        auto conta = novaConsulta(sqlContaContabilAnt());
        conta->paramByName(QStringLiteral("conta")).setValue(c.campo(QStringLiteral("CONTA")).value());
        conta->paramByName(QStringLiteral("codigo_empresa")).setValue(c.campo(QStringLiteral("CODIGO_EMPRESA")).value());
        conta->open();
        // When the query finds no account, an empty Value is passed on, which makes defineChave
        // clear the key. With several rows the first one wins, so the order given by the SQL
        // decides.
        defineChave(c, "CONTA_CONTABIL_ICMSST_ANT",
                    conta->isEmpty() ? data::Value() : conta->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value());
    }
    traduzCodigo(c, "CODIGO_ESPECIE_MEIA_NOTA", "ESPECIE_TITULO_MEIA_NOTA", "ZEBLO_FIN.ESPECIE_TITULO",
                 "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
}

void baixaDevolucao(ContextoGravacao& c)
{
    // The write-off type may stay blank as long as titles are not reduced on a return; once that
    // option is 1, the save stops with the focus on the missing code.
    if (c.numero(QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO")) == 1 && !c.preenchido(QStringLiteral("CODIGO_BAIXA_DEVOLUCAO"))) {
        widgets::MessageDlg(s("Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!"),
                            MsgType::Error, widgets::mbOK);
        c.editor.focaControle(QStringLiteral("CODIGO_BAIXA_DEVOLUCAO"));
        data::Abort();
    }
}

// Used for two refusals: a group filled only in part, and a missing cost object when the chart of
// accounts is not unified. In both cases the user has to complete the same block of fields.
const QString kGrupoIcmsStIncompleto =
    QStringLiteral("Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado estiver "
                   "preenchido, os demais também deverão conter valores! ");

// Company, account and species of the advance ICMS-ST payment go together: either none or all
// three. The cost object is then judged by rules that depend on whether the chart of accounts is
// unified and, if it is, on what the account itself demands.
void icmsStAntecipado(ContextoGravacao& c)
{
    const bool empresa = c.preenchido(QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT"));
    const bool conta = c.preenchido(QStringLiteral("CONTA"));
    const bool especie = !c.texto(QStringLiteral("CODIGO_ESPECIE_ANT")).isEmpty();
    // For the company and the account, zero or less counts as empty here, so a group left at 0, 0
    // and no species passes as not in use. With company 5 and the other two blank, the group is in
    // use but incomplete, and the save is refused.
    const bool vazios = c.numero(QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT")) <= 0 && c.numero(QStringLiteral("CONTA")) <= 0 && !especie;
    if (!vazios && !(empresa && conta && especie))
        recusa(kGrupoIcmsStIncompleto, MsgType::Error);

    // With a value of 0 the cost object is compulsory as soon as an account is given. With 1 that
    // blanket rule does not apply, and the flags of the account read below decide.
    const int unificado = c.editor.planoContasUnificado();
    const bool semObjeto = !c.preenchido(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"));
    if (unificado == 0 && conta && semObjeto)
        recusa(kGrupoIcmsStIncompleto, MsgType::Error);

    // These rules need the account that the editor has open; if none is open there are no flags to
    // consult and the step ends without a refusal.
    const ContaContabilEditor contaAnt = c.editor.contaContabilAnt();
    if (!contaAnt.aberta || unificado != 1)
        return;
    // The isNumber tests leave out a flag that has no numeric value, so an account without the
    // information imposes nothing. A cost centre flag of 1 demands that some cost object is given;
    // whether it is the right one is the matter of the next check.
    if (contaAnt.possuiCentroCusto.isNumber() && contaAnt.possuiCentroCusto.toDouble() == 1 && conta && semObjeto)
        recusa(s("É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST "
                 "Antecipado! "),
               MsgType::Error);
    // A flag of 1 or more means that the account works with cost objects, so the chosen one must
    // be active and paired with this account in the apportionment table.
    if (contaAnt.possuiObjetoCusto.isNumber() && contaAnt.possuiObjetoCusto.toDouble() >= 1 && conta &&
        !objetoCustoPermitido(contaAnt.codigoContaContabil, c.numero(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"))))
        recusa(s("Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado não permitido "
                 "para esta Conta Contábil! Verificar Tabela de Rateio! "),
               MsgType::Error);
}

void categoriaViagem(ContextoGravacao& c)
{
    // The result column and the key field of the row happen to have the same name, hence the
    // repeated ID_CATEGORIA_VIAGEM: the first is written in the row, the second is read from the
    // table.
    traduzCodigo(c, "CODIGO_CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM", "ZEBLO_FRO.CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM",
                 "CODIGO");
}

void categoriaTransferenciaOperacao(ContextoGravacao& c)
{
    if (!c.preenchido(QStringLiteral("CATEGORIA_TRANSFERENCIA")))
        return;
    // Adds to what categoriaPedido checks for the same column. That check is skipped for an
    // unchanged value on an existing row, while this one runs on each save where the category is
    // filled, and requires its OPERACAO to be 'R'. An existing category with another operation is
    // refused here.
    if (!temLinha({QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("  FROM ZEBLO_VEN.CATEGORIA_PEDIDO C"),
                   QStringLiteral(" WHERE C.OPERACAO = 'R'"),
                   QStringLiteral("   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO")},
                  QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), c.numero(QStringLiteral("CATEGORIA_TRANSFERENCIA"))))
        recusa(s("Categoria de Saída de Transferência inválida! "), MsgType::Error);
}

// One text for two columns, EMPENHO_RECEBER_DE_FRETE and EMPENHO_RECEBER_FE_FRETE, so the message
// does not tell the user which of the two was rejected.
const char* const kContaReceberFrete =
    "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo Financeiro! É necessário "
    "configurá-la no cadastro de Plano de Contas! ";

// These checks apply only when the editor reports a unified chart of accounts. The cost object of
// the ICMS account comes first, then the commitments and entry categories one after another; the
// order decides which message the user sees when several are wrong.
void planoContasUnificado(ContextoGravacao& c)
{
    if (c.editor.planoContasUnificado() != 1)
        return;
    const ContaContabilEditor conta = c.editor.verificaContaContabil(c.campo(QStringLiteral("EMPENHO_ICMS")).value());
    // As in icmsStAntecipado, the apportionment table is consulted only if the account carries a
    // numeric flag of 1 or more. For other accounts the cost object is accepted as it stands.
    if (conta.possuiObjetoCusto.isNumber() && conta.possuiObjetoCusto.toDouble() >= 1 &&
        !objetoCustoPermitido(conta.codigoContaContabil, c.numero(QStringLiteral("OBJETO_CUSTO_ICMS"))))
        recusa(s("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), MsgType::Error);

    // A blank column passes: these commitments are optional, but one that is filled must be active
    // and visible to the financial module.
    const auto empenho = [&](const char* coluna, const char* mensagem) {
        if (c.preenchido(s(coluna)) && !empenhoValido(c.numero(s(coluna))))
            recusa(s(mensagem), MsgType::Error);
    };
    // Blank passes here too. A filled category is refused both when it is inactive and when no
    // record has its number, because the lookup answers 0 for the two cases.
    const auto categoriaEntrada = [&](const char* coluna, const char* mensagem) {
        if (c.preenchido(s(coluna)) && categoriaEntradaAtiva(c.numero(s(coluna))) == 0)
            recusa(s(mensagem), MsgType::Error);
    };
    empenho("EMPENHO_ICMS", "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário configurá-la "
                            "no cadastro de Plano de Contas! ");
    categoriaEntrada("CATEGORIA_FRETE_VENDA", "Categoria de Entrada de venda não está ativa! ");
    categoriaEntrada("CATEGORIA_FRETE_TRANSFERENCIA", "Categoria de Entrada de transferência não está ativa! ");
    categoriaEntrada("CATEGORIA_ENTRADA", "Categoria de Entrada não está ativa! ");
    empenho("EMPENHO_FRETE", "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário "
                             "configurá-la no cadastro de Plano de Contas! ");
    empenho("EMPENHO_RECEBER_DE_FRETE", kContaReceberFrete);
    empenho("EMPENHO_RECEBER_FE_FRETE", kContaReceberFrete);
}

void numeroTabelaPreco(ContextoGravacao& c)
{
    // The switch says whether price tables are filtered by company, which decides where a repeated
    // table number counts as a conflict. The check is asked of the editor, with the company of the
    // row being saved.
    c.editor.ExisteInconsistenciaNumeroTabela(c.numero(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")) == 1,
                                              c.campo(QStringLiteral("CODIGO_EMPRESA")).value());
}

// Holds two independent rules. Storage remittance needs its stock movement type; creating stock
// when a note is imported needs a warehouse and a movement type. The early return belongs to the
// second rule only, so the first is checked in either case.
void estoqueArmazenagemImportacao(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM")) == 1 && !c.preenchido(QStringLiteral("TIPO_MOV_ARMAZENAGEM")))
        recusa(s("A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. Estoque corretamente ! "),
               MsgType::Error);
    if (c.numero(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA")) != 1)
        return;
    if (!c.preenchido(QStringLiteral("ALMOXARIFADO_ESTOQUE_NOTA")))
        recusa(s("É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! "), MsgType::Error);
    if (!c.preenchido(QStringLiteral("TIPO_MOVIMENTACAO_IMPORTACAO")))
        recusa(s("É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação Nota Saída\" ! "),
               MsgType::Error);
}

void limiteQuebraPeso(ContextoGravacao& c)
{
    // A blank weight loss limit is stored as 0 instead of null, without asking the user.
    if (c.texto(QStringLiteral("LIMITE_QUEBRA_PESO")).isEmpty())
        c.campo(QStringLiteral("LIMITE_QUEBRA_PESO")).setAsInteger(0);
}

void comissaoCancelamento(ContextoGravacao& c)
{
    // A code without a commission species leaves no key: the check below then refuses.
    traduzCodigo(c, "CODIGO_ESPECIE_CREDITO", "ESPECIE_COMISSAO_CANCELAMENTO", "zeblo_fin.especie_comissao",
                 "SEQUENCIAL_ESPECIE_COMISSAO", "codigo_especie");
    // Must come after the translation above, since it reads the key just written. With an
    // occurrence given and a species code that finds nothing, the key is now null and the save is
    // refused; tested earlier, the key of the former code could have let it through. Without an
    // occurrence the species is optional.
    if (c.preenchido(QStringLiteral("OCORRENCIA_PAGAR_CANCELAMENTO")) && !c.preenchido(QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO")))
        recusa(s("Não foi configurado a espécie de estorno do conta corrente agente para os casos de devolução com titulo "
                 "a pagar! "),
               MsgType::Error);
}

// The issuer is optional. When a code is given it has to belong to a carrier that issues transport
// documents, and its entity id is then stored beside the code.
void emitenteCte(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("CODIGO_EMITENTE");
    if (!c.preenchido(coluna))
        return;
    const data::Value entidade = entidadeEmitente(c.campo(coluna).value());
    if (entidade.isNull()) {
        // With the focus in its edit, the edit's own exit check tells the user.
        if (!c.editor.controleTemFoco(coluna)) {
            widgets::MessageDlg(s("ATENÇÃO! Emitente não localizado, por favor verifique!"), MsgType::Warning, widgets::mbOK);
            c.editor.focaControle(coluna);
        }
        // Stands outside the focus test on purpose of the flow: the save stops in both cases, and
        // the test decides only whether a message is shown from here.
        data::Abort();
    }
    defineChave(c, "EMITENTE_ID_ENTIDADE", entidade);
}

// A layout may be blank, but a chosen one must still be active. The table gives each column the
// start of its message, which is completed with the text shown in the control, so the user reads
// the layout as it appears on the screen.
void layoutsRecepcao(ContextoGravacao& c)
{
    const std::pair<const char*, const char*> layouts[] = {
        {"ID_LAYOUT_TESTEIRA_RECEPCAO", "O \"Layout Testeira\" ("},
        {"ID_LAYOUT_TENDAL_RECEPCAO", "O \"Layout Tendal\" ("},
    };
    for (const auto& [coluna, inicio] : layouts) {
        if (!c.preenchido(s(coluna)) || module::LayoutExpAtivo(c.numero(s(coluna))) != 0)
            continue;
        // When the cursor is already in the control, no message is shown and the focus is not
        // moved; the abort below still applies.
        if (!c.editor.controleTemFoco(s(coluna))) {
            widgets::MessageDlg(s(inicio) + c.editor.textoControle(s(coluna)) +
                                    s(") da aba \"Recepção de Produtos\" encontra-se inativo! Por favor, verifique! "),
                                MsgType::Warning, widgets::mbOK);
            c.editor.focaControle(s(coluna));
        }
        data::Abort();
    }
}

// The same rule as layoutsRecepcao, for a setting that is edited in a row of a property grid. It
// therefore asks for the focus by grid and row instead of by control, and quotes the field's value
// because no separate edit holds a text for it.
void layoutEtiquetaExpedicao(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
    const QString grade = QStringLiteral("cxDBVerticalGrid1");
    if (!c.preenchido(coluna) || module::LayoutExpAtivo(c.numero(coluna)) != 0)
        return;
    if (!c.editor.gradeTemFoco(grade, coluna)) {
        widgets::MessageDlg(s("O \"Layout Etiqueta\" (") + c.campo(coluna).asString() +
                                s(") da aba \"Expedição\" encontra-se inativo! Por favor, verifique! "),
                            MsgType::Warning, widgets::mbOK);
        c.editor.focaLinhaGrade(grade, coluna);
    }
    data::Abort();
}

// The movement used to reverse stock must be an entry ('E') whose species neither enters into the
// cost nor overrides it, so that giving goods back leaves the average cost alone. An unknown
// movement type yields no row either and gets the same message.
void movimentoEstornoEstoque(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO");
    if (!c.preenchido(coluna))
        return;
    if (!temLinha({QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO"),
                   QStringLiteral("  FROM ZEBLO_MAT.TIPO_MOVIMENTACAO T, ZEBLO_MAT.ESPECIE E"),
                   QStringLiteral(" WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE"),
                   QStringLiteral("   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO"),
                   QStringLiteral("   AND T.OPERACAO = 'E'"), QStringLiteral("   AND E.INCIDE_VALOR_CUSTO = 0"),
                   QStringLiteral("   AND E.SOBREPOR_VALOR_CUSTO = 0")},
                  QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), c.numero(coluna)))
        recusa(s("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que "
                 "não incida no Custo Médio. "),
               MsgType::Error);
}

void canhotoPendente(ContextoGravacao& c)
{
    // Zero days is a valid choice and only a negative number is refused, unlike the day limit of
    // limiteDataRomaneio, where 0 is refused as well. The number is not looked at while printing
    // of pending receipts is off.
    if (c.numero(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT")) == 1 && c.numero(QStringLiteral("CANHOTO_PENDENTE_DIAS")) < 0)
        recusa(s("ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por favor verifique."),
               MsgType::Error);
}

// A refused expense: its description and key are cleared and the focus goes to its code.
[[noreturn]] void recusaDespesa(ContextoGravacao& c, const QString& mensagem, const char* codigo, const char* descricao,
                                const char* chave)
{
    // The code itself is not cleared, so the user returns to what was typed and can correct it.
    // The description and key must go, as they would describe another expense than the code shown.
    // Because this function does not return, the callers can use the expense after the call
    // without an else.
    widgets::MessageDlg(mensagem, MsgType::Warning, widgets::mbOK);
    c.campo(s(descricao)).clear();
    c.campo(s(chave)).clear();
    c.editor.focaControle(s(codigo));
    data::Abort();
}

// The unloading expense is optional. A filled code must exist and be of the credit type, and only
// then is its key written to the row.
void despesaDescarga(ContextoGravacao& c)
{
    if (!c.preenchido(QStringLiteral("CODIGO_DESPESA_DESCARGA")))
        return;
    const Despesa d = despesa(c.numero(QStringLiteral("CODIGO_DESPESA_DESCARGA")));
    if (!d.existe)
        recusaDespesa(c, kDespesaInvalida, "CODIGO_DESPESA_DESCARGA", "DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR");
    // Comes after the existence test because an expense that was not found has an empty type and
    // would end up here with the wrong message.
    if (d.tipo != u"C")
        recusaDespesa(c, kDespesaNaoCredito, "CODIGO_DESPESA_DESCARGA", "DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR");
    c.campo(QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR")).setValue(d.sequencial);
}

// The expense is tied to the delivery fee by sector. With the fee off, the key is cleared so that
// no expense stays linked; with it on, the code is compulsory, in contrast to the unloading
// expense, where a blank is accepted.
void despesaTaxaEntrega(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("TAXA_ENTREGA_SETOR")) != 1) {
        c.campo(QStringLiteral("DESPESA_TAXA_ENTREGA")).clear();
        return;
    }
    const char* codigo = "CODIGO_DESPESA_TAXA_ENTREGA";
    if (!c.preenchido(s(codigo))) {
        widgets::MessageDlg(s("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."), MsgType::Error,
                            widgets::mbOK);
        c.editor.focaControle(s(codigo));
        data::Abort();
    }
    const Despesa d = despesa(c.numero(s(codigo)));
    if (!d.existe)
        recusaDespesa(c, s("Tipo Despesa Taxa Entrega inválido ou não cadastrado."), codigo, "DESCRICAO_DESPESA_TAXA_ENTREGA",
                      "DESPESA_TAXA_ENTREGA");
    if (d.tipo != u"C")
        recusaDespesa(c, kDespesaNaoCredito, codigo, "DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA");
    // Reached only with an existing credit expense, so the stored key matches the code on the
    // screen even if the code was changed without a new lookup.
    c.campo(QStringLiteral("DESPESA_TAXA_ENTREGA")).setValue(d.sequencial);
}

// With the default warehouse switched on, two things are required: a warehouse other than 0, and
// one that belongs to the company of the row. They are separate tests because they have separate
// messages.
void almoxarifadoPadraoRecepcao(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")) != 1)
        return;
    const double almoxarifado = c.numero(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO"));
    if (almoxarifado == 0)
        recusa(s("É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a aba Recepção Produtos!"),
               MsgType::Warning);
    // Builds the extra filter of the lookup as text, for example "CODIGO_EMPRESA = 12". Rounding
    // to an integer first matters: QString::number on a double keeps six significant digits, so
    // 1234567 would be written as 1.23457e+06.
    const QString daEmpresa =
        QStringLiteral("CODIGO_EMPRESA = ") + QString::number(std::llround(c.numero(QStringLiteral("CODIGO_EMPRESA"))));
    // The name is fetched only as proof that the warehouse exists within the company; its content
    // is not used.
    if (module::BuscaCampo(QStringLiteral("zeblo_mat.v_almoxarifado"), QStringLiteral("nome"), QStringLiteral("codigo_almoxarifado"),
                           daEmpresa, c.campo(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")).value())
            .isNull())
        recusa(s("Almoxarifado Informado na Recepção não Pertence a esta Empresa!"), MsgType::Warning);
}

void condicaoDescontoPorCliente(ContextoGravacao& c)
{
    if (c.texto(QStringLiteral("CONDICAO_DESCONTO")) != u"C")
        return;
    // The query groups the company's discount conditions by customer and keeps those with more
    // than one row. If customer 10 has two rows and customer 20 has one, the group of customer 10
    // comes back and the save is refused, since discount by customer leaves room for one condition
    // each.
    if (temLinha({QStringLiteral("SELECT CODIGO_CLIENTE"), QStringLiteral("  FROM ZEBLO_VEN.CONDICAO_DESCONTO"),
                  QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral(" GROUP BY CODIGO_CLIENTE"),
                  QStringLiteral("HAVING COUNT(*) > 1")},
                 QStringLiteral("CODIGO_EMPRESA"), c.numero(QStringLiteral("CODIGO_EMPRESA"))))
        recusa(s("Não é possível definir a Condição de Desconto por Cliente pois no cadastro de Desconto por Condição "
                 "existem clientes cadastrados mais de uma vez! Verifique!"),
               MsgType::Error);
}

// Refuses a row that names an inactive carrier, supplier, agent or issuer. The columns hold keys
// of different tables, so each is first turned into an entity id and then asked for its state in
// one common way. To cover another column, add a line to the table.
void entidadesInativas(ContextoGravacao& c)
{
    struct Entidade {
        const char* coluna;
        const char* tabela;  // null: the CT-e issuer's carrier
        const char* campo;
        const char* chave;
        const char* mensagem;
    };
    static const Entidade entidades[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "ZEBLO_VEN.transportadora", "id_entidade", "Sequencial_Transportadora",
         "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o Cadastro "
         "de Entidades! "},
        {"TRANSPORTADORA_TRANSFERENCIA", "ZEBLO_VEN.transportadora", "id_entidade", "Sequencial_Transportadora",
         "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se inativada no Sistema. "
         "Verificar o Cadastro de Entidades! "},
        {"FORNECEDOR_TITULO_FRETE", "ZEBLO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"FORNECEDOR_IMPORT_FRETE", "ZEBLO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_AGENTE_RECEBER_FRETE", "ZEBLO_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE",
         "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_EMITENTE", nullptr, nullptr, nullptr,
         "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"FORNECEDOR_ICMS", "ZEBLO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"FORNECEDOR_FRETE", "ZEBLO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Entidade& e : entidades) {
        // Zero means that no one was chosen, and such a column is passed over.
        if (c.numero(s(e.coluna)) == 0)
            continue;
        const data::Value valor = c.campo(s(e.coluna)).value();
        // A null table name selects the issuer's own lookup, because CODIGO_EMITENTE holds an
        // entity code and not the key of a carrier or supplier. emitenteCte has run before this
        // step and has already refused an issuer that cannot be found.
        const data::Value id = e.tabela ? module::BuscaCampo(s(e.tabela), s(e.campo), s(e.chave), QString(), valor)
                                        : entidadeEmitente(valor);
        if (module::EntidadeAtiva(c.lista.VarParaNumero(id)) == 0)
            recusa(s(e.mensagem), MsgType::Error);
    }
}

// ================================================================ second group

void especieCobrancaPadrao(ContextoGravacao& c)
{
    // With the search for the last sale's species off, the default species has no use and is
    // cleared; with it on, the default becomes compulsory.
    if (c.numero(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
        c.campo(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")).clear();
        return;
    }
    if (c.texto(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")).isEmpty())
        recusa(s("Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está marcado, portando é "
                 "necessário preencher o campo Espécie Cobrança Padrão. "),
               MsgType::Warning);
}

// The toll expense is kept only with export layout 3. For another layout the code, description and
// key are all cleared, so nothing of it is left in the row. With layout 3 the code is still
// optional.
void despesaPedagio(ContextoGravacao& c)
{
    // Clears the two fields derived from the code but not the code, so that after a refusal the
    // user still sees what was typed.
    const auto limpa = [&] {
        c.campo(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")).clear();
        c.campo(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")).clear();
    };
    if (c.numero(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")) != 3) {
        limpa();
        c.campo(QStringLiteral("CODIGO_DESPESA_PEDAGIO")).clear();
        return;
    }
    if (!c.preenchido(QStringLiteral("CODIGO_DESPESA_PEDAGIO")))
        return;
    const Despesa d = despesa(c.numero(QStringLiteral("CODIGO_DESPESA_PEDAGIO")));
    // One branch serves both failures, and "existe" picks the text: an unknown code gets the
    // invalid message, a known one of another type gets the credit message.
    if (!d.existe || d.tipo != u"C") {
        widgets::MessageDlg(d.existe ? kDespesaNaoCredito : kDespesaInvalida, MsgType::Warning, widgets::mbOK);
        limpa();
        data::Abort();
    }
    // Both values are taken from the expense record again, so the description stored agrees with
    // the code even if it was different in the row before.
    c.campo(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")).setValue(d.descricao);
    c.campo(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")).setValue(d.sequencial);
}

// A refusal on the invoicing grid: the Faturamento page is shown and the grid's row focused.
[[noreturn]] void recusaNaGradeFaturamento(ContextoGravacao& c, const QString& mensagem, const char* coluna)
{
    // The page is brought forward before its row is focused, so that the user sees the setting the
    // message speaks of. The row is addressed by its column name within the grid.
    widgets::MessageDlg(mensagem, MsgType::Warning, widgets::mbOK);
    c.editor.mostraPagina(QStringLiteral("tsFaturamento"));
    c.editor.focaLinhaGrade(QStringLiteral("DBVerticalGrid_Faturamento"), s(coluna));
    data::Abort();
}

void gradeFaturamento(ContextoGravacao& c)
{
    // The quota by number of days needs a positive number: blank, 0 and -1 are refused, 1 is
    // accepted. The blank test comes first and decides alone when there is no text.
    if (c.numero(QStringLiteral("COTA_FATURAMENTO_ATE")) == 1 &&
        (c.texto(QStringLiteral("COTA_QUANTIDADE_DIAS")).isEmpty() || c.numero(QStringLiteral("COTA_QUANTIDADE_DIAS")) <= 0))
        recusaNaGradeFaturamento(
            c, s("ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior que zero. Por favor verifique."),
            "COTA_QUANTIDADE_DIAS");
    // The configuration is read only when the exit time is typed by hand.
    if (c.numero(QStringLiteral("HORA_SAIDA_FATURAMENTO")) == 1 && !c.lista.Fn_CalculoFaturamentoMetodoM())
        recusaNaGradeFaturamento(
            c, s("Informar manualmente o horário de saída é permitido somente quando o método de faturamente for \"M\""),
            "HORA_SAIDA_FATURAMENTO");
}

void preCadastroFundeinfra(ContextoGravacao& c)
{
    // Stops at the first blank column and tells only that there is one. The messages below
    // therefore ask for the whole set and do not name the field.
    const auto algumVazio = [&](std::initializer_list<const char*> colunas) {
        for (const char* coluna : colunas)
            if (!c.preenchido(s(coluna)))
                return true;
        return false;
    };
    // The two options are judged one after the other and do not depend on each other. Message
    // types differ, error for the commercial information and warning for Fundeinfra, but both are
    // refusals.
    if (c.numero(QStringLiteral("OBRIG_INF_ADIC_PRE_CADASTRO")) == 1 &&
        algumVazio({"CODIGO_TIPO_CLIENTE", "ID_CLIENTE_TAMANHO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_NIVEIS",
                    "ID_CLIENTE_FUNCIONARIOS", "ID_PUBLICO_VENDAS", "ID_TIPO_ATENDIMENTO"}))
        recusa(s("Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver marcado, todos os campos da "
                 "aba integração pré cadastro devem ser preenchidos!! "),
               MsgType::Error);
    if (c.numero(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA")) == 1 &&
        algumVazio({"EMPRESA_LOCAL_FUNDEINFRA", "ESPECIE_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA", "CONTA_CONTABIL_FUNDEINFRA"}))
        recusa(s("Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para geração do Título a "
                 "Pagar devem ser preenchidos!! "),
               MsgType::Warning);
}

// The code is taken from the text in the control, trimmed, and not from a field of the row. Only
// the id is written to the row. A blank code clears it, an unknown one stops the save, and a
// different valid one needs the user's permission.
void tipoCadastro(ContextoGravacao& c)
{
    const QString colunaCodigo = QStringLiteral("CODIGO_TIPO_CADASTRO");
    const QString codigo = c.editor.textoControle(colunaCodigo).trimmed();
    data::Field& id = c.campo(QStringLiteral("ID_TIPO_CADASTRO"));
    if (codigo.isEmpty()) {
        id.clear();
        return;
    }
    const data::Value encontrado = module::BuscaCampo(QStringLiteral("ZEBLO_FIN.TIPO_CADASTRO"), QStringLiteral("ID_TIPO_CADASTRO"),
                                                      QStringLiteral("Codigo"), QString(), data::Value(codigo));
    if (encontrado.isNull()) {
        widgets::ShowMessage(s("Tipo Cadastro não encontrado!"));
        c.editor.focaControle(colunaCodigo);
        data::Abort();
    }
    // The value found is converted to the field's own type before comparing; otherwise equal ids
    // held as text and as number could look different. If the type has not changed, the permission
    // query is skipped, so a user without the right can still save other settings.
    if (id.value() == id.coerce(encontrado))
        return;
    // Another registration type: only one the user holds.
    auto q = novaConsulta({QStringLiteral("SELECT T.codigo"),
                           QStringLiteral("  FROM Zeblo_Fin.tipo_cadastro_usuario U, Zeblo_fin.Tipo_Cadastro T"),
                           QStringLiteral(" WHERE U.id_tipo_cadastro = T.id_tipo_cadastro"),
                           QStringLiteral("   AND T.codigo = :Codigo"), QStringLiteral("   AND U.usuario = :usuario")});
    q->paramByName(QStringLiteral("Codigo")).setAsString(codigo);
    q->paramByName(QStringLiteral("usuario")).setAsString(module::RetornaUsuario());
    q->open();
    // The returned code is compared again as text, so a row that the database accepted by a looser
    // match does not count as permission for what was typed.
    if (q->isEmpty() || q->field(0).asString() != codigo) {
        // The save goes on with the registration type stored before.
        widgets::MessageDlg(s("Você não possui Permissão para Alterar o Tipo Cadastro!"), MsgType::Warning, widgets::mbOK);
        return;
    }
    id.setValue(encontrado);
}

void horarioPedidos(ContextoGravacao& c)
{
    // Without the schedule switched on, the two hours may be blank or in any order.
    if (c.numero(QStringLiteral("ATIVA_HORARIO_PEDIDOS")) != 1)
        return;
    if (!c.preenchido(QStringLiteral("HORA_INICIAL")))
        recusa(s("Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi configurado, por "
                 "favor verifique!"),
               MsgType::Error);
    if (!c.preenchido(QStringLiteral("HORA_FINAL")))
        recusa(s("Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi configurado, por "
                 "favor verifique!"),
               MsgType::Error);
    // Both hours are compared as date-time numbers, in which a time is a fraction of a day: 08:00
    // is about 0.333 and 18:00 is 0.75, which passes. With only times in the fields, a window
    // across midnight such as 22:00 to 06:00 is refused, as is one of zero length.
    const double inicial = c.campo(QStringLiteral("HORA_INICIAL")).asDateTime();
    const double final_ = c.campo(QStringLiteral("HORA_FINAL")).asDateTime();
    if (inicial > final_)
        recusa(s("Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."), MsgType::Error);
    if (inicial == final_)
        recusa(s("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"), MsgType::Error);
}

// Switching the notification off removes both the chosen auto text and its description. Switching
// it on requires an auto text, first that one is given and then that it can be used for this
// purpose.
void notificacaoLiberacaoPreco(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO");
    if (c.numero(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO")) != 1) {
        c.campo(coluna).clear();
        c.campo(QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO")).clear();
        return;
    }
    if (c.texto(coluna).isEmpty())
        recusa(s("Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na Liberação de Preço "
                 "Pedido, por favor verifique!"),
               MsgType::Error);
    // The auto text must also belong to notification process 7. One that exists under another
    // process returns no row and gets the same "não localizado" message as one that does not
    // exist.
    if (!temLinha({QStringLiteral("SELECT 1 "), QStringLiteral("  FROM ZEBLO.AUTO_TEXTO AT"),
                   QStringLiteral(" WHERE AT.ID_PROCESSO_NOTIFICACAO = 7"), QStringLiteral("   AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
                  QStringLiteral("ID_AUTO_TEXTO"), c.numero(coluna)))
        recusa(s("Auto Texto Liberação Preço Pedido não localizado. Por favor verifique."), MsgType::Warning);
}

void recepcaoAutomatica(ContextoGravacao& c)
{
    // Automatic return to stock needs a place to put the goods, so the reception destination is
    // compulsory with the option on and free otherwise.
    if (c.numero(QStringLiteral("REALIZA_RECEPCAO_AUTO")) == 1 && !c.preenchido(QStringLiteral("CODIGO_DESTINO")))
        recusa(s("O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - Cancelamento Nota, está "
                 "marcado. Informe o destino recepção!"),
               MsgType::Warning);
}

void controleDataFaturamento(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")) != 1)
        return;
    // The blank test precedes the comparison, which needs a date. The comparison then drops the
    // time: today at 14:30 becomes today's day number, which is not greater than itself, and
    // passes; tomorrow at 00:00 is one more and is refused.
    const QString coluna = QStringLiteral("DATA_INICIO_CONTROLE_FAT");
    if (c.texto(coluna).isEmpty())
        recusa(s("Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar Controle Data Faturamento, "
                 "Verifique!"),
               MsgType::Error);
    // Today is accepted: only the day is compared with the workstation's date.
    if (std::floor(c.campo(coluna).asDateTime()) > data::dayNumber(QDate::currentDate()))
        recusa(s("A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que a data atual!"),
               MsgType::Error);
}

void autoTextoLogistica(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("ID_AUTO_TEXTO_LOGISTICA");
    if (c.texto(coluna).isEmpty())
        return;
    // The process is read back instead of being put in the WHERE clause, because a missing auto
    // text and one of another type have different messages. The type expected here is process 5,
    // which the message calls Logística.
    auto q = novaConsulta({QStringLiteral("SELECT T.NOME, T.ID_AUTO_TEXTO, T.ID_PROCESSO_NOTIFICACAO"),
                           QStringLiteral("  FROM ZEBLO.AUTO_TEXTO T"), QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")});
    q->paramByName(QStringLiteral("ID_AUTO_TEXTO")).setAsFloat(c.numero(coluna));
    q->open();
    QString mensagem;
    if (q->isEmpty())
        mensagem = s("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado.");
    else if (q->fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).value().toDouble() != 5)
        mensagem = s("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo Logística.");
    // An empty message means that both tests passed. Otherwise the two failures share the same
    // ending: the page is shown, the control focused and the save stopped.
    if (mensagem.isEmpty())
        return;
    widgets::MessageDlg(mensagem, MsgType::Warning, widgets::mbOK);
    c.editor.mostraPagina(QStringLiteral("tsFechamentoFreteVenda"));
    c.editor.focaControle(coluna);
    data::Abort();
}

// The observation of the automatic block, as the editor holds it (else as stored).
QString observacaoBloqueioDevolucao(ContextoGravacao& c)
{
    // The note is edited in a query of its own, apart from the parameter row. While that query is
    // open it holds the current text, perhaps not yet stored, and so it takes precedence over the
    // database.
    data::Query& q = c.lista.Q_ObservacaoBloqueioDevolucao;
    // A new company's note is being inserted into the empty view: it counts as typed.
    if (q.active())
        return q.isEmpty() && !q.editing() ? QString() : q.fieldByName(QStringLiteral("OBSERVACAO")).asString().trimmed();
    // With the view closed there is no edited text, so the stored note of this company is read.
    // The result is trimmed in both paths, which makes a note of blanks count as missing.
    return module::BuscaCampo(QStringLiteral("ZEBLO_VEN.PARAMETROS"), QStringLiteral("OBSERVACAO"), QStringLiteral("CODIGO_EMPRESA"),
                              QString(), c.campo(QStringLiteral("CODIGO_EMPRESA")).value())
        .toText()
        .trimmed();
}

[[noreturn]] void recusaDevolucao(ContextoGravacao& c, const QString& mensagem, MsgType tipo, const char* coluna)
{
    // Like the refusal on the invoicing grid, but for an ordinary control on the physical return
    // page. The message type is a parameter because missing fields are reported as errors, and
    // invalid records as warnings.
    widgets::MessageDlg(mensagem, tipo, widgets::mbOK);
    c.editor.mostraPagina(QStringLiteral("tsDevolucaoEntradaFisica"));
    c.editor.focaControle(s(coluna));
    data::Abort();
}

// Runs in two stages when the automatic block is on. First the sector, the reason and the note
// must be present; then the sector and reason are read from the database and must be usable. The
// presence tests look at the keys, but the focus goes to the codes, which are the fields the user
// types in.
void bloqueioDevolucao(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO")) != 1)
        return;
    if (c.texto(QStringLiteral("ID_SETOR_INDUSTRIA")).isEmpty())
        recusaDevolucao(c, s("Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > Devolução "
                             "Entrada Física."),
                        MsgType::Error, "CODIGO_SETOR");
    if (c.texto(QStringLiteral("ID_MOTIVO_BLOQUEIO")).isEmpty())
        recusaDevolucao(c, s("Atenção! Não foi informado o Motivo Bloqueio para a aba Recepção de Produtos- > Devolução "
                             "Entrada Física."),
                        MsgType::Error, "CODIGO_MOTIVO_BLOQUEIO");
    if (observacaoBloqueioDevolucao(c).isEmpty())
        recusaDevolucao(c, s("Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas Recepcionadas "
                             "por Devolução para a aba Recepção de Produtos- > Devolução Entrada Física."),
                        MsgType::Error, "OBSERVACAO");

    // The sector is looked up by its code. NVL makes a null ATIVO count as 0, so a sector without
    // the information is treated as inactive. Existence is tested before the state, because the
    // inactive message quotes the description of the row found.
    auto setor = novaConsulta({QStringLiteral("SELECT CODIGO_SETOR, DESCRICAO, ID_SETOR_INDUSTRIA, NVL(ATIVO,0) ATIVO"),
                               QStringLiteral("  FROM ZEBLO_PCP.SETOR_INDUSTRIA"),
                               QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR")});
    setor->paramByName(QStringLiteral("CODIGO_SETOR")).setAsFloat(c.numero(QStringLiteral("CODIGO_SETOR")));
    setor->open();
    if (setor->isEmpty())
        recusaDevolucao(c, s("Setor Responsável inválido ou não cadastrado."), MsgType::Warning, "CODIGO_SETOR");
    if (setor->fieldByName(QStringLiteral("ATIVO")).value().toDouble() == 0)
        recusaDevolucao(c, s("Setor Responsável ") + setor->fieldByName(QStringLiteral("DESCRICAO")).asString() + s(" inativo no sistema."),
                        MsgType::Warning, "CODIGO_SETOR");

    // The reason goes through the same tests as the sector and one more: its TIPO must be "B", the
    // blocking kind. An active reason of another type is refused with its description in the
    // message.
    auto motivo = novaConsulta({QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, NVL(ATIVO,0) ATIVO"),
                                QStringLiteral("  FROM ZEBLO_PCP.MOTIVO_BLOQUEIO"),
                                QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO")});
    motivo->paramByName(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO")).setAsFloat(c.numero(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO")));
    motivo->open();
    if (motivo->isEmpty())
        recusaDevolucao(c, s("Motivo Bloqueio inválido ou não cadastrado."), MsgType::Warning, "CODIGO_MOTIVO_BLOQUEIO");
    const QString descricao = motivo->fieldByName(QStringLiteral("DESCRICAO")).asString();
    if (motivo->fieldByName(QStringLiteral("ATIVO")).value().toDouble() == 0)
        recusaDevolucao(c, s("Motivo Bloqueio ") + descricao + s(" inativo no sistema."), MsgType::Warning, "CODIGO_MOTIVO_BLOQUEIO");
    if (motivo->fieldByName(QStringLiteral("TIPO")).asString() != u"B")
        recusaDevolucao(c, s("Motivo Bloqueio ") + descricao + s(" não é do tipo de Bloqueio."), MsgType::Warning,
                        "CODIGO_MOTIVO_BLOQUEIO");
}

// Turning the flex account off discards its start date, so the old date does not return if it is
// turned on later. Turning it on requires a date to be entered.
void contaCorrenteFlex(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("CONTA_CORRENTE_FLEX_UTILIZA")) != 1) {
        c.campo(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO")).clear();
        return;
    }
    if (c.texto(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO")).isEmpty())
        recusa(s("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor verifique"), MsgType::Warning);
}

void integracaoMultiCte(ContextoGravacao& c)
{
    // With the integration off, the branch, the API and its description are cleared, and nothing
    // is checked.
    if (c.numero(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) != 1) {
        for (const char* coluna : {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE"})
            c.campo(s(coluna)).clear();
        return;
    }
    if (c.numero(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE")) <= 0)
        recusa(s("Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique"), MsgType::Warning);
    if (c.numero(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE")) <= 0)
        recusa(s("Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique"), MsgType::Warning);
    // The API number was only known to be positive so far; this confirms that a record with it
    // exists. Both number tests come first so that a field left empty gets its own message instead
    // of "não localizada".
    if (!temLinha({QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_MAT.INTEGRACAO_API"),
                   QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API")},
                  QStringLiteral("ID_INTEGRACAO_API"), c.numero(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))))
        recusa(s("API Integração Multi CTe não localizada. Por favor verifique."), MsgType::Warning);
}

} // namespace

// ================================================================ the save in order

void ValidaGravacaoParametros(ContextoGravacao& c)
{
    // Before anything is checked or written: the row is still the one this screen read.
    VerificaRegistroGravado(c);
    // The first group comes before the job steps, so a refusal there stops the save before the
    // cancellation reminder jobs are touched. Keep this order when adding a check that must hold
    // before those jobs are maintained.
    ValidaPrimeiroGrupo(c);
    MantemJobsLembreteCancelamento(c);
    ValidaSafeTrace(c);
    MantemJobsCredito(c);
    ValidaSegundoGrupo(c);
}

// The order counts in two ways: it decides which refusal the user meets first, and some steps
// build on others. entidadesInativas relies on emitenteCte having refused an unknown issuer, and
// the transfer category passes the general category check before its operation is examined.
void ValidaPrimeiroGrupo(ContextoGravacao& c)
{
    limiteDataRomaneio(c);
    completaValoresPadrao(c);
    seriesProdutorRural(c);
    bloqueioInatividade(c);
    cancelamentoNota(c);
    trechoConsumidorFinal(c);
    obrigatoriosRecepcao(c);
    categoriaPedido(c, "CATEGORIA_FRETE_SAIDA");
    categoriaPedido(c, "CATEGORIA_TRANSFERENCIA");
    // Overwritten on each save with the name that the editor gives, so the stored company name
    // follows the editor and not what the row held.
    c.campo(QStringLiteral("RAZAO_SOCIAL")).setValue(c.editor.nomeEmpresa());
    chavesSituacaoCliente(c);
    // Not a choice of the user: the editor's answer about the agent permission for this company is
    // written down as 1 or 0 on each save.
    c.campo(QStringLiteral("VISUALIZAR_TIPO_AGENTE"))
        .setAsInteger(c.editor.possuiPermissaoAgente(c.campo(QStringLiteral("CODIGO_EMPRESA")).value()) ? 1 : 0);
    chavesEspecieConta(c);
    baixaDevolucao(c);
    icmsStAntecipado(c);
    categoriaViagem(c);
    categoriaTransferenciaOperacao(c);
    planoContasUnificado(c);
    numeroTabelaPreco(c);
    estoqueArmazenagemImportacao(c);
    limiteQuebraPeso(c);
    comissaoCancelamento(c);
    emitenteCte(c);
    layoutsRecepcao(c);
    layoutEtiquetaExpedicao(c);
    movimentoEstornoEstoque(c);
    canhotoPendente(c);
    despesaDescarga(c);
    despesaTaxaEntrega(c);
    almoxarifadoPadraoRecepcao(c);
    condicaoDescontoPorCliente(c);
    entidadesInativas(c);
}

// With the integration on, the row must be complete; with it off, its settings are emptied. It
// only touches the fields of the row, not the customers.
void ValidaSafeTrace(ContextoGravacao& c)
{
    // The same list serves both directions. A text setting added here becomes compulsory when the
    // integration is on and is cleared when it is off.
    static const char* const textos[] = {"HOST_SAFE_TRACE", "URL_SAFE_TRACE", "USUARIO_SAFE_TRACE", "SENHA_SAFE_TRACE",
                                         "DESTINATARIO_SAFE_TRACE"};
    if (c.numero(QStringLiteral("INTEGRA_SAFE_TRACE")) != 0) {
        // Completeness needs an auto text, at least one customer in the integration and the five
        // texts. The result is gathered in one flag, since a single message asks for the whole
        // set; once it is false, the remaining texts are no longer read.
        bool completo = c.numero(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE")) > 0 && c.editor.quantidadeClientesSafeTrace() > 0;
        for (const char* coluna : textos)
            completo = completo && !c.texto(s(coluna)).isEmpty();
        if (!completo)
            recusa(s("Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário preencher "
                     "todos os campos referênte a Integração e adicionar os clientes que ativos na integração. "),
                   MsgType::Warning);
        return;
    }
    // Leaves no host, user or password in the row of a company that does not integrate. Turning
    // the integration on again means entering them anew.
    for (const char* coluna : textos)
        c.campo(s(coluna)).clear();
    c.campo(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE")).clear();
    // The customers leave the integration once the row is stored with it off
    // (RetiraClientesSafeTrace): a save refused by a later check leaves them as they are.
}

// Takes the stored row and not the save context, as it acts on the customers, which companies
// share. It does nothing while this company still integrates.
void RetiraClientesSafeTrace(const data::DataSet& registro)
{
    if (registro.fieldByName(QStringLiteral("INTEGRA_SAFE_TRACE")).asFloat() != 0)
        return;
    // No other company integrating: every customer leaves the integration.
    auto q = novaConsulta({QStringLiteral("BEGIN"), QStringLiteral("  UPDATE ZEBLO_FIN.CLIENTE "),
                           QStringLiteral("     SET ATIVO_SAFE_TRACE = 0 "), QStringLiteral("   WHERE ATIVO_SAFE_TRACE = 1 "),
                           QStringLiteral("     AND NOT EXISTS (SELECT 1 "),
                           QStringLiteral("                     FROM ZEBLO_VEN.PARAMETROS "),
                           QStringLiteral("                    WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA "),
                           QStringLiteral("                      AND INTEGRA_SAFE_TRACE = 1); "), QStringLiteral("END;")});
    // The company's own row is left out of the NOT EXISTS test, so the outcome depends on the
    // others alone. If company 1 is switched off while company 2 has INTEGRA_SAFE_TRACE = 1, no
    // customer changes; if no other company has it, the customers marked 1 are set to 0.
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(registro.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    q->execSQL();
}

// No step of this group reads a field that another one of it writes, so their order decides only
// which refusal comes first and what has been filled or cleared by then.
void ValidaSegundoGrupo(ContextoGravacao& c)
{
    especieCobrancaPadrao(c);
    despesaPedagio(c);
    gradeFaturamento(c);
    preCadastroFundeinfra(c);
    tipoCadastro(c);
    horarioPedidos(c);
    notificacaoLiberacaoPreco(c);
    recepcaoAutomatica(c);
    controleDataFaturamento(c);
    autoTextoLogistica(c);
    bloqueioDevolucao(c);
    contaCorrenteFlex(c);
    integracaoMultiCte(c);
}

// Refuses when two price tables have the same number within the range that matters: one company if
// tables are filtered by company, the whole table if not. It returns quietly when there is no
// repetition.
void ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa)
{
    // The window count gives each table the number of tables sharing its number, and the outer
    // query keeps counts above 1. decode picks the range: with 1 the company must match the
    // parameter, otherwise the column is compared with itself. If companies 1 and 2 each have a
    // table 10, the count is 1 for company 1 when filtered, and 2 when not, so both tables are
    // listed.
    auto q = novaConsulta(
        {QStringLiteral("SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.numero_tabela||' - "
                        "'||tb.descricao) tabela,               COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
                        "qtd_tabelas          FROM zeblo_ven.tabela_preco tb         WHERE tb.codigo_empresa = "
                        "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1")});
    q->paramByName(QStringLiteral("descentralizada")).setAsInteger(descentralizada ? 1 : 0);
    q->paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa);
    q->open();
    if (q->isEmpty())
        return;
    QString texto = s("As Tabelas à seguir estão com número idênticos:");
    // Each row is one table of a repeated number, so both sides of a conflict appear in the text,
    // each on its own line with number and description.
    for (q->first(); !q->eof(); q->next())
        texto += QStringLiteral("\r-> ") + q->fieldByName(QStringLiteral("tabela")).asString();
    texto += QStringLiteral("\r\r");
    // The closing sentence follows the switch, because the remedy differs: a number repeated
    // inside one company blocks turning the filter on, and a number repeated across companies
    // blocks turning it off.
    texto += descentralizada ? s("Você não pode ter \"Tabelas de Preço\" com mesmo número na mesma Empresa marcando a opção "
                                 "\"Filtrar Tabela de Preço por Empresa\".")
                             : s("Você não pode ter \"Tabelas de Preço\" com mesmo número desmarcando a opção \"Filtrar "
                                 "Tabela de Preço por Empresa\".");
    widgets::MessageBox(texto, s(".:: Advertência ::."), MsgType::Warning, widgets::mbOK);
    data::Abort();
}

} // namespace parametros
