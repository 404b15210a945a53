// The checks made when a parameters row is stored (the list's MainTableBeforePost): each
// refusal with its message, the codes translated into keys, the completed columns.
#include "GravacaoFixture.h"

#include "data/DateTime.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/ValidacaoParametros.h"

#include <QDate>

#include <functional>

using data::Value;
using widgets::MsgType;

namespace parametros_test {
namespace {

// Stores parameters rows and checks what the save refuses, translates, fills in or clears before
// anything reaches the database. Most refusals are entries of one table, and a single
// parameterized test runs them all against company 1's row. The remaining tests cover what the
// table cannot show: accepted limits, codes turned into keys, values kept after a refusal, and
// saves made without an open editor. The reference rows are inserted first, since the table's
// codes refer to them. An expected message is announced before grava, which returns false when the
// save is refused.
double hoje()
{
    return data::dayNumber(QDate::currentDate());
}

// Reference rows the checks look codes up in.
void cadastrosDeReferencia(TestSession& t)
{
    // Codes and states are chosen so that each lookup has something to find, refuse or miss.
    // Changing a row here can change which check a case in the table reaches.
    const auto add = [&](const char* tabela, const Columns& colunas) { t.insert(s(tabela), colunas); };
    // Category 10 is inactive, 11 is active but has operation V, and 12 is active with operation
    // R. As transfer category, 11 is refused and 12 accepted; 99 is left out so that it can serve
    // as the unknown code.
    add("ZEBLO_VEN.CATEGORIA_PEDIDO", {{s("SEQUENCIAL_CATEGORIA_PEDIDO"), 10}, {s("DESCRICAO"), s("Inativa")},
                                       {s("OPERACAO"), s("V")}, {s("ATIVA"), 0}});
    add("ZEBLO_VEN.CATEGORIA_PEDIDO", {{s("SEQUENCIAL_CATEGORIA_PEDIDO"), 11}, {s("DESCRICAO"), s("Venda")},
                                       {s("OPERACAO"), s("V")}, {s("ATIVA"), 1}});
    add("ZEBLO_VEN.CATEGORIA_PEDIDO", {{s("SEQUENCIAL_CATEGORIA_PEDIDO"), 12}, {s("DESCRICAO"), s("Transferência")},
                                       {s("OPERACAO"), s("R")}, {s("ATIVA"), 1}});
    // Entity 100 is inactive and 101 active. Carriers, suppliers and agents have no active flag in
    // these rows; their state comes from the entity they point to.
    add("ZEBLO_VEN.ENTIDADE", {{s("ID_ENTIDADE"), 100}, {s("CODIGO_ENTIDADE"), 1001}, {s("NOME"), s("Inativa")},
                               {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), 0}});
    add("ZEBLO_VEN.ENTIDADE", {{s("ID_ENTIDADE"), 101}, {s("CODIGO_ENTIDADE"), 1002}, {s("NOME"), s("Ativa")},
                               {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), 1}});
    // Carrier 1 belongs to the inactive entity. It also issues transport documents, so code 1001
    // is found as an issuer and then refused as inactive, while 1003 is not found at all.
    add("ZEBLO_VEN.TRANSPORTADORA", {{s("SEQUENCIAL_TRANSPORTADORA"), 1}, {s("RAZAO_SOCIAL"), s("Inativa")},
                                     {s("ID_ENTIDADE"), 100}, {s("GERAR_CONHECIMENTO_TRANSPORTE"), 1}});
    // Entity 999 does not exist. The save treats a carrier without an entity like an inactive one
    // and shows the same kind of message.
    add("ZEBLO_VEN.TRANSPORTADORA", {{s("SEQUENCIAL_TRANSPORTADORA"), 2}, {s("RAZAO_SOCIAL"), s("Sem entidade")},
                                     {s("ID_ENTIDADE"), 999}});
    // The valid issuer: typing code 1002 finds entity 101, which is the key a save stores.
    add("ZEBLO_VEN.TRANSPORTADORA", {{s("SEQUENCIAL_TRANSPORTADORA"), 3}, {s("RAZAO_SOCIAL"), s("Emitente")},
                                     {s("ID_ENTIDADE"), 101}, {s("GERAR_CONHECIMENTO_TRANSPORTE"), 1}});
    // The supplier and the agent below both point to the inactive entity 100, so their own code is
    // found and the refusal comes from the entity.
    add("ZEBLO_MAT.FORNECEDOR", {{s("CODIGO_FORNECEDOR"), 1}, {s("RAZAO_SOCIAL"), s("Inativo")}, {s("ID_ENTIDADE"), 100}});
    add("ZEBLO_FIN.REPRESENTANTE", {{s("CODIGO_REPRESENTANTE"), 1}, {s("RAZAO_SOCIAL"), s("Inativo")}, {s("ID_ENTIDADE"), 100}});
    // An inactive layout, used by the three layout cases: reception header, reception rack and
    // shipping label.
    add("ZEBLO_VEN.LAYOUT_EXP", {{s("ID_LAYOUT_EXP"), 5}, {s("DESCRICAO"), s("Antigo")}, {s("ATIVO"), 0}});
    // Account 20 exists but is inactive. The table's case for the cost object uses 21, which is
    // not inserted, because there the fake editor supplies the answer about the account.
    add("ZEBLO_GER.EMPENHO", {{s("CODIGO_EMPENHO"), 20}, {s("DESCRICAO"), s("Inativo")}, {s("ATIVO"), 0},
                              {s("TIPO_EMPENHO_FINANCEIRO"), 1}});
    // The cost object is active, so cases that use 80 are refused over the apportionment and not
    // over the object's state.
    add("ZEBLO_GER.OBJETO_CUSTO", {{s("CODIGO_OBJETO_CUSTO"), 80}, {s("DESCRICAO"), s("Objeto")}, {s("ATIVO"), 1}});
    // Entry category 30 is inactive and 31 is missing; the save refuses both with the same
    // wording.
    add("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA", {{s("SEQUENCIAL_CATEGORIA_ENTRADA"), 30}, {s("DESCRICAO"), s("Inativa")}, {s("ATIVA"), 0}});
    add("ZEBLO_MAT.ESPECIE", {{s("CODIGO_ESPECIE"), 1}, {s("DESCRICAO"), s("Normal")}});
    // Operation S marks an outgoing movement, which the save does not accept as the movement that
    // reverses stock on cancellation.
    add("ZEBLO_MAT.TIPO_MOVIMENTACAO", {{s("CODIGO_TIPO_MOVIMENTACAO"), 40}, {s("DESCRICAO"), s("Saída")},
                                       {s("OPERACAO"), s("S")}, {s("CODIGO_ESPECIE"), 1}});
    // Expenses have a code that is typed and a key that is stored: 500 is key 50, a debit, and 501
    // is key 51, a credit. The save accepts only credits, so 500 is refused and 501 becomes 51.
    add("ZEBLO_FRO.TIPO_DESPESA", {{s("SEQUENCIAL_TIPO_DESPESA"), 50}, {s("CODIGO_DESPESA"), 500}, {s("DESCRICAO"), s("Débito")},
                                   {s("TIPO_DESPESA"), s("D")}});
    add("ZEBLO_FRO.TIPO_DESPESA", {{s("SEQUENCIAL_TIPO_DESPESA"), 51}, {s("CODIGO_DESPESA"), 501}, {s("DESCRICAO"), s("Crédito")},
                                   {s("TIPO_DESPESA"), s("C")}});
    // The warehouse belongs to company 2 while the tests edit company 1. The reception check
    // refuses it for that reason; the import case uses it to get past the missing warehouse check
    // and reach the next one.
    add("ZEBLO_MAT.ALMOXARIFADO", {{s("CODIGO_ALMOXARIFADO"), 60}, {s("CODIGO_EMPRESA"), 2}, {s("NOME"), s("Outra empresa")}});
    // Two conditions for customer 7 in company 1. This duplicate is what refuses a discount
    // condition by customer, the value C, in several tests.
    for (int id : {1, 2})
        add("ZEBLO_VEN.CONDICAO_DESCONTO", {{s("ID_CONDICAO_DESCONTO"), id}, {s("CODIGO_EMPRESA"), 1}, {s("CODIGO_CLIENTE"), 7}});
    // Process 4 is neither logistics nor price release, so auto text 70 exists but is of the wrong
    // kind for both.
    add("ZEBLO.PROCESSO_NOTIFICACAO", {{s("ID_PROCESSO_NOTIFICACAO"), 4}, {s("DESCRICAO"), s("Outro")}});
    add("ZEBLO.AUTO_TEXTO", {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Outro processo")}, {s("ID_PROCESSO_NOTIFICACAO"), 4}});
}

// One refused save: what is typed, how the fake editor answers, and the message, focus and page
// expected in return.
struct Recusa {
    // Becomes part of the test's name, so it has to be unique in the table and may hold only ASCII
    // letters, digits and underscores.
    const char* nome;
    Columns valores;  // typed into company 1's row
    MsgType tipo;
    const char* mensagem;
    const char* foco = nullptr;    // where the focus went (column, or grid/row)
    const char* pagina = nullptr;  // the page shown
    // Run before the row is opened. Left empty when the fake editor's initial answers will do.
    std::function<void(EditorFalso&)> noEditor = nullptr;
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside Recusa.
// It makes a failure print the case name instead of the struct's raw bytes.
void PrintTo(const Recusa& r, std::ostream* os)
{
    *os << r.nome;
}

// A null value, used in the table to empty a column that a valid row has filled.
const Value kNulo;

// Builds the table in the groups marked inside it: the checks made before the jobs, the hours of
// the jobs, and the checks made after them. A case types just enough to get past the earlier
// checks and fail at its own. For example, InatividadeSemUltimaCompra fills in 30 unblocked days,
// because otherwise the message about those days would come first.
std::vector<Recusa> recusas()
{
    // Some account and category checks run only with a unified chart of accounts, which plano = 1
    // stands for. Without it the same values are accepted, as a later test shows.
    const auto unificado = [](EditorFalso& e) { e.plano = 1; };
    // Shown when the ICMS-ST payment fields are only partly filled. Account and species without a
    // company are refused, and so are all three without a cost object when the chart is not
    // unified. With a unified chart the fake editor's contaAnt decides instead, and the messages
    // about the cost object apply.
    const char* const icmsSt = "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado estiver "
                               "preenchido, os demais também deverão conter valores! ";
    // Shown for an unknown unloading expense, such as 999. The delivery fee has its own wording
    // for the same situation.
    const char* const despesaInvalida = "Tipo Despesa inválido ou não cadastrado.";
    // Shared by the unloading, delivery fee and toll cases, all typed with the debit expense 500.
    // The toll case also sets export layout 3, since the toll expense is dropped with layout 1.
    const char* const despesaDebito = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";
    // Neighbouring cases often climb one step at a time. The Multi CTe ones show it: first no
    // branch, then branch 4 without an API, then branch 4 with API 90, which does not exist. The
    // order hours do the same with 0.75 for 18:00 and 1/3 for 08:00: no start, no end, start after
    // end, and both equal. The series cases sit just outside the allowed range of 920 to 969.
    return {
        // ---- first group
        {"RomaneioSemDias", {{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), kNulo}}, MsgType::Error,
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"},
        {"RomaneioDiasNegativos", {{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), -3}}, MsgType::Error,
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"},
        {"SerieEntradaAbaixo", {{s("SERIE_NFE_ENT_PRODUTOR_RURAL"), s("919")}}, MsgType::Error,
         "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!",
         "SERIE_NFE_ENT_PRODUTOR_RURAL"},
        {"SerieSaidaAcima", {{s("SERIE_NFE_SAI_PRODUTOR_RURAL"), s("970")}}, MsgType::Error,
         "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, verifique!",
         "SERIE_NFE_SAI_PRODUTOR_RURAL"},
        {"InatividadeSemDiasDesbloqueado", {{s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}}, MsgType::Error,
         "Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / Desbloqueio Cliente"},
        {"InatividadeSemUltimaCompra", {{s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}, {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30}},
         MsgType::Error, "Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba Bloqueio / Desbloqueio Cliente"},
        {"SemTipoBaixaCancelamento", {{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), kNulo}}, MsgType::Error,
         "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!",
         "CODIGO_BAIXA_CANCELAMENTO_NOTA"},
        {"SemInstrucaoCancelamento", {{s("CODIGO_INSTRUCAO_CANCELAMENTO"), kNulo}}, MsgType::Error,
         "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!",
         "CODIGO_INSTRUCAO_CANCELAMENTO"},
        {"DanfeSoInicioConsumidorFinal", {{s("DADOS_ADICIONAIS_DANFE"), s("a <inicio_trecho_consumidor_final> b")}},
         MsgType::Warning,
         "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor final.\r\nA variável "
         "<inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável <final_trecho_consumidor_final> "},
        {"DanfeTrechoInvertido",
         {{s("DADOS_ADICIONAIS_DANFE"), s("<final_trecho_consumidor_final> x <inicio_trecho_consumidor_final>")}},
         MsgType::Warning,
         "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor final.\r\nA variável "
         "<inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável <final_trecho_consumidor_final> "},
        {"CategoriaFreteSaidaInativa", {{s("CATEGORIA_FRETE_SAIDA"), 10}}, MsgType::Error,
         "Atenção! Esta categoria está desativada!", "CATEGORIA_FRETE_SAIDA"},
        {"CategoriaTransferenciaInexistente", {{s("CATEGORIA_TRANSFERENCIA"), 99}}, MsgType::Warning,
         "Categoria não cadastrada!", "CATEGORIA_TRANSFERENCIA"},
        {"AbatimentoSemTipoBaixa", {{s("ABATIMENTO_TITULO_DEVOLUCAO"), 1}}, MsgType::Error,
         "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!", "CODIGO_BAIXA_DEVOLUCAO"},
        {"IcmsStSemEmpresa", {{s("CONTA"), 123}, {s("CODIGO_ESPECIE_ANT"), s("GNR")}}, MsgType::Error, icmsSt},
        {"IcmsStSemObjetoCustoPlanoNaoUnificado",
         {{s("EMPRESA_LOCAL_ICMSST_ANT"), 1}, {s("CONTA"), 123}, {s("CODIGO_ESPECIE_ANT"), s("GNR")}}, MsgType::Error, icmsSt},
        {"IcmsStContaComCentroCusto",
         {{s("EMPRESA_LOCAL_ICMSST_ANT"), 1}, {s("CONTA"), 123}, {s("CODIGO_ESPECIE_ANT"), s("GNR")}}, MsgType::Error,
         "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado! ",
         nullptr, nullptr, [](EditorFalso& e) { e.plano = 1; e.contaAnt = {true, 9, 1, 0}; }},
        {"IcmsStObjetoCustoForaDoRateio",
         {{s("EMPRESA_LOCAL_ICMSST_ANT"), 1}, {s("CONTA"), 123}, {s("CODIGO_ESPECIE_ANT"), s("GNR")},
          {s("OBJETO_CUSTO_ICMSST_ANT"), 80}},
         MsgType::Error,
         "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado não permitido para esta "
         "Conta Contábil! Verificar Tabela de Rateio! ",
         nullptr, nullptr, [](EditorFalso& e) { e.plano = 1; e.contaAnt = {true, 9, 0, 2}; }},
        {"CategoriaTransferenciaNaoE_R", {{s("CATEGORIA_TRANSFERENCIA"), 11}}, MsgType::Error,
         "Categoria de Saída de Transferência inválida! "},
        {"ObjetoCustoIcmsForaDoRateio", {{s("EMPENHO_ICMS"), 21}, {s("OBJETO_CUSTO_ICMS"), 80}}, MsgType::Error,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", nullptr, nullptr,
         [](EditorFalso& e) { e.plano = 1; e.contaEmpenho = {true, 9, 0, 1}; }},
        {"EmpenhoIcmsInativo", {{s("EMPENHO_ICMS"), 20}}, MsgType::Error,
         "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
         "Plano de Contas! ",
         nullptr, nullptr, unificado},
        {"CategoriaEntradaVendaInativa", {{s("CATEGORIA_FRETE_VENDA"), 30}}, MsgType::Error,
         "Categoria de Entrada de venda não está ativa! ", nullptr, nullptr, unificado},
        {"CategoriaEntradaTransferenciaInexistente", {{s("CATEGORIA_FRETE_TRANSFERENCIA"), 31}}, MsgType::Error,
         "Categoria de Entrada de transferência não está ativa! ", nullptr, nullptr, unificado},
        {"CategoriaEntradaInativa", {{s("CATEGORIA_ENTRADA"), 30}}, MsgType::Error, "Categoria de Entrada não está ativa! ",
         nullptr, nullptr, unificado},
        {"EmpenhoFreteInativo", {{s("EMPENHO_FRETE"), 20}}, MsgType::Error,
         "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
         "Plano de Contas! ",
         nullptr, nullptr, unificado},
        {"EmpenhoReceberFreteFeInativo", {{s("EMPENHO_RECEBER_FE_FRETE"), 20}}, MsgType::Error,
         "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! ",
         nullptr, nullptr, unificado},
        {"RemessaArmazenagemSemTipoMov", {{s("UTILIZA_REMESSA_ARMAZENAGEM"), 1}}, MsgType::Error,
         "A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. Estoque corretamente ! "},
        {"ImportacaoSemAlmoxarifado", {{s("GERA_ESTOQUE_IMPORTACAO_NOTA"), 1}}, MsgType::Error,
         "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! "},
        {"ImportacaoSemTipoMov", {{s("GERA_ESTOQUE_IMPORTACAO_NOTA"), 1}, {s("ALMOXARIFADO_ESTOQUE_NOTA"), 60}}, MsgType::Error,
         "É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação Nota Saída\" ! "},
        {"OcorrenciaSemEspecieEstorno", {{s("OCORRENCIA_PAGAR_CANCELAMENTO"), 1}}, MsgType::Error,
         "Não foi configurado a espécie de estorno do conta corrente agente para os casos de devolução com titulo a pagar! "},
        {"EmitenteNaoTransportador", {{s("CODIGO_EMITENTE"), 1003.0}}, MsgType::Warning,
         "ATENÇÃO! Emitente não localizado, por favor verifique!", "CODIGO_EMITENTE"},
        {"LayoutTesteiraInativo", {{s("ID_LAYOUT_TESTEIRA_RECEPCAO"), 5}}, MsgType::Warning,
         "O \"Layout Testeira\" (Antigo) da aba \"Recepção de Produtos\" encontra-se inativo! Por favor, verifique! ",
         "ID_LAYOUT_TESTEIRA_RECEPCAO", nullptr,
         [](EditorFalso& e) { e.textos.insert(s("ID_LAYOUT_TESTEIRA_RECEPCAO"), s("Antigo")); }},
        {"LayoutTendalInativo", {{s("ID_LAYOUT_TENDAL_RECEPCAO"), 5}}, MsgType::Warning,
         "O \"Layout Tendal\" (5) da aba \"Recepção de Produtos\" encontra-se inativo! Por favor, verifique! ",
         "ID_LAYOUT_TENDAL_RECEPCAO", nullptr, [](EditorFalso& e) { e.textos.insert(s("ID_LAYOUT_TENDAL_RECEPCAO"), s("5")); }},
        {"LayoutEtiquetaExpedicaoInativo", {{s("LAYOUT_ETQ_CLIENTE_EXPEDICAO"), 5}}, MsgType::Warning,
         "O \"Layout Etiqueta\" (5) da aba \"Expedição\" encontra-se inativo! Por favor, verifique! ",
         "cxDBVerticalGrid1/LAYOUT_ETQ_CLIENTE_EXPEDICAO"},
        {"MovimentoEstornoDeSaida", {{s("TIPO_MOV_ESTOQUE_CANCELAMENTO"), 40}}, MsgType::Error,
         "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada e que não incida "
         "no Custo Médio. "},
        {"CanhotoDiasNegativos", {{s("IMPRIME_CANHOTO_PENDENTE_FAT"), 1}, {s("CANHOTO_PENDENTE_DIAS"), -1}}, MsgType::Error,
         "ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por favor verifique."},
        {"DespesaDescargaInexistente", {{s("CODIGO_DESPESA_DESCARGA"), 999}}, MsgType::Warning, despesaInvalida,
         "CODIGO_DESPESA_DESCARGA"},
        {"DespesaDescargaDebito", {{s("CODIGO_DESPESA_DESCARGA"), 500}}, MsgType::Warning, despesaDebito, "CODIGO_DESPESA_DESCARGA"},
        {"TaxaEntregaSemDespesa", {{s("TAXA_ENTREGA_SETOR"), 1}}, MsgType::Error,
         "ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique.", "CODIGO_DESPESA_TAXA_ENTREGA"},
        {"TaxaEntregaDespesaInexistente", {{s("TAXA_ENTREGA_SETOR"), 1}, {s("CODIGO_DESPESA_TAXA_ENTREGA"), 999}},
         MsgType::Warning, "Tipo Despesa Taxa Entrega inválido ou não cadastrado.", "CODIGO_DESPESA_TAXA_ENTREGA"},
        {"TaxaEntregaDespesaDebito", {{s("TAXA_ENTREGA_SETOR"), 1}, {s("CODIGO_DESPESA_TAXA_ENTREGA"), 500}}, MsgType::Warning,
         despesaDebito, "CODIGO_DESPESA_TAXA_ENTREGA"},
        {"AlmoxarifadoRecepcaoVazio", {{s("UTILIZA_ALMOX_PADRAO_RECEPCAO"), 1}}, MsgType::Warning,
         "É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a aba Recepção Produtos!"},
        {"AlmoxarifadoRecepcaoDeOutraEmpresa", {{s("UTILIZA_ALMOX_PADRAO_RECEPCAO"), 1}, {s("ALMOXARIFADO_PADRAO_RECEPCAO"), 60}},
         MsgType::Warning, "Almoxarifado Informado na Recepção não Pertence a esta Empresa!"},
        {"CondicaoDescontoClienteRepetido", {{s("CONDICAO_DESCONTO"), s("C")}}, MsgType::Error,
         "Não é possível definir a Condição de Desconto por Cliente pois no cadastro de Desconto por Condição existem "
         "clientes cadastrados mais de uma vez! Verifique!"},
        {"TransportadoraInativa", {{s("SEQUENCIAL_TRANSPORTADORA"), 1}}, MsgType::Error,
         "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"TransportadoraSemEntidade", {{s("TRANSPORTADORA_TRANSFERENCIA"), 2}}, MsgType::Error,
         "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se inativada no Sistema. "
         "Verificar o Cadastro de Entidades! "},
        {"AgenteFreteInativo", {{s("CODIGO_AGENTE_RECEBER_FRETE"), 1}}, MsgType::Error,
         "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"EmitenteInativo", {{s("CODIGO_EMITENTE"), 1001.0}}, MsgType::Error,
         "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"FornecedorFreteInativo", {{s("FORNECEDOR_FRETE"), 1}}, MsgType::Error,
         "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        // ---- the jobs' hours
        {"LembreteSemAutoTexto", {{s("NOTIFICAR_TITULO_VENCENDO"), 1}, {s("DESC_HORA_NOTIF_LEMBRETE_TIT"), s("06:00")}},
         MsgType::Warning, "É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."},
        {"LembreteSemHora", {{s("NOTIFICAR_TITULO_VENCENDO"), 1}, {s("ID_AUTO_TEXTO"), 70}}, MsgType::Warning,
         "É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento."},
        {"CancelamentoSemHora", {{s("CANCELAR_AUT_PEDIDOS"), 1}}, MsgType::Warning,
         "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido."},
        {"PontualidadeSemHora", {{s("ATIVA_POLITICA_PONTUALIDADE"), 1}}, MsgType::Warning,
         "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / Desbloqueio."},
        {"InadimplenciaSemHora", {{s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1}}, MsgType::Warning,
         "É necessário informar o horário para o JOB de Inadimplência! Verifique a Bloqueio / Desbloqueio."},
        {"MaiorExposicaoSemHora", {{s("PROCESSA_MAIOR_EXPOSICAO"), 1}}, MsgType::Warning,
         "É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba \"Maior Acúmulo (CISP) "
         "/ Maior Exposição Cliente\"."},
        {"RotinaInadimplenciaQueNaoENome",
         {{s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1}, {s("DESC_HR_EXECUCAO_INADIMPLE"), s("06:00")},
          {s("ROTINA_BLOQUEIO_INADIMPLENCIA"), s("NULL; DELETE FROM ZEBLO_FIN.CLIENTE")}},
         MsgType::Error,
         "A Rotina de Bloqueio por Inadimplência deve ser o nome de uma rotina do banco de dados (ESQUEMA.PACOTE.ROTINA). "
         "Verifique a aba Bloqueio / Desbloqueio."},
        // ---- second group
        {"SafeTraceSemClientes",
         {{s("INTEGRA_SAFE_TRACE"), 1}, {s("HOST_SAFE_TRACE"), s("h")}, {s("URL_SAFE_TRACE"), s("u")},
          {s("USUARIO_SAFE_TRACE"), s("x")}, {s("SENHA_SAFE_TRACE"), s("y")}, {s("DESTINATARIO_SAFE_TRACE"), s("d")},
          {s("ID_AUTO_TEXTO_SAFE_TRACE"), 70}},
         MsgType::Warning,
         "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário preencher todos os campos "
         "referênte a Integração e adicionar os clientes que ativos na integração. "},
        {"EspecieCobrancaPadraoVazia", {{s("BUSCA_ESPECIE_COBRANCA_VENDA"), 1}}, MsgType::Warning,
         "Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está marcado, portando é necessário "
         "preencher o campo Espécie Cobrança Padrão. "},
        {"PedagioDebito", {{s("LAYOUT_EXPORTACAO_DADOS"), 3}, {s("CODIGO_DESPESA_PEDAGIO"), 500}}, MsgType::Warning, despesaDebito},
        {"CotaSemDias", {{s("COTA_FATURAMENTO_ATE"), 1}, {s("COTA_QUANTIDADE_DIAS"), 0}}, MsgType::Warning,
         "ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior que zero. Por favor verifique.",
         "DBVerticalGrid_Faturamento/COTA_QUANTIDADE_DIAS", "tsFaturamento"},
        {"HoraSaidaSemMetodoM", {{s("HORA_SAIDA_FATURAMENTO"), 1}}, MsgType::Warning,
         "Informar manualmente o horário de saída é permitido somente quando o método de faturamente for \"M\"",
         "DBVerticalGrid_Faturamento/HORA_SAIDA_FATURAMENTO", "tsFaturamento"},
        {"PreCadastroIncompleto", {{s("OBRIG_INF_ADIC_PRE_CADASTRO"), 1}}, MsgType::Error,
         "Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver marcado, todos os campos da aba "
         "integração pré cadastro devem ser preenchidos!! "},
        {"FundeinfraIncompleto", {{s("GERAR_CONTRIBUICAO_FUNDEINFRA"), 1}, {s("EMPRESA_LOCAL_FUNDEINFRA"), 1}}, MsgType::Warning,
         "Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para geração do Título a Pagar devem "
         "ser preenchidos!! "},
        {"TipoCadastroInexistente", {}, MsgType::Information, "Tipo Cadastro não encontrado!", "CODIGO_TIPO_CADASTRO", nullptr,
         [](EditorFalso& e) { e.textos.insert(s("CODIGO_TIPO_CADASTRO"), s("ZZ")); }},
        {"HorarioPedidosSemInicio", {{s("ATIVA_HORARIO_PEDIDOS"), 1}}, MsgType::Error,
         "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi configurado, por favor "
         "verifique!"},
        {"HorarioPedidosSemFim", {{s("ATIVA_HORARIO_PEDIDOS"), 1}, {s("HORA_INICIAL"), Value::dateTime(0.75)}}, MsgType::Error,
         "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi configurado, por favor "
         "verifique!"},
        {"HorarioPedidosInvertido",
         {{s("ATIVA_HORARIO_PEDIDOS"), 1}, {s("HORA_INICIAL"), Value::dateTime(0.75)}, {s("HORA_FINAL"), Value::dateTime(1.0 / 3)}},
         MsgType::Error, "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."},
        {"HorarioPedidosIguais",
         {{s("ATIVA_HORARIO_PEDIDOS"), 1}, {s("HORA_INICIAL"), Value::dateTime(1.0 / 3)}, {s("HORA_FINAL"), Value::dateTime(1.0 / 3)}},
         MsgType::Error, "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
        {"LiberacaoPrecoSemAutoTexto", {{s("UTILIZA_NOTIFICACAO_LIB_PRECO"), 1}}, MsgType::Error,
         "Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na Liberação de Preço Pedido, por "
         "favor verifique!"},
        {"LiberacaoPrecoAutoTextoDeOutroProcesso",
         {{s("UTILIZA_NOTIFICACAO_LIB_PRECO"), 1}, {s("ID_AUTO_TEXTO_LIBERACAO_PRECO"), 70}}, MsgType::Warning,
         "Auto Texto Liberação Preço Pedido não localizado. Por favor verifique."},
        {"RecepcaoAutomaticaSemDestino", {{s("REALIZA_RECEPCAO_AUTO"), 1}}, MsgType::Warning,
         "O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - Cancelamento Nota, está marcado. "
         "Informe o destino recepção!"},
        {"ControleDataFaturamentoSemData", {{s("ATIVAR_CONTROLE_DT_FATURAMENTO"), 1}}, MsgType::Error,
         "Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar Controle Data Faturamento, Verifique!"},
        {"ControleDataFaturamentoAmanha",
         {{s("ATIVAR_CONTROLE_DT_FATURAMENTO"), 1}, {s("DATA_INICIO_CONTROLE_FAT"), Value::dateTime(hoje() + 1)}}, MsgType::Error,
         "A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que a data atual!"},
        {"AutoTextoLogisticaInexistente", {{s("ID_AUTO_TEXTO_LOGISTICA"), 71}}, MsgType::Warning,
         "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado.",
         "ID_AUTO_TEXTO_LOGISTICA", "tsFechamentoFreteVenda"},
        {"AutoTextoLogisticaDeOutroProcesso", {{s("ID_AUTO_TEXTO_LOGISTICA"), 70}}, MsgType::Warning,
         "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo Logística.",
         "ID_AUTO_TEXTO_LOGISTICA", "tsFechamentoFreteVenda"},
        {"BloqueioDevolucaoSemSetor", {{s("ATIVA_BLOQUEIO_DEVOLUCAO"), 1}}, MsgType::Error,
         "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > Devolução Entrada Física.",
         "CODIGO_SETOR", "tsDevolucaoEntradaFisica"},
        {"BloqueioDevolucaoSemObservacao",
         {{s("ATIVA_BLOQUEIO_DEVOLUCAO"), 1}, {s("ID_SETOR_INDUSTRIA"), 1}, {s("ID_MOTIVO_BLOQUEIO"), 1}}, MsgType::Error,
         "Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas Recepcionadas por Devolução para a "
         "aba Recepção de Produtos- > Devolução Entrada Física.",
         "OBSERVACAO", "tsDevolucaoEntradaFisica"},
        {"ContaCorrenteFlexSemInicio", {{s("CONTA_CORRENTE_FLEX_UTILIZA"), 1}}, MsgType::Warning,
         "Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor verifique"},
        {"MultiCteSemFilial", {{s("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}}, MsgType::Warning,
         "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique"},
        {"MultiCteSemApi", {{s("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}, {s("CODIGO_FILIAL_INTEG_MULTI_CTE"), 4}}, MsgType::Warning,
         "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique"},
        {"MultiCteApiInexistente",
         {{s("ATIVAR_INTEGRACAO_MULTI_CTE"), 1}, {s("CODIGO_FILIAL_INTEG_MULTI_CTE"), 4}, {s("ID_INTEGRACAO_API_MULTI_CTE"), 90}},
         MsgType::Warning, "API Integração Multi CTe não localizada. Por favor verifique."},
    };
}

// Runs one entry of the table per test, on a fixture built anew each time, so no case sees what
// another one typed or stored.
class RecusaTest : public GravacaoTest, public ::testing::WithParamInterface<Recusa> {
protected:
    // The base fixture is already built at this point, so the session can take the reference rows
    // before the test opens a row.
    RecusaTest() { cadastrosDeReferencia(session); }
};

TEST_P(RecusaTest, ShowsItsMessageAndKeepsTheRowInEditWithNothingStored)
{
    const Recusa& r = GetParam();
    // An empty std::function converts to false; calling it would throw std::bad_function_call.
    if (r.noEditor)
        r.noEditor(editor);
    altera(1);
    define(r.valores);
    // Both the kind and the full text must match, including the trailing spaces that several
    // messages have.
    mensagens.expect(r.tipo, s(r.mensagem));
    EXPECT_FALSE(grava());
    // Without this a save refused silently would pass, since grava returns false in that case too.
    EXPECT_EQ(mensagens.pending(), 0);
    // A refused save leaves the row open, so the user can correct the value and save again.
    EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Edit);
    // The typed value is passed through the field's own conversion before comparing, because the
    // table may give a number in another form than the field keeps, such as 1003.0 for a code.
    // Description columns are left out of the comparison.
    for (const auto& [coluna, valor] : r.valores) {
        if (parametros::isDescriptionColumn(coluna))
            continue;
        // What the user typed is still there.
        EXPECT_EQ(lista.MainTable->fieldByName(coluna).value(), lista.MainTable->fieldByName(coluna).coerce(valor))
            << coluna.toStdString();
    }
    // The whole list is compared, so a case without foco also proves that the save moved the focus
    // nowhere, and one with it that the focus moved exactly once.
    EXPECT_EQ(editor.focos, r.foco ? QStringList{s(r.foco)} : QStringList{});
    // As with the focus, a case without pagina requires that no page was turned.
    EXPECT_EQ(editor.paginas, r.pagina ? QStringList{s(r.pagina)} : QStringList{});
    EXPECT_EQ(armazenado(1, "VISUALIZAR_TIPO_AGENTE"), Value());  // nothing of the row was written (a save sets it)
}

INSTANTIATE_TEST_SUITE_P(Gravacao, RecusaTest, ::testing::ValuesIn(recusas()),
                         [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.nome); });

// Uses the same reference rows as the table, for tests that need several saves, stored values
// prepared by SQL or checks on more than the message.
class ValidacaoTest : public GravacaoTest {
protected:
    ValidacaoTest() { cadastrosDeReferencia(session); }
};

TEST_F(ValidacaoTest, CodesBecomeKeysAndEmptyColumnsGetTheirValues)
{
    // Each reference row has a key that differs from its code, 33 for 3 or 66 for 6, so storing
    // the code by mistake would be noticed.
    const auto add = [&](const char* tabela, const Columns& colunas) { session.insert(s(tabela), colunas); };
    add("ZEBLO_FIN.SITUACAO_CLIENTE", {{s("SEQUENCIAL_SITUACAO_CLIENTE"), 33}, {s("CODIGO_SITUACAO"), 3}, {s("DESCRICAO"), s("Bloq")}});
    // The species GNR is typed into two columns below, the ICMS one and the ICMS-ST one, and both
    // must end up as key 44.
    add("ZEBLO_FIN.ESPECIE_TITULO", {{s("SEQUENCIAL_ESPECIE_TITULO"), 44}, {s("CODIGO_ESPECIE"), s("GNR")}, {s("DESCRICAO"), s("Guia")}});
    // The same account number in another company's chart, read first: not the bill company's.
    add("ZEBLO_FIS.CONTA_CONTABIL", {{s("CODIGO_CONTA_CONTABIL"), 54}, {s("CODIGO_EMPRESA"), 2}, {s("CONTA"), 123}, {s("DESCRICAO"), s("ICMS")}});
    // The right account: same number 123, but in company 1, the one typed as
    // EMPRESA_LOCAL_ICMSST_ANT. The expected key is therefore 55 and not 54.
    add("ZEBLO_FIS.CONTA_CONTABIL", {{s("CODIGO_CONTA_CONTABIL"), 55}, {s("CODIGO_EMPRESA"), 1}, {s("CONTA"), 123}, {s("DESCRICAO"), s("ICMS")}});
    add("ZEBLO_FRO.CATEGORIA_VIAGEM", {{s("ID_CATEGORIA_VIAGEM"), 66}, {s("CODIGO"), 6}, {s("DESCRICAO"), s("Viagem")}});
    add("ZEBLO_FIN.ESPECIE_COMISSAO", {{s("SEQUENCIAL_ESPECIE_COMISSAO"), 77}, {s("CODIGO_ESPECIE"), s("EST")}, {s("NOME"), s("Estorno")},
                                       {s("OPERACAO"), s("D")}});
    // Written straight to the database so that the row opens with these values already stored. A
    // required batch number without batch numbers in use is a combination the save is expected to
    // put right.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET SITUACAO_CLIENTE_INATIVO = 33, UTILIZA_NUMERO_LOTE_RECEPCAO = 0, "
                        "OBRIGA_NUMERO_LOTE_RECEPCAO = 1 WHERE CODIGO_EMPRESA = 1"));
    // The fake editor reports an agent permission, and the save stores that as 1 in
    // VISUALIZAR_TIPO_AGENTE.
    editor.permissaoAgente = true;
    altera(1);
    // Opening the row turned the stored key 33 back into code 3. This proves there was something
    // to clear, so the null key after the save comes from the emptied code.
    EXPECT_EQ(campo("CODIGO_SITUACAO_INATIVO").value(), Value(3));
    // Mixes values to be translated, such as 3 to 33, with values that must not survive. The
    // delivery fee is off, so its expense 51 is cleared, and the toll expense 501 is dropped
    // because the export layout is 1. The series are exactly on the limits and the two DANFE
    // markers are in the right order, so neither stops the save.
    define({{s("CODIGO_SITUACAO"), 3},
            {s("CODIGO_SITUACAO_DESBLOQUEIO"), 99},  // no such situation
            {s("CODIGO_SITUACAO_INATIVO"), Value()},  // cleared in the editor
            {s("EMPRESA_LOCAL_ICMSST_ANT"), 1},
            {s("CONTA"), 123},
            {s("CODIGO_ESPECIE_ANT"), s("GNR")},
            {s("OBJETO_CUSTO_ICMSST_ANT"), 80},
            {s("CODIGO_ESPECIE"), s("GNR")},
            {s("CODIGO_CATEGORIA_VIAGEM"), 6},
            {s("CODIGO_ESPECIE_CREDITO"), s("EST")},
            {s("OCORRENCIA_PAGAR_CANCELAMENTO"), 1},
            {s("CODIGO_EMITENTE"), 1002.0},
            {s("CODIGO_DESPESA_DESCARGA"), 501},
            {s("TAXA_ENTREGA_SETOR"), 0},
            {s("DESPESA_TAXA_ENTREGA"), 51},
            {s("PROCESSA_BLOQUEIO_AUTOMATICO"), 0},
            {s("LIMITE_QUEBRA_PESO"), Value()},
            {s("LAYOUT_EXPORTACAO_DADOS"), 1},
            {s("CODIGO_DESPESA_PEDAGIO"), 501},
            {s("SERIE_NFE_ENT_PRODUTOR_RURAL"), s("920")},
            {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), s("969")},
            {s("DADOS_ADICIONAIS_DANFE"), s("<inicio_trecho_consumidor_final> x <final_trecho_consumidor_final>")}});
    ASSERT_TRUE(grava());

    // With an editor open the company name comes from it; the test without an editor expects the
    // name from the database.
    EXPECT_EQ(campo("RAZAO_SOCIAL").value(), Value(s("Empresa do editor")));
    // Null entries matter as much as the keys. Situation 99 does not exist and gives a null key
    // without any message, and the half-note species stays null because nothing was typed for it.
    // The zeros are values the save puts into columns left empty, apart from the last, which
    // replaces the stored 1.
    const std::pair<const char*, Value> esperados[] = {
        {"VISUALIZAR_TIPO_AGENTE", Value(1)},
        {"SITUACAO_CLIENTE_AUTO_BLOQUEIO", Value(33)},
        {"SITUACAO_CLIENTE_DESBLOQUEADO", Value()},
        {"SITUACAO_CLIENTE_INATIVO", Value()},
        {"ESPECIE_TITULO_ICMS", Value(44)},
        {"ESPECIE_TITULO_ICMSST_ANT", Value(44)},
        {"CONTA_CONTABIL_ICMSST_ANT", Value(55)},
        {"ESPECIE_TITULO_MEIA_NOTA", Value()},
        {"ID_CATEGORIA_VIAGEM", Value(66)},
        {"ESPECIE_COMISSAO_CANCELAMENTO", Value(77)},
        {"EMITENTE_ID_ENTIDADE", Value(101)},
        {"SEQUENCIAL_TIPO_DESPESA_DESCAR", Value(51)},
        {"DESPESA_TAXA_ENTREGA", Value()},
        {"ID_TIPO_DESPESA_PEDAGIO", Value()},
        {"HR_EXECUCAO_MAIOR_ACUMULO", Value(0)},
        {"HORA_BLOQUEIO_INATIVIDADE", Value(0)},
        {"VALIDA_LINHA_PROD_PEDIDO_WEB", Value(0)},
        {"LIMITE_QUEBRA_PESO", Value(0)},
        {"OBRIGA_NUMERO_LOTE_RECEPCAO", Value(0)},
    };
    // Reads from the database and not from the open row, so it checks what was really written; the
    // column name in the output tells which entry failed.
    for (const auto& [coluna, valor] : esperados)
        EXPECT_EQ(armazenado(1, coluna), valor) << coluna;
}

// The counterpart of the refusals: values right on the edge of what is allowed, saved without a
// message.
TEST_F(ValidacaoTest, BoundaryValuesAreAccepted)
{
    // Each entry lies one step from a refused one: one day against none, series 969 and 920
    // against 970 and 919, zero pending days against -1. An empty series is accepted because the
    // range applies only to a series that is given, and a DANFE text may hold the closing marker
    // alone, though not the opening one alone.
    const std::pair<const char*, Columns> aceitos[] = {
        {"romaneio de um dia", {{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), 1}}},
        {"séries nos limites", {{s("SERIE_NFE_ENT_PRODUTOR_RURAL"), s("969")}, {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), s("920")}}},
        {"séries vazias", {{s("SERIE_NFE_ENT_PRODUTOR_RURAL"), Value()}, {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), Value()}}},
        {"DANFE só com o final", {{s("DADOS_ADICIONAIS_DANFE"), s("x <final_trecho_consumidor_final>")}}},
        {"canhoto de zero dias", {{s("IMPRIME_CANHOTO_PENDENTE_FAT"), 1}, {s("CANHOTO_PENDENTE_DIAS"), 0}}},
        {"horário de pedidos em ordem",
         {{s("ATIVA_HORARIO_PEDIDOS"), 1}, {s("HORA_INICIAL"), Value::dateTime(1.0 / 3)}, {s("HORA_FINAL"), Value::dateTime(0.75)}}},
        {"transferência de operação R", {{s("CATEGORIA_TRANSFERENCIA"), 12}}},
    };
    // All entries are saved to the same company, one after the other, so a later one is checked
    // together with what the earlier ones stored.
    for (const auto& [nome, valores] : aceitos) {
        SCOPED_TRACE(nome);
        altera(1);
        define(valores);
        EXPECT_TRUE(grava());
    }
    // Checked once after the loop, which covers all the saves: a message that did not stop its
    // save would still be found here.
    EXPECT_TRUE(mensagens.shown().empty());
}

// A new company's own values pass its own save: with nothing typed the save asks only for what
// every row must be given (the note cancellation's write-off type first); given that, it stores.
TEST_F(ValidacaoTest, ANewCompanyWithItsOwnValuesAsksOnlyForWhatMustBeTyped)
{
    // Opens the new row on the table itself, so that apart from the company code it holds only the
    // values the program gives it.
    lista.MainTable->insert();
    campo("CODIGO_EMPRESA").setValue(2);
    mensagens.expect(MsgType::Error,
                     s("É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
    EXPECT_FALSE(grava());
    EXPECT_EQ(mensagens.pending(), 0);
    // Typed into the same row, still open after the refusal. It supplies what the first attempt
    // lacked.
    define(linhaValida());
    EXPECT_TRUE(grava());
    // One message for both saves together, so the second attempt raised none.
    EXPECT_EQ(mensagens.shown().size(), 1u);
    EXPECT_EQ(armazenado(2, "CODIGO_EMPRESA"), Value(2));
    // The program gives no series to a new company, and the empty column passes the range check.
    EXPECT_TRUE(armazenado(2, "SERIE_NFE_ENT_PRODUTOR_RURAL").isNull());
}

TEST_F(ValidacaoTest, AFirstGroupRefusalComesBeforeAnyJobIsMade)
{
    altera(1);
    // The cancellation switch and its hour are complete and would schedule a job. The discount
    // condition is what refuses the save, because customer 7 appears twice in the reference rows.
    define({{s("CANCELAR_AUT_PEDIDOS"), 1}, {s("DESC_HR_EXECUCAO_CANCEL_PED"), s("06:00")}, {s("CONDICAO_DESCONTO"), s("C")}});
    mensagens.expect(MsgType::Error, {});
    EXPECT_FALSE(grava());
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM DBA_JOBS")), Value(0));
}

TEST_F(ValidacaoTest, ValuesSetBeforeARefusalStayInTheRow)
{
    session.insert(s("ZEBLO_FIN.SITUACAO_CLIENTE"),
                   {{s("SEQUENCIAL_SITUACAO_CLIENTE"), 33}, {s("CODIGO_SITUACAO"), 3}, {s("DESCRICAO"), s("Bloq")}});
    altera(1);
    // Blocking is switched on without its hour, which would bring a warning of its own. An error
    // is expected instead, because the duplicate customers are checked before the job hours.
    define({{s("CODIGO_SITUACAO"), 3}, {s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1}, {s("CONDICAO_DESCONTO"), s("C")}});
    mensagens.expect(MsgType::Error, {});
    EXPECT_FALSE(grava());
    // The situation's key and the routine's name were set on the way to the failing check and are
    // not taken back, so the open row holds more than the user typed.
    EXPECT_EQ(campo("SITUACAO_CLIENTE_AUTO_BLOQUEIO").value(), Value(33));
    EXPECT_EQ(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").value(), Value(s("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")));
    EXPECT_EQ(campo("RAZAO_SOCIAL").value(), Value(s("Empresa do editor")));
    // The database still has no key: what the save set exists only in the row being edited.
    EXPECT_EQ(armazenado(1, "SITUACAO_CLIENTE_AUTO_BLOQUEIO"), Value());
}

TEST_F(ValidacaoTest, AnUnchangedOrderCategoryIsNotCheckedAgainButANewRowsAlwaysIs)
{
    // Puts the inactive category in by SQL, because a save would not let it through. This is how a
    // row looks when its category was deactivated later.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET CATEGORIA_FRETE_SAIDA = 10 WHERE CODIGO_EMPRESA = 1"));
    altera(1);
    // The category is the same as when the row was opened, so it is not looked up and the inactive
    // 10 does not block unrelated changes.
    EXPECT_TRUE(grava());

    insere(2);
    // A new row has no earlier value to compare with, so the same category 10 is checked and
    // refused.
    define({{s("CATEGORIA_FRETE_SAIDA"), 10}});
    mensagens.expect(MsgType::Error, s("Atenção! Esta categoria está desativada!"));
    EXPECT_FALSE(grava());
    // The refused row stays a new one; it does not turn into an edit of a stored row.
    EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Insert);
    EXPECT_EQ(editor.focos, QStringList{s("CATEGORIA_FRETE_SAIDA")});
}

TEST_F(ValidacaoTest, CheckedControlsThatHoldTheFocusLeaveTheMessageToTheirOwnExit)
{
    // Names the controls the fake editor reports as focused; a row inside a grid is written as
    // grid/row.
    editor.comFoco = {s("CODIGO_EMITENTE"), s("ID_LAYOUT_TESTEIRA_RECEPCAO"), s("cxDBVerticalGrid1/LAYOUT_ETQ_CLIENTE_EXPEDICAO")};
    // The same values that the table of refusals expects a message for: an issuer code nobody has
    // and the inactive layout 5 in two places.
    for (const Columns& valores : {Columns{{s("CODIGO_EMITENTE"), 1003.0}}, Columns{{s("ID_LAYOUT_TESTEIRA_RECEPCAO"), 5}},
                                   Columns{{s("LAYOUT_ETQ_CLIENTE_EXPEDICAO"), 5}}}) {
        altera(1);
        define(valores);
        // The save is still refused, just without a word. The column name is printed because the
        // loop has three rounds.
        EXPECT_FALSE(grava()) << valores.front().first.toStdString();
        // Drops the refused value, so the next round starts from the stored row with one wrong
        // value in it.
        lista.MainTable->cancel();
    }
    EXPECT_TRUE(mensagens.shown().empty());
    // The control already has the focus, so the save does not move it either.
    EXPECT_TRUE(editor.focos.isEmpty());
}

TEST_F(ValidacaoTest, ARefusedExpenseLosesItsDescriptionAndKey)
{
    // Starts from a valid expense, key 51, so that there are a key and a description to lose.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET SEQUENCIAL_TIPO_DESPESA_DESCAR = 51 WHERE CODIGO_EMPRESA = 1"));
    altera(1);
    // The description was looked up when the row opened, which shows that the null found later is
    // the save's doing.
    EXPECT_EQ(campo("DESCRICAO_DESPESA_DESCARGA").value(), Value(s("Crédito")));
    define({{s("CODIGO_DESPESA_DESCARGA"), 500}});
    mensagens.expect(MsgType::Warning, s("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."));
    EXPECT_FALSE(grava());
    // If these two stayed, the row would show the debit code 500 next to the description and key
    // of the old credit expense.
    EXPECT_TRUE(campo("DESCRICAO_DESPESA_DESCARGA").isNull());
    EXPECT_TRUE(campo("SEQUENCIAL_TIPO_DESPESA_DESCAR").isNull());
}

TEST_F(ValidacaoTest, WithoutAUnifiedChartTheAccountChecksAreSkipped)
{
    altera(1);
    // The same inactive account 20 and category 30 that the table sees refused with plano = 1;
    // here the fake editor keeps its initial chart setting.
    define({{s("EMPENHO_ICMS"), 20}, {s("CATEGORIA_ENTRADA"), 30}, {s("EMPENHO_FRETE"), 20}});
    EXPECT_TRUE(grava());
    // The editor was not asked about any account, so the checks were skipped and not merely
    // passed.
    EXPECT_TRUE(editor.empenhosVerificados.isEmpty());
}

TEST_F(ValidacaoTest, TheEditorsPriceTableCheckCanStopTheSave)
{
    // Makes the editor's own check for repeated price table numbers report a problem. No message
    // is expected here, since the fake editor only gives the answer.
    editor.inconsistenciaTabela = true;
    altera(1);
    EXPECT_FALSE(grava());
    EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Edit);
}

TEST_F(ValidacaoTest, SecondGroupAcceptances)
{
    // The invoicing method M is the condition for typing the departure time by hand; without this
    // row the same switch is refused.
    session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("CALCULO_FATURAMENTO"), s("METODO_M")}});
    // The logistics auto text is recognised through its notification process, so text 75 is tied
    // to this process, while 70 belongs to another one.
    session.insert(s("ZEBLO.PROCESSO_NOTIFICACAO"), {{s("ID_PROCESSO_NOTIFICACAO"), 5}, {s("DESCRICAO"), s("Logística")}});
    session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 75}, {s("NOME"), s("Frete")}, {s("ID_PROCESSO_NOTIFICACAO"), 5}});
    altera(1);
    // The first values are accepted because their condition holds: today is allowed as the control
    // date, though tomorrow is refused, and layout 3 keeps the toll expense. The others pair a
    // switch that is off with a value that depends on it, to see that value removed.
    define({{s("HORA_SAIDA_FATURAMENTO"), 1},
            {s("ATIVAR_CONTROLE_DT_FATURAMENTO"), 1},
            {s("DATA_INICIO_CONTROLE_FAT"), Value::dateTime(hoje())},
            {s("ID_AUTO_TEXTO_LOGISTICA"), 75},
            {s("LAYOUT_EXPORTACAO_DADOS"), 3},
            {s("CODIGO_DESPESA_PEDAGIO"), 501},
            {s("BUSCA_ESPECIE_COBRANCA_VENDA"), 0},
            {s("ID_ESPECIE_COBRANCA_PADRAO"), 4},
            {s("CONTA_CORRENTE_FLEX_UTILIZA"), 0},
            {s("CONTA_CORRENTE_FLEX_INICIO"), Value::dateTime(hoje())},
            {s("ATIVAR_INTEGRACAO_MULTI_CTE"), 0},
            {s("CODIGO_FILIAL_INTEG_MULTI_CTE"), 4}});
    ASSERT_TRUE(grava());
    // Code 501 is stored as key 51. With layout 1 the same code ends up as null.
    EXPECT_EQ(armazenado(1, "ID_TIPO_DESPESA_PEDAGIO"), Value(51));
    // The default species, the flex start date and the branch were all typed, but their switches
    // are 0, so the save stores null for them.
    EXPECT_EQ(armazenado(1, "ID_ESPECIE_COBRANCA_PADRAO"), Value());
    EXPECT_EQ(armazenado(1, "CONTA_CORRENTE_FLEX_INICIO"), Value());
    EXPECT_EQ(armazenado(1, "CODIGO_FILIAL_INTEG_MULTI_CTE"), Value());
}

