/*
 * Describes, as plain data, the controls of the credit and collection page and the lookups behind
 * its code fields. Small helpers build one declaration each, or the whole box of a scheduled job,
 * and one function per tab strings them together into an ordered list. The parts are tied by name
 * only: a control gives its parent's name as its group, and a lookup gives the names of the edit
 * and button it serves. Each call builds its result afresh and returns it by value, with no state
 * kept between calls. The tabs with grids take their data sources as arguments and pass them on in
 * the grid declarations.
 */
#include "parametros/editor/PaginaCreditoCobrancaDecls.h"

#include "data/DataSource.h"
#include "parametros/editor/PageDecls.h"

namespace parametros::editor::credito {

using widgets::ControlDecl;
using widgets::ControlKind;
using namespace decl;

namespace {

// An empty parent puts the box directly on the tab. Other controls join the box by repeating its
// name as their group, so renaming a box means changing each of those strings too; the compiler
// can't notice one left behind.
ControlDecl group(const char* name, const char* caption, const char* parent = "", bool sameLine = false)
{
    // Designated initialisers must follow the order in which ControlDecl declares its members,
    // here and in every other declaration below; a member named out of order doesn't compile.
    // Members left out keep their defaults.
    return {.name = s(name), .caption = s(caption), .kind = ControlKind::GroupBox, .group = s(parent), .sameLine = sameLine};
}

// The kind is not set, so a plain edit relies on the default kind of ControlDecl. To reach the
// disabled flag a caller has to spell out the width and suffix before it, which is why calls below
// pass 0 and an empty suffix.
ControlDecl edit(const char* name, const char* caption, const char* field, const char* group, int width = 0,
                 const char* suffix = "", bool disabled = false)
{
    return {.name = s(name), .caption = s(caption), .field = s(field), .width = width, .group = s(group),
            .suffix = s(suffix), .disabled = disabled};
}

// The last two flags are easy to swap, since both are bool: "false, true" means a new line and
// disabled, while "true, true" means beside the previous control and disabled. The hint comes
// before the group, and both are plain strings as well.
ControlDecl button(const char* name, const char* caption, const char* hint, const char* group, bool sameLine = false,
                   bool disabled = false)
{
    return {.name = s(name), .caption = s(caption), .kind = ControlKind::SpeedButton, .hint = s(hint), .group = s(group),
            .sameLine = sameLine, .disabled = disabled};
}

// One declaration names three things: the edit, its search button and the text that shows the
// description. The edit and button names, the code field and the description field must agree with
// the matching row in codigos(), which supplies the search and the check for the code.
ControlDecl codeField(const char* name, const char* caption, const char* field, const char* button,
                      const char* description, const char* descriptionField, const char* group, bool sameLine = false,
                      bool disabled = false)
{
    return {.name = s(name), .caption = s(caption), .field = s(field), .kind = ControlKind::CodeField, .group = s(group),
            .sameLine = sameLine, .buttonName = s(button), .descriptionName = s(description),
            .descriptionField = s(descriptionField), .disabled = disabled};
}

// The " Serviço " box of a job: its number and last and next runs (read from the job queue),
// and the hour typed for it. Two lines, so that the page's two columns of boxes fit on a
// 1366-pixel screen: the number and the last run, then the hour and the next run.
std::vector<ControlDecl> servico(const char* box, const char* parent, const char* sufixo, const char* numero,
                                 const char* ultima, const char* proxima, const char* hora, const char* horaTexto)
{
    // Joins prefix and suffix to name the control, so "txtJob" with "MAC" gives txtJobMAC. The
    // suffix has to differ from job to job, or two boxes would declare controls of the same name.
    // The database fields are passed whole because they don't follow the suffix: "Inadimplencia"
    // goes with DESC_ULTIMA_EXEC_INADIMPLE.
    const auto texto = [&](const char* prefixo, const char* caption, const char* field, int largura, bool sameLine) {
        return ControlDecl{.name = s(prefixo) + s(sufixo), .caption = s(caption), .field = s(field),
                           .kind = ControlKind::Text, .width = largura, .group = s(box), .sameLine = sameLine};
    };
    // The box comes first because the four controls after it name it as their group. The sameLine
    // flags give the two lines: the job number starts one and the last run joins it, then the
    // hour, which leaves the flag at its default, starts the other and the next run joins that.
    // Only the hour is an input, and it starts disabled.
    return {
        group(box, " Serviço ", parent),
        texto("txtJob", "ID Job", numero, 70, false),
        texto("txtUltimaExec", "Última Execução", ultima, 130, true),
        {.name = s(hora), .caption = s("Horário Execução"), .field = s(horaTexto), .kind = ControlKind::TimeEdit,
         .width = 60, .group = s(box), .disabled = true},
        texto("txtProximaExec", "Próxima Execução", proxima, 130, true),
    };
}

// The four customer-situation fields search and check the same table, so they differ only in the
// edit, the button and the two columns of the parameters row.
CodeLookupDecl situacao(const char* edit, const char* button, const char* column, const char* description)
{
    CodeLookupDecl d;
    d.edit = s(edit);
    d.button = s(button);
    d.codeColumn = s(column);
    // The escaped quotes belong to the SQL: they delimit column aliases, which lets the headings
    // keep their accents and mixed case.
    d.searchSql = s("SELECT codigo_situacao \"Código\", descricao \"Descrição\"  FROM zeblo_fin.situacao_cliente");
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    d.table = s("zeblo_fin.situacao_cliente");
    d.keyColumn = s("codigo_situacao");
    // Pairs a column of the lookup table with the field of the row that receives it. For DBEdit56,
    // descricao goes to DESCRICAO_SITUACAO_INATIVO, the same field its description text is
    // declared with.
    d.describe = {{s("descricao"), s(description)}};
    d.variant = LookupVariant::D1;
    return d;
}

} // namespace

// ---------------------------------------------------------------- declared controls

std::vector<ControlDecl> paginaBloqueio()
{
    // The two panels stand side by side as the columns of the tab, and each box below picks its
    // column through its parent. They are declared ahead of the boxes, and each box ahead of its
    // contents, so a parent precedes its children throughout the list.
    std::vector<ControlDecl> d{
        {.name = s("pnlBloqueioEsquerda"), .kind = ControlKind::Panel},
        {.name = s("pnlBloqueioDireita"), .kind = ControlKind::Panel, .sameLine = true},

        group("grpPontualidade", "Política de Pontualidade", "pnlBloqueioEsquerda"),
        checkBox("chkAtivarControlePontualidade", "Ativar Controle de Política Pontualidade  ",
                 "ATIVA_POLITICA_PONTUALIDADE", "grpPontualidade"),
    };
    // Appends to the list captured by reference, so the order of the calls is the order of the
    // declarations. A block moved elsewhere changes which control a sameLine one ends up beside.
    const auto junta = [&d](const std::vector<ControlDecl>& mais) { d.insert(d.end(), mais.begin(), mais.end()); };
    junta(servico("gbxServicoPontualidade", "grpPontualidade", "Pontualidade", "NUMERO_JOB_PONTUALIDADE",
                  "DESC_ULTIMA_EXEC_PONTUALIDADE", "DESC_PROXIMA_EXEC_PONTUALIDADE", "edtHoraPontualidade",
                  "DESC_HR_EXECUCAO_PONTUALIDADE"));
    // Only the switch of this box starts enabled; the fields that depend on it are declared
    // disabled, and the page's click rules set their states once a row is shown. A new dependent
    // field needs both the disabled flag here and its place in those rules.
    junta({
        group("grpBloqueioInadimplencia", "Bloqueio por Inadimplência", "pnlBloqueioEsquerda"),
        checkBox("chkAtivarBloqueioPorInadimplencia", "Ativar Bloqueio por Inadimplência", "PROCESSA_BLOQUEIO_AUTOMATICO",
                 "grpBloqueioInadimplencia"),
        edit("DBEdit103", "Motivo Bloqueio", "MOTIVO_AUTO_BLOQUEIO", "grpBloqueioInadimplencia", 0, "", true),
        contagem(edit("DBEdit101", "Dias Atraso ", "LIMITE_ATRASO_BLOQUEIO", "grpBloqueioInadimplencia", 60, "", true)),
        {.name = s("chkAlterarSituacaoInadimplencia"), .caption = s("Alterar para"), .field = s("ALTERAR_SITUACAO_BLOQUEIO_AUT"),
         .kind = ControlKind::CheckBox, .group = s("grpBloqueioInadimplencia"), .disabled = true},
        codeField("DBEdit3", "Situação do Cliente", "CODIGO_SITUACAO", "B_Situacao", "txtDescricaoSituacao",
                  "DESCRICAO_SITUACAO", "grpBloqueioInadimplencia", true, true),
        {.name = s("chkExecutaBloqueioDiasUteis"), .caption = s("Executa Bloqueio Somente em Dias Úteis"),
         .field = s("EXECUTA_BLOQUEIO_DIAS_UTEIS"), .kind = ControlKind::CheckBox, .group = s("grpBloqueioInadimplencia"),
         .disabled = true},
        {.name = s("dbChkBloqueioEmRede"), .caption = s("Bloqueio em Rede de Lojas"), .field = s("BLOQUEIO_REDE"),
         .kind = ControlKind::CheckBox, .group = s("grpBloqueioInadimplencia"), .sameLine = true, .disabled = true},
        {.name = s("edtRotinaInadimplencia"), .caption = s("Rotina"), .field = s("ROTINA_BLOQUEIO_INADIMPLENCIA"),
         .upperCase = true, .group = s("grpBloqueioInadimplencia"), .disabled = true},
    });
    // Added after the group above because the service box is nested in it. The result is three
    // levels: panel, blocking box, service box.
    junta(servico("gbxServicoInadimplencia", "grpBloqueioInadimplencia", "Inadimplencia", "NUMERO_JOB_INADIMPLENCIA",
                  "DESC_ULTIMA_EXEC_INADIMPLE", "DESC_PROXIMA_EXEC_INADIMPLE", "edtHoraInadimplencia",
                  "DESC_HR_EXECUCAO_INADIMPLE"));
    // The two limits use different units: the last purchase is counted in months and the time
    // since unblocking in days. The suffix is the only place where the screen tells the user so.
    junta({
        group("grpBloqueioInatividade", "Bloqueio por Inatividade", "pnlBloqueioDireita"),
        checkBox("chkAtivarBloqueioInatividade", "Ativar Bloqueio por Inatividade", "PROCESSA_BLOQUEIO_INATIVIDADE",
                 "grpBloqueioInatividade"),
        contagem(edit("edtUltimaCompraRealizada", "Ultima Compra realizada a mais de", "ULTIMA_COMPRA_REALIZADA",
                      "grpBloqueioInatividade", 60, "Mêses", true)),
        contagem(edit("edtQtdDiasDesbloqueado", "Desbloqueado a mais de", "QUANTIDADE_DIAS_DESBLOQUEADO",
                      "grpBloqueioInatividade", 60, "Dias", true)),
        {.name = s("chkAlterarSituacaoInatividade"), .caption = s("Alterar para"), .field = s("ALTERAR_SITUACAO_BLOQUEIO_INA"),
         .kind = ControlKind::CheckBox, .group = s("grpBloqueioInatividade"), .disabled = true},
        codeField("DBEdit56", "Situação do Cliente", "CODIGO_SITUACAO_INATIVO", "btnSituacaoInativo",
                  "txtDescricaoSituacaoInativo", "DESCRICAO_SITUACAO_INATIVO", "grpBloqueioInatividade", true, true),
    });
    junta(servico("gbxServicoInatividade", "grpBloqueioInatividade", "Inatividade", "NUMERO_JOB_INATIVIDADE",
                  "DESC_ULTIMA_EXEC_INATIVIDADE", "DESC_PROXIMA_EXEC_INATIVIDADE", "edtHoraInatividade",
                  "DESC_HR_EXECUCAO_INATIVIDADE"));
    // The unblocking box has no service box, unlike the three blocking and punctuality ones. Its
    // check for overdue titles starts hidden rather than disabled. The controls of the last box
    // depend on no switch in it, so they are declared enabled.
    junta({
        group("grpDesbloqueio", "Desbloqueio por Inadimplência", "pnlBloqueioDireita"),
        checkBox("chkDesbloqueioPorInadimplencia", "Ativar Desbloqueio por Inadimplência", "PROCESSA_AUTO_DESBLOQUEIO",
                 "grpDesbloqueio"),
        edit("DBEdit7", "Motivo Desbloqueio", "MOTIVO_AUTO_DESBLOQUEIO", "grpDesbloqueio", 0, "", true),
        {.name = s("DBCheckBox10"), .caption = s("Desbloqueio em Rede de Lojas"), .field = s("DESBLOQUEIO_REDE"),
         .kind = ControlKind::CheckBox, .group = s("grpDesbloqueio"), .disabled = true},
        {.name = s("DBChkValidarExistenciaTitulosVencidos"), .caption = s("Validar Existência Títulos Vencidos"),
         .field = s("VALIDAR_EXISTENCIA_TITULOS_VEN"), .kind = ControlKind::CheckBox, .group = s("grpDesbloqueio"),
         .sameLine = true, .hidden = true},
        {.name = s("chkAlterarSituacaoDesbloqueio"), .caption = s("Alterar para"), .field = s("ALTERAR_SITUACAO_DESBLOQUEIO"),
         .kind = ControlKind::CheckBox, .group = s("grpDesbloqueio"), .disabled = true},
        codeField("DBEdit8", "Situação Cliente", "CODIGO_SITUACAO_DESBLOQUEIO", "SpeedButton2",
                  "txtDescricaoSituacaoDesbloqueio", "DESCRICAO_SITUACAO_DESBLOQUEIO", "grpDesbloqueio", true, true),

        group("grpOutrosControles", " Outros Controles ", "pnlBloqueioDireita"),
        codeField("DBEdit83", "Situação Cliente Pré Cadastrado", "COD_SIT_CLI_PRECAD", "btn_sitcliprecad",
                  "txtDescSitCliPrecad", "DESC_SIT_CLI_PRECAD", "grpOutrosControles"),
        checkBox("DBCheckBox4", "Bloquear Cliente na Alteração", "BLOQUEIO_CLIENTE_ALTERA", "grpOutrosControles"),
    });
    return d;
}

// The two boxes have no parent panel and mirror each other: a switch, two buttons that start
// disabled, and the service box of the job.
std::vector<ControlDecl> paginaMaiorAcumulo()
{
    const char* const empresasHint = "Incluir Empresas que participam do Crédito/Cobrança";
    std::vector<ControlDecl> d{
        group("grpMaiorAcumulo", "Maior Acúmulo (CISP)"),
        checkBox("chkAtivarAcumulo", "Ativar Processamento do Maior Acúmulo (CISP)", "PROCESSA_MAIOR_ACUMULO",
                 "grpMaiorAcumulo"),
        button("btn_Empresas", "Empresas", empresasHint, "grpMaiorAcumulo", true, true),
        button("btn_Reprocessar", "Reprocessar", "Reprocessar Maior Acúmulo", "grpMaiorAcumulo", true, true),
    };
    const auto junta = [&d](const std::vector<ControlDecl>& mais) { d.insert(d.end(), mais.begin(), mais.end()); };
    // The hour's control name is passed whole because it doesn't follow the suffix: this job uses
    // edtHrExec beside txtJobMAC, while the exposure job below uses edtHrExecMEC.
    junta(servico("gbxServicoMaiorAcumulo", "grpMaiorAcumulo", "MAC", "NUMERO_JOB_MAIOR_ACUMULO", "DESC_ULTIMA_EXEC_MAC",
                  "DESC_PROXIMA_EXEC_MAC", "edtHrExec", "DESC_HR_EXECUCAO_MAC"));
    junta({
        group("grpMaiorExposicao", "Maior Exposição Cliente"),
        checkBox("chkAtivarAcumuloMEC", "Ativar Processamento do Maior Exposição Cliente", "PROCESSA_MAIOR_EXPOSICAO",
                 "grpMaiorExposicao"),
        button("btn_EmpresasMEC", "Empresas", empresasHint, "grpMaiorExposicao", true, true),
        button("btn_ReprocessarMEC", "Reprocessar", "Reprocessar Maior Exposição Cliente", "grpMaiorExposicao", true, true),
    });
    junta(servico("gbxServicoMaiorExposicao", "grpMaiorExposicao", "MEC", "NUMERO_JOB_MAIOR_EXPOSICAO",
                  "DESC_ULTIMA_EXEC_MEC", "DESC_PROXIMA_EXEC_MEC", "edtHrExecMEC", "DESC_HR_EXECUCAO_MEC"));
    return d;
}

// The three sources have the same type, so swapping two arguments compiles and fills the grids
// with the wrong lists. The order is permissions, levels, then the users of the current level.
std::vector<ControlDecl> paginaAnaliseCredito(data::DataSource* permissoes, data::DataSource* alcadas,
                                              data::DataSource* usuarios)
{
    // The two lists are read in parallel: "Somente Vistar" is the second caption and so stores
    // "1". Both manual-unblocking groups share them, so a caption added or moved here changes
    // both, and its value must move with it.
    const QStringList aprovacao{s("Não Aprovar"), s("Somente Vistar"), s("Necessita Aprovação")};
    const QStringList valores{s("0"), s("1"), s("2")};
    // In the radio groups items are captions and values are what gets stored; in the grids items
    // are headings and values are the columns under them. In both, the entries match by position,
    // not by number: "Utiliza" stands first in its group but stores "1", and "Não Utiliza" stores
    // "0".
    return {
        checkBox("chkAtivarControleAnaliseCredito", "Ativar Controle de Análise de Crédito", "ATIVAR_CONTROLE_ANALI_CREDITO",
                 ""),
        button("SpB_CopiarRegrasAnaliseCredito", "Copiar Regras",
               "Copia as configurações de Análise de Crédito para todas as Empresas do Grupo Matriz/Filial", "", true, true),
        {.name = s("RG_AlcadaParaAprovacao"), .caption = s("Alçadas para Aprovação"), .field = s("ALCADA_APROVAR_AVFINANCEIRA"),
         .kind = ControlKind::RadioGroup, .items = {s("Utiliza"), s("Não Utiliza")}, .values = {s("1"), s("0")},
         .columns = 2, .disabled = true},
        {.name = s("RG_DesbloqueioManualInadimplentes"), .caption = s("Desbloqueio Manual Inadimplentes"),
         .field = s("APROVAR_DESBLOQ_INADIMPLENTE"), .kind = ControlKind::RadioGroup, .items = aprovacao, .values = valores,
         .columns = 3, .sameLine = true, .disabled = true},
        {.name = s("RG_DesbloqueioManualInativos"), .caption = s("Desbloqueio Manual Inativos"),
         .field = s("APROVAR_DESBLOQUEIO_INATIVOS"), .kind = ControlKind::RadioGroup, .items = aprovacao, .values = valores,
         .columns = 3, .sameLine = true, .disabled = true},

        group("gbxLimitesCredito", "Limites de Crédito"),
        button("btnAdicionaAnaliseCredito", "Adiciona", "", "gbxLimitesCredito", false, true),
        button("btnExcluiAnaliseCredito", "Exclui", "", "gbxLimitesCredito", true, true),
        {.name = s("gridAnaliseCredito"), .kind = ControlKind::Grid, .items = {s("Usuário"), s("Solicitar"), s("Aprovar")},
         .values = {kUsuario, s("SOLICITAR_CREDITO"), s("APROVAR_CREDITO")}, .group = s("gbxLimitesCredito"),
         .source = permissoes, .disabled = true},

        // Shown only while the company approves by levels.
        {.name = s("Pn_AlcadaParaAprovacao"), .kind = ControlKind::Panel, .sameLine = true, .hidden = true},
        group("gbxAlcadasParaAprovacao", "Alçadas Para Aprovação", "Pn_AlcadaParaAprovacao"),
        {.name = s("Grid_Alcadas"), .kind = ControlKind::Grid, .items = {s("ID"), s("Valor Inicial"), s("Valor Final")},
         .values = {kIdAlcada, kValorInicial, kValorFinal}, .group = s("gbxAlcadasParaAprovacao"), .source = alcadas,
         .disabled = true},
        {.name = s("Grid_UsuarioAutorizados"), .kind = ControlKind::Grid, .items = {s("Usuário"), s("Operação")},
         .values = {kUsuario, kOperacao}, .group = s("gbxAlcadasParaAprovacao"), .sameLine = true, .source = usuarios,
         .disabled = true},
    };
}

// The grid is read-only, so its users change only through the "+" and "-" buttons. These share the
// line of the label above the grid and start disabled, while the two permission switches are
// enabled from the start.
std::vector<ControlDecl> paginaCobranca(data::DataSource* usuarios)
{
    return {
        checkBox("DBPermiteExcluir", "Permitir exclusão pelo usuário que criou", "BO_PERMITE_USUARIO_EXCLUIR", ""),
        checkBox("DBPermiteOutroExcluir", "Permitir que outros usuários excluam comentários", "BO_PERMITE_OUTROS_EXCLUIR",
                 ""),
        {.name = s("lblComentarios"), .caption = s("Comentários"), .kind = ControlKind::Label},
        button("btn_Add_Usuario", "+", "Inclui Usuário", "", true, true),
        button("btn_Del_Usuario", "-", "Exclui Usuário", "", true, true),
        {.name = s("gridUsuarioCobranca"), .kind = ControlKind::Grid, .items = {s("Usuário")}, .values = {kUsuario},
         .readOnly = true, .source = usuarios},
    };
}

// The hour and the automatic text start disabled and depend on the notification switch. The hour
// is the sixth execution hour of the page; it has no service box around it, so no job number or
// runs are shown for it.
std::vector<ControlDecl> paginaLembrete()
{
    return {
        checkBox("chkJob", "Notificar Automaticamente Clientes com Títulos Vencendo no Dia", "NOTIFICAR_TITULO_VENCENDO", ""),
        {.name = s("edtHoraLembreteTitulo"), .caption = s("Horário Notificaçao"), .field = s("DESC_HORA_NOTIF_LEMBRETE_TIT"),
         .kind = ControlKind::TimeEdit, .width = 60, .disabled = true},
        codeField("edtAutoTextoLembrete", "Auto Texto", "ID_AUTO_TEXTO", "btnAutoTextoLembrete", "txtDescAutoTextoLembrete",
                  "DESC_AUTO_TEXTO_TITULO", "", false, true),
    };
}

// ---------------------------------------------------------------- code fields

std::vector<CodeLookupDecl> codigos()
{
    // Each row repeats the names given to codeField() for the same control. A code field added to
    // a tab needs its row here as well.
    std::vector<CodeLookupDecl> rows{
        situacao("DBEdit3", "B_Situacao", "CODIGO_SITUACAO", "DESCRICAO_SITUACAO"),
        situacao("DBEdit56", "btnSituacaoInativo", "CODIGO_SITUACAO_INATIVO", "DESCRICAO_SITUACAO_INATIVO"),
        situacao("DBEdit8", "SpeedButton2", "CODIGO_SITUACAO_DESBLOQUEIO", "DESCRICAO_SITUACAO_DESBLOQUEIO"),
        situacao("DBEdit83", "btn_sitcliprecad", "COD_SIT_CLI_PRECAD", "DESC_SIT_CLI_PRECAD"),
    };
    CodeLookupDecl d;
    d.edit = s("edtAutoTextoLembrete");
    d.button = s("btnAutoTextoLembrete");
    d.codeColumn = s("ID_AUTO_TEXTO");
    // The pieces are joined into one string with nothing between them, so the blanks at their ends
    // matter: without those after ATXT the statement would read "ATXTWHERE".
    d.searchSql = s("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",                     "
                    "      ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT                       "
                    "WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            ORDER BY ATXT.ID_AUTO_TEXTO ASC");
    d.defaultOperator = 1;
    d.defaultColumn = 2;
    d.buttonChecksEnabled = true;
    d.table = s("ZEBLO.AUTO_TEXTO");
    d.keyColumn = s("ID_AUTO_TEXTO");
    d.describe = {{s("NOME"), s("DESC_AUTO_TEXTO_TITULO")}};
    // Repeats the condition of the search statement above, here without the table alias. Change
    // both together, or the list offered and the codes accepted would no longer match.
    d.extraCondition = s("ID_PROCESSO_NOTIFICACAO = 1");
    d.variant = LookupVariant::V;
    d.zeroIsEmpty = true;
    d.message = s("ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
    d.messageKind = MessageKind::Warning;
    // Names the same field that the description fills, so that the name of an earlier text doesn't
    // stay beside a code that was not found.
    d.clearOnFailure = {s("DESC_AUTO_TEXTO_TITULO")};
    rows.push_back(d);
    return rows;
}

} // namespace parametros::editor::credito
