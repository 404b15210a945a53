// A setting changed on each tab of the editor, all stored with one "Grava", and read back from
// the database with a connection of the test's own.
#include "e2e/Modulo.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Decodes the literal as UTF-8, so that accented captions such as "Expedição" compare equal to the
// texts of the widgets.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One check to change: where it is on the screen and the column that should store it. The captions
// and names must match the window's exactly, since they are the only way the test finds the
// control.
struct Marca {
    const char* aba;
    const char* controle;  // a check box, or a caption of the shipping grid's check rows
    const char* coluna;
};

const Marca kMarcas[] = {
    {"Parâmetros Gerais", "chkPedidoTrocaRomaneio", "PEDIDO_TROCA_ROMANEIO"},
    {"Estoque", "chkUtilizaEstoqueReservado", "UTILIZA_ESTOQUE_RESERVADO"},
    {"Pedido", "chkValidarTipoFreteRomaneio", "VALIDAR_TIPO_FRETE_ROMANEIO"},
    {"Faturamento", "chkNFeTarjaCancelada", "NFE_TARJA_CANCELADA"},
    {"Frete", "chkCreditaICMSFrete", "CREDITA_ICMS_FRETE"},
    {"Expedição", "Imprime o Peso Bruto no Romaneio de Expedição", "IMPRIME_PESO_BRUTO_ROMANEIO"},
    {"Recepção de Produtos", "chkScannerRecepcao", "SCANNER_RECEPCAO"},
    {"ICMS", "chkExibirICMSAntecipadoDanfe", "EXIBIR_ICMS_ANTECIPADO_DANFE"},
    {"Crédito e Cobrança", "DBCheckBox4", "BLOQUEIO_CLIENTE_ALTERA"},
    {"Certificado Inspeção Sanitária", "chkInformarNumeroSIF", "INFORMAR_NUMERO_SIF"},
    {"Devolução Nota de Saída", "chkIncluirFretes", "INCLUIR_FRETES"},
    {"Integração", "chkAgrupaPedidos", "AGRUPA_PEDIDOS"},
};

// The column name is put into the text because SQL cannot bind an identifier. NULL, and a company
// without a row, both read as 0.
int valor(int empresa, const char* coluna)
{
    return consulta(s("SELECT IFNULL(%1, 0) FROM \"ZEBLO_VEN$PARAMETROS\" WHERE CODIGO_EMPRESA = %2").arg(s(coluna)).arg(empresa))
        .toInt();
}

} // namespace

TEST(Grava, UmaMarcaEmCadaAbaGravadaPorGrava)
{
    const int empresa = 4;
    std::vector<int> antes;
    // Read before the editor opens, so that the test works from either starting value.
    for (const Marca& m : kMarcas)
        antes.push_back(valor(empresa, m.coluna));
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, empresa, [&](QWidget& editor) {
            for (const Marca& m : kMarcas) {
                SCOPED_TRACE(m.controle);
                vaiPara(editor, {s(m.aba)});
                // This mark is a row of a property grid, not a widget with an object name, so it
                // is found by its caption.
                if (s(m.aba) == s("Expedição")) {
                    alternaLinha(editor, "cxDBVerticalGrid1", s(m.controle));
                    continue;
                }
                auto* caixa = qobject_cast<QAbstractButton*>(mostraControle(editor, m.controle));
                ASSERT_NE(caixa, nullptr);
                const bool marcada = caixa->isChecked();
                clica(caixa);
                EXPECT_NE(caixa->isChecked(), marcada);
            }
            clica(botao(editor, s("Grava")));
            EXPECT_FALSE(editor.isVisible()) << "the editor stays open: the save was refused";
        });
    });
    // Each mark must have flipped: a stored 1 is expected as 0, and a 0 or NULL as 1.
    for (std::size_t i = 0; i < std::size(kMarcas); ++i)
        EXPECT_EQ(valor(empresa, kMarcas[i].coluna), antes[i] == 1 ? 0 : 1) << kMarcas[i].coluna;
}