TEST_F(ValidacaoTest, ARegistrationTypeTheUserDoesNotHoldWarnsAndKeepsTheStoredOne)
{
    const auto add = [&](const char* tabela, const Columns& colunas) { session.insert(s(tabela), colunas); };
    add("ZEBLO_FIN.TIPO_CADASTRO", {{s("ID_TIPO_CADASTRO"), 1}, {s("CODIGO"), s("A")}, {s("DESCRICAO"), s("A")}});
    add("ZEBLO_FIN.TIPO_CADASTRO", {{s("ID_TIPO_CADASTRO"), 2}, {s("CODIGO"), s("B")}, {s("DESCRICAO"), s("B")}});
    add("ZEBLO_FIN.TIPO_CADASTRO", {{s("ID_TIPO_CADASTRO"), 3}, {s("CODIGO"), s("C")}, {s("DESCRICAO"), s("C")}});
    // The user holds type C only. Type B exists but is not granted, and type A is the one already
    // stored.
    add("ZEBLO_FIN.TIPO_CADASTRO_USUARIO", {{s("ID_TIPO_CADASTRO"), 3}, {s("USUARIO"), s("VENDAS")}});
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ID_TIPO_CADASTRO = 1 WHERE CODIGO_EMPRESA = 1"));

    // The type is read from the text in the editor's control and not from a column of the row, so
    // it is set on the fake editor.
    editor.textos.insert(s("CODIGO_TIPO_CADASTRO"), s("B"));
    altera(1);
    mensagens.expect(MsgType::Warning, s("Você não possui Permissão para Alterar o Tipo Cadastro!"));
    // Unlike the refusals above, this warning does not stop the save: the rest of the row is
    // stored and the type stays at key 1.
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "ID_TIPO_CADASTRO"), Value(1));

    editor.textos.insert(s("CODIGO_TIPO_CADASTRO"), s("C"));
    altera(1);
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "ID_TIPO_CADASTRO"), Value(3));

    // A text of blanks counts as empty, which removes the type without asking for a permission.
    editor.textos.insert(s("CODIGO_TIPO_CADASTRO"), s(" "));
    altera(1);
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "ID_TIPO_CADASTRO"), Value());
}

TEST_F(ValidacaoTest, SafeTraceOffTakesTheCustomersOutOnlyWhenNoOtherCompanyIntegrates)
{
    // The one customer in the integration. Its flag belongs to the customer and not to a company,
    // which is why the other companies matter.
    session.insert(s("ZEBLO_FIN.CLIENTE"), {{s("CODIGO_CLIENTE"), 1}, {s("RAZAO_SOCIAL"), s("Cliente")}, {s("ATIVO_SAFE_TRACE"), 1}});
    // Company 2 still integrates, so switching company 1 off must leave the customer's flag alone.
    session.addParametros(2, {{s("INTEGRA_SAFE_TRACE"), 1}});
    // With a single customer the sum is 1 while it takes part and 0 once it has been taken out.
    const auto ativos = [&] { return session.value(s("SELECT SUM(ATIVO_SAFE_TRACE) FROM ZEBLO_FIN.CLIENTE")); };

    altera(1);
    define({{s("INTEGRA_SAFE_TRACE"), 0}, {s("HOST_SAFE_TRACE"), s("host")}});
    ASSERT_TRUE(grava());
    EXPECT_EQ(ativos(), Value(1));
    // The connection data goes with the switch even when the customers stay: the host typed in
    // this same save is not stored.
    EXPECT_EQ(armazenado(1, "HOST_SAFE_TRACE"), Value());

    // The last one, but a later check refuses the save: the stored row still integrates, so
    // its customers stay in the integration.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1"));
    // Company 2 leaves the integration, which makes company 1 the last one and its switch the one
    // that decides.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0 WHERE CODIGO_EMPRESA = 2"));
    altera(1);
    // The flex account without a start date is refused in the second group, after the integration
    // has been looked at.
    define({{s("INTEGRA_SAFE_TRACE"), 0}, {s("CONTA_CORRENTE_FLEX_UTILIZA"), 1}});
    mensagens.expect(MsgType::Warning, {});
    EXPECT_FALSE(grava());
    // Taking the customers out must depend on the row being stored; otherwise the flag would be 0
    // here while company 1 still integrates.
    EXPECT_EQ(ativos(), Value(1));
    EXPECT_EQ(armazenado(1, "INTEGRA_SAFE_TRACE"), Value(1));

    // Stored with the integration off: the customers leave it with the row.
    altera(1);
    // Only the integration is switched off this time, so no later check stands in the way.
    define({{s("INTEGRA_SAFE_TRACE"), 0}});
    ASSERT_TRUE(grava());
    EXPECT_EQ(ativos(), Value(0));
    EXPECT_EQ(armazenado(1, "INTEGRA_SAFE_TRACE"), Value(0));
}

// ---- without an open editor

TEST_F(GravacaoTest, WithoutAnEditorTheSaveReadsWhatItNeedsFromTheDatabase)
{
    // This global pointer is how the save finds the open editor. With null it has to get names,
    // permissions and types by itself.
    parametros::F_ParametrosVendaDetalhe = nullptr;
    // One permission row for parameters row 1 is enough for the save to store 1 in
    // VISUALIZAR_TIPO_AGENTE; with an editor the same answer comes from permissaoAgente.
    session.insert(s("ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"),
                   {{s("ID_PERMISSAO_AGENTE"), 1}, {s("ID_PARAMETRO"), 1}, {s("TIPO_AGENTE"), s("V")}});
    session.insert(s("ZEBLO_FIN.TIPO_CADASTRO"), {{s("ID_TIPO_CADASTRO"), 3}, {s("CODIGO"), s("C")}, {s("DESCRICAO"), s("C")}});
    // A type is stored beforehand because there is no control to read it from; the save has to
    // keep it and not treat the missing text as empty.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ID_TIPO_CADASTRO = 3 WHERE CODIGO_EMPRESA = 1"));
    altera(1);
    ASSERT_TRUE(grava());
    // The name of company 1 as the database has it, where the fake editor would have answered
    // "Empresa do editor".
    EXPECT_EQ(campo("RAZAO_SOCIAL").value(), Value(s("Empresa 1")));
    EXPECT_EQ(armazenado(1, "VISUALIZAR_TIPO_AGENTE"), Value(1));
    EXPECT_EQ(armazenado(1, "ID_TIPO_CADASTRO"), Value(3));

    // Price tables with the same number in the company.
    for (int seq : {1, 2})
        session.insert(s("ZEBLO_VEN.TABELA_PRECO"), {{s("SEQUENCIAL_TABELA_PRECO"), seq}, {s("CODIGO_EMPRESA"), 1},
                                                    {s("NUMERO_TABELA"), 5}, {s("DESCRICAO"), s("Tabela %1").arg(seq)}});
    altera(1);
    // Turning this option on makes the save look for repeated price table numbers, and both tables
    // of company 1 have number 5.
    define({{s("TABELA_PRECO_DESCENTRALIZADA"), 1}});
    mensagens.expect(MsgType::Warning, {});
    EXPECT_FALSE(grava());
    // ASSERT and not EXPECT, because the lines below index the first message and must not run on
    // an empty list.
    ASSERT_EQ(mensagens.shown().size(), 1u);
    EXPECT_EQ(mensagens.shown()[0].caption, s(".:: Advertência ::."));
    // Only the beginning is compared, up to the first table's number, so the test does not depend
    // on which of the two is listed first.
    EXPECT_TRUE(mensagens.shown()[0].text.startsWith(s("As Tabelas à seguir estão com número idênticos:\r-> 5 - Tabela ")));
}

// Calls the check directly instead of through a save. The first argument tells it to look within
// the given company (true) or across all companies (false).
TEST_F(GravacaoTest, PriceTablesWithTheSameNumberAreListedPerCompanyOrAcrossCompanies)
{
    const auto tabela = [&](int seq, int empresa, int numero) {
        session.insert(s("ZEBLO_VEN.TABELA_PRECO"), {{s("SEQUENCIAL_TABELA_PRECO"), seq}, {s("CODIGO_EMPRESA"), empresa},
                                                    {s("NUMERO_TABELA"), numero}, {s("DESCRICAO"), s("T%1").arg(seq)}});
    };
    // Number 5 is used once in each of two companies, and 6 once in company 1, so the result
    // depends on how far the check looks.
    tabela(1, 1, 5);
    tabela(2, 2, 5);
    tabela(3, 1, 6);
    // Within company 1 every number is used once.
    EXPECT_NO_THROW(parametros::ExisteInconsistenciaNumeroTabela(true, Value(1)));

    // Across companies, tables 1 and 2 share number 5 and are listed; number 6 is used once and
    // stays out.
    mensagens.expect(MsgType::Warning,
                     s("As Tabelas à seguir estão com número idênticos:\r-> 5 - T1\r-> 5 - T2\r\rVocê não pode ter \"Tabelas "
                       "de Preço\" com mesmo número desmarcando a opção \"Filtrar Tabela de Preço por Empresa\"."));
    // The check shows its message first and then throws EAbort, so a caller is stopped without a
    // second message being needed.
    EXPECT_THROW(parametros::ExisteInconsistenciaNumeroTabela(false, Value(1)), data::EAbort);

    // A second table with number 6 in company 1 creates a repetition within the company.
    tabela(4, 1, 6);
    // Now T3 and T4 are listed. Number 5 is missing from the text because company 1 uses it once,
    // and the closing sentence speaks of the same company.
    mensagens.expect(MsgType::Warning,
                     s("As Tabelas à seguir estão com número idênticos:\r-> 6 - T3\r-> 6 - T4\r\rVocê não pode ter \"Tabelas "
                       "de Preço\" com mesmo número na mesma Empresa marcando a opção \"Filtrar Tabela de Preço por Empresa\"."));
    EXPECT_THROW(parametros::ExisteInconsistenciaNumeroTabela(true, Value(1)), data::EAbort);
}

} // namespace
} // namespace parametros_test
